#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

// Tells when entries appear in or vanish from folders of device nodes or
// port links (an adapter plugged in or pulled, a simulator started). The
// kernel reports it (inotify); nothing is polled. A folder that does not
// exist yet is awaited in the nearest folder above it that does.
class PortWatcher : public QObject {
  Q_OBJECT

 public:
  explicit PortWatcher(QStringList folders, QObject* parent = nullptr);
  ~PortWatcher() override;

 signals:
  void Changed();

 private:
  void Arm();
  void Read();

  QStringList folders_;
  int fd_ = -1;
  QHash<int, QString> watched_;  // watch descriptor -> folder
};
