#include "TTemperatureChart.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "app/ui/TChartView.h"
#include "app/ui/TFWykres.h"
#include "events/ChartTimeTicks.h"
#include "events/EventLine.h"
#include "events/TemperatureSeries.h"
#include "link/Prompts.h"
#include "link/SaveWhole.h"
#include "link/Session.h"

namespace {

using Shape = QScatterSeries::MarkerShape;

// Shapes tell apart the events that share a pane colour: triangles the
// temperature alarms, a circle the return to normal, squares the mains,
// diamonds the battery.
struct MarkerLook {
  int code;
  Shape shape;
};
constexpr std::array<MarkerLook, 7> kMarkerLooks{{
    {11, QScatterSeries::MarkerShapeTriangle},
    {13, QScatterSeries::MarkerShapeTriangle},
    {12, QScatterSeries::MarkerShapeCircle},
    {7, QScatterSeries::MarkerShapeRectangle},
    {8, QScatterSeries::MarkerShapeRectangle},
    {9, QScatterSeries::MarkerShapeRotatedRectangle},
    {10, QScatterSeries::MarkerShapeRotatedRectangle},
}};

constexpr QColor kLineColour{70, 70, 70};
constexpr double kLineWidth = 1.5;
constexpr double kMarkerSize = 11;
// Air above and below the readings, and around a single moment.
constexpr double kMarginDegrees = 0.5;
constexpr qreal kLoneMomentMs = 30 * 60 * 1000;
// The years a time axis labels, 1900 to 2400 (UTC); the recorder's stamps
// run from 2000 to 2255.
constexpr qreal kEarliestMs = -2208988800000.0;
constexpr qreal kLatestMs = 13569465600000.0;
// Room a label of the time axis needs, in pixels.
constexpr qreal kTimeLabelWidth = 85;

const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm");
const QString kTickDay = QStringLiteral("yyyy-MM-dd");
const QString kTickWithTime = QStringLiteral("yyyy-MM-dd'<br>'HH:mm");
const QLatin1StringView kPngSuffix("png");
const QLatin1StringView kPdfSuffix("pdf");

Shape ShapeOf(int code) {
  for (const MarkerLook& look : kMarkerLooks) {
    if (look.code == code)
      return look.shape;
  }
  return QScatterSeries::MarkerShapeCircle;
}

// "1 zdarzenie", "3 zdarzenia", "5 zdarzeń", as Polish counts them.
QString Events(int n) {
  const int tens = n % 100;
  const int ones = n % 10;
  const char16_t* word = n == 1                                               ? u"zdarzenie"
                         : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? u"zdarzenia"
                                                                              : u"zdarzeń";
  return QString::number(n) + QLatin1Char(' ') + QString::fromUtf16(word);
}

qreal X(const QDateTime& at) {
  return qreal(at.toMSecsSinceEpoch());
}

}  // namespace

TTemperatureChart* TTemperatureChart::Create(QWidget& owner, ISession& session, IPrompts& prompts) {
  auto* window = new TFWykres(&owner);
  window->setAttribute(Qt::WA_DeleteOnClose);
  return new TTemperatureChart(*window, session, prompts);
}

TTemperatureChart::TTemperatureChart(TFWykres& window, ISession& session, IPrompts& prompts)
    : QObject(&window), window_(window), session_(session), prompts_(prompts) {
  setObjectName(QStringLiteral("TemperatureChart"));
  const auto guarded = [this](void (TTemperatureChart::*handler)()) {
    return [this, handler] { session_.Guarded([this, handler] { (this->*handler)(); }); };
  };
  connect(window_.ButtonCalosc, &QPushButton::clicked, this,
          guarded(&TTemperatureChart::ButtonCaloscClick));
  connect(window_.ButtonZapisz, &QPushButton::clicked, this,
          guarded(&TTemperatureChart::ButtonZapiszClick));
  connect(window_.ButtonDrukuj, &QPushButton::clicked, this,
          guarded(&TTemperatureChart::ButtonDrukujClick));
  // Every zoom puts the time axis's ticks on round moments again, and so
  // does a wider or narrower window.
  connect(window_.AxisCzas, &QValueAxis::rangeChanged, this, &TTemperatureChart::LabelTimeAxis);
  connect(window_.Chart, &QChart::plotAreaChanged, this,
          [this] { LabelTimeAxis(window_.AxisCzas->min(), window_.AxisCzas->max()); });
}

