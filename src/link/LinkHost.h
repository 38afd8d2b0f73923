#pragma once

#include <QColor>
#include <QString>

#include <exception>

// What the device link needs from the window that hosts it.
class ILinkHost {
 public:
  virtual ~ILinkHost() = default;

  virtual void AppendTrace(const QString& line, const QColor& colour) = 0;
  virtual void Disconnect() = 0;
  virtual void ShowLoggedOut() = 0;
  virtual void HandleException(std::exception_ptr error) = 0;
  // A write found the device gone before the port reported the hang-up.
  virtual void LineLost() = 0;
};
