/*
 * Keeps figures in the order added and renders them as "name: value" lines or as one compact JSON
 * object, where a failure shows its reason or null.
 */
#include "Figures.h"

#include <QJsonDocument>
#include <QJsonObject>

void Figures::Add(const QString& name, double value, int decimals) {
  figures_.append({name, value, decimals, {}});
}

void Figures::Fail(const QString& name, const QString& why) {
  figures_.append({name, 0, 0, why});
}

QString Figures::Lines() const {
  QString text;
  for (const Figure& f : figures_) {
    text += f.failure.isEmpty()
                ? QStringLiteral("%1: %2\n").arg(f.name).arg(f.value, 0, 'f', f.decimals)
                : QStringLiteral("%1: n/a (%2)\n").arg(f.name, f.failure);
  }
  return text;
}

QString Figures::Json() const {
  QJsonObject object;
  for (const Figure& f : figures_) {
    // Formatting and then parsing back rounds the JSON number to the figure's decimals: 0.12345 at
    // 3 decimals is stored as 0.123.
    if (f.failure.isEmpty())
      object.insert(f.name, QString::number(f.value, 'f', f.decimals).toDouble());
    else
      object.insert(f.name, QJsonValue::Null);
  }
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + u'\n';
}