void TTemperatureChart::Show(std::span<const EventRecord> records) {
  const TemperatureSeries series = TemperatureSeries::Build(records);
  Draw(series);
  ShowStatus(series);
  window_.show();
  window_.raise();
  window_.activateWindow();
}

void TTemperatureChart::Draw(const TemperatureSeries& series) {
  QChart& chart = *window_.Chart;
  // A chart drawn anew starts whole, without the zoom of the last one.
  chart.zoomReset();
  chart.removeAllSeries();

  QList<QPointF> line;
  line.reserve(qsizetype(series.points.size()));
  for (const auto& p : series.points)
    line.append({X(p.at), p.celsius});
  std::map<int, QList<QPointF>> marks;
  for (const auto& m : series.markers)
    marks[m.code].append({X(m.at), m.celsius});

  auto* temperature = new QLineSeries(&chart);
  temperature->setName(QStringLiteral("Temperatura"));
  temperature->setPen(QPen(kLineColour, kLineWidth));
  temperature->replace(line);
  chart.addSeries(temperature);
  // Only the kinds that occur get a series and a line in the legend.
  for (const int code : TemperatureSeries::MarkerCodes()) {
    const auto found = marks.find(code);
    if (found == marks.end())
      continue;
    auto* events = new QScatterSeries(&chart);
    events->setName(EventText::TextOf(code).trimmed());
    events->setColor(EventText::ColourOf(code));
    events->setBorderColor(Qt::white);
    events->setMarkerShape(ShapeOf(code));
    events->setMarkerSize(kMarkerSize);
    events->replace(found->second);
    chart.addSeries(events);
  }
  for (QAbstractSeries* s : chart.series()) {
    s->attachAxis(window_.AxisCzas);
    s->attachAxis(window_.AxisTemperatura);
  }

  // The range covers every point and marker; a clock set back may have put
  // them out of order.
  QList<QPointF> all = line;
  for (const auto& [code, points] : marks)
    all.append(points);
  first_ = last_ = QDateTime();
  left_ = right_ = X(QDateTime::currentDateTime());
  low_ = 0;
  high_ = 1;
  if (!all.isEmpty()) {
    const auto byX = [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); };
    const auto byY = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
    const auto [first, last] = std::minmax_element(all.cbegin(), all.cend(), byX);
    const auto [coldest, warmest] = std::minmax_element(all.cbegin(), all.cend(), byY);
    first_ = QDateTime::fromMSecsSinceEpoch(qint64(first->x()));
    last_ = QDateTime::fromMSecsSinceEpoch(qint64(last->x()));
    left_ = first->x();
    right_ = last->x();
    low_ = coldest->y() - kMarginDegrees;
    high_ = warmest->y() + kMarginDegrees;
  }
  if (left_ == right_) {
    left_ -= kLoneMomentMs;
    right_ += kLoneMomentMs;
  }
  ShowWhole();
}

void TTemperatureChart::ShowWhole() {
  window_.Chart->zoomReset();
  window_.AxisCzas->setRange(left_, right_);
  window_.AxisTemperatura->setRange(low_, high_);
  // Round steps: whole or half degrees rather than 0.37.
  window_.AxisTemperatura->applyNiceNumbers();
}

