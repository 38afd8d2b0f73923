#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>

#include <span>

#include "events/EventRecord.h"

class IPrompts;
class ISession;
class QPainter;
class TFWykres;
struct TemperatureSeries;

// The window "Wykres temperatury": draws the temperatures and alarm events
// of the records it is given, zooms, saves the chart as PNG or PDF and
// prints it. Lives as long as its window, which is deleted when it closes.
class TTemperatureChart : public QObject {
  Q_OBJECT

 public:
  static inline const QString PrintTitle = QStringLiteral("Wykres temperatury TQ7");
  // A saved picture has this many pixels for each pixel of the chart shown.
  static constexpr int PictureScale = 2;

  // A new window over `owner`, not yet shown.
  static TTemperatureChart* Create(QWidget& owner, ISession& session, IPrompts& prompts);

  // Draws the records as they are now (the register may go on filling; the
  // chart keeps what it drew) and shows the window in front.
  void Show(std::span<const EventRecord> records);

  // Handlers of the window's buttons.
  void ButtonCaloscClick();
  void ButtonZapiszClick();
  void ButtonDrukujClick();

  TFWykres& Window() const { return window_; }
  // The chart as shown, at PictureScale times its pixels.
  QImage Picture() const;

 private:
  TTemperatureChart(TFWykres& window, ISession& session, IPrompts& prompts);

  void Draw(const TemperatureSeries& series);
  void ShowStatus(const TemperatureSeries& series);
  void ShowWhole();
  void LabelTimeAxis(qreal from, qreal to);
  // The chart as shown, scaled into the target with its proportions kept.
  void Render(QPainter& painter, const QRectF& target) const;
  bool SavePng(const QString& path) const;
  bool SavePdf(const QString& path) const;

  TFWykres& window_;
  ISession& session_;
  IPrompts& prompts_;
  // The first and last moment drawn, and the whole range to which
  // "Cały zakres" returns (milliseconds since the epoch, degrees).
  QDateTime first_, last_;
  qreal left_ = 0, right_ = 0, low_ = 0, high_ = 0;
};
