#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The figures of one run, in the order measured: one "name: value" line
// each, or one JSON object.
class Figures {
 public:
  void Add(const QString& name, double value, int decimals);
  // A figure that could not be measured, with the reason.
  void Fail(const QString& name, const QString& why);

  QString Lines() const;
  QString Json() const;

 private:
  struct Figure {
    QString name;
    double value = 0;
    int decimals = 0;
    QString failure;
  };
  QVector<Figure> figures_;
};
