#pragma once

#include <QColor>
#include <QObject>
#include <QString>

class QPlainTextEdit;
class QTimer;

// The event pane `trm`: coloured lines appended at its end and kept in
// view, for the service trace and the event register alike. A burst of
// lines repaints the text a few times a second, not once a line.
class TEventPane : public QObject {
  Q_OBJECT

 public:
  static constexpr int RepaintEveryMs = 40;

  explicit TEventPane(QPlainTextEdit& pane, QObject* parent = nullptr);

  // Appends without moving the caret or the view.
  void Append(const QString& line, const QColor& colour);
  // Appends and keeps the newest line in view, as a running trace does.
  void AppendInView(const QString& line, const QColor& colour);
  // Appends in the colour in force at the end of the pane: that of the
  // last character written.
  void AppendInLastColour(const QString& line);
  void Clear();
  // Focus, caret at the end, the newest line in view.
  void ShowEnd();

  QString PlainText() const;
  QPlainTextEdit& Pane() const { return pane_; }

 private:
  void Insert(const QString& line, const QColor& colour);
  void HoldRepaint();
  void MoveToEnd();
  void KeepEndInView();

  QPlainTextEdit& pane_;
  QTimer* repaint_;
  bool endWanted_ = false;
};