void TTemperatureChart::LabelTimeAxis(qreal from, qreal to) {
  QCategoryAxis& axis = *window_.AxisCzas;
  const int most = std::max(2, int(window_.Chart->plotArea().width() / kTimeLabelWidth));
  // Zoomed out far beyond any recorder's dates, the ends are held to them.
  const auto moment = [](qreal ms) {
    return QDateTime::fromMSecsSinceEpoch(qint64(std::clamp(ms, kEarliestMs, kLatestMs)));
  };
  const ChartTimeTicks ticks = ChartTimeTicks::Between(moment(from), moment(to), most);
  const QString format = ticks.withTime ? kTickWithTime : kTickDay;
  QStringList labels;
  for (const QDateTime& at : ticks.at)
    labels << at.toString(format);
  // The same ticks again: nothing to lay out anew.
  if (labels == axis.categoriesLabels())
    return;
  for (const QString& label : axis.categoriesLabels())
    axis.remove(label);
  // The categories start at the first tick: no extra grid line at the
  // left edge.
  axis.setStartValue(ticks.at.empty() ? from : X(ticks.at.front()));
  for (qsizetype i = 0; i < labels.size(); ++i)
    axis.append(labels[i], X(ticks.at[std::size_t(i)]));
}

void TTemperatureChart::ShowStatus(const TemperatureSeries& series) {
  QStringList parts;
  parts << QStringLiteral("Odczyty temperatury: %1").arg(series.points.size())
        << QStringLiteral("zdarzenia alarmowe: %1").arg(series.markers.size());
  if (first_.isValid()) {
    parts << QStringLiteral("od %1 do %2")
                 .arg(first_.toString(kStampFormat), last_.toString(kStampFormat));
  }
  parts << QStringLiteral("pominięto %1 bez daty").arg(Events(series.undated));
  window_.LabelStatus->setText(parts.join(QStringLiteral("; ")));
}

void TTemperatureChart::ButtonCaloscClick() {
  ShowWhole();
}

void TTemperatureChart::Render(QPainter& painter, const QRectF& target) const {
  TChartView& view = *window_.ChartView;
  view.render(&painter, target, view.viewport()->rect(), Qt::KeepAspectRatio);
}

QImage TTemperatureChart::Picture() const {
  const QSize shown = window_.ChartView->viewport()->size();
  QImage image(shown * PictureScale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(PictureScale);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  Render(painter, QRectF(QPointF(), QSizeF(shown)));
  painter.end();
  return image;
}

void TTemperatureChart::ButtonZapiszClick() {
  QString name = prompts_.AskSaveFileName(
      {QStringLiteral("Obraz PNG (*.png)"), QStringLiteral("Dokument PDF (*.pdf)")}, kPngSuffix,
      QDir::homePath());
  if (name.isEmpty())
    return;
  // A name without one of the two kinds is a picture.
  const QString suffix = QFileInfo(name).suffix().toLower();
  if (suffix != kPngSuffix && suffix != kPdfSuffix)
    name += QLatin1Char('.') + kPngSuffix;
  const bool saved =
      QFileInfo(name).suffix().toLower() == kPdfSuffix ? SavePdf(name) : SavePng(name);
  if (!saved) {
    prompts_.ShowError(QStringLiteral("Błąd zapisu"));
    return;
  }
  prompts_.ShowInformation(QStringLiteral("Zapisano wykres"));
}

bool TTemperatureChart::SavePng(const QString& path) const {
  // Encoded in memory first: the encoder would leak its copy of the
  // picture when the disk refuses its bytes.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !Picture().save(&buffer, "PNG"))
    return false;
  return SaveWhole(path, bytes).Saved();
}

bool TTemperatureChart::SavePdf(const QString& path) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly))
    return false;
  {
    QPdfWriter pdf(&buffer);
    pdf.setTitle(PrintTitle);
    pdf.setCreator(QStringLiteral("tq7konfig"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                  QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&pdf))
      return false;
    Render(painter, QRectF(0, 0, pdf.width(), pdf.height()));
    if (!painter.end())
      return false;
  }
  return SaveWhole(path, bytes).Saved();
}

void TTemperatureChart::ButtonDrukujClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(PrintTitle);
  printer.setPageOrientation(QPageLayout::Landscape);
  if (!prompts_.AskPrinter(printer))
    return;
  QPainter painter;
  if (!painter.begin(&printer))
    throw std::runtime_error("Nie można rozpocząć wydruku");
  Render(painter, QRectF(QPointF(), printer.pageRect(QPrinter::DevicePixel).size()));
  if (!painter.end())
    throw std::runtime_error("Błąd wydruku");
}
