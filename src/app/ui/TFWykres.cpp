/*
 * Builds the temperature chart window: a zoomable chart view above a row of buttons and a
 * selectable status line. The chart gets a time axis at the bottom and a temperature axis on the
 * left, and formats numbers and dates in Polish; the series and the time labels are left for the
 * owner to add. Only "Zamknij" is connected here, closing the window. The window starts at
 * 1100×640, cannot be made smaller than 520×360 and is centred over its parent when the program
 * shows it.
 */
#include "app/ui/TFWykres.h"

#include <QCategoryAxis>
#include <QChart>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QValueAxis>

#include "app/ui/CentreOnParent.h"
#include "app/ui/TChartView.h"
#include "app/ui/UiParts.h"

namespace {

// Only a starting size; the user may resize down to kMinimumSize.
constexpr QSize kStartSize{1100, 640};
constexpr QSize kMinimumSize{520, 360};

}  // namespace

TFWykres::TFWykres(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FWykres"));
  setWindowTitle(QStringLiteral("Wykres temperatury"));

  // The view owns its chart.
  ChartView = new TChartView(new QChart, this);
  ChartView->setObjectName(QStringLiteral("ChartView"));
  ChartView->setToolTip(
      QStringLiteral("Kółko myszy: powiększenie osi czasu; przeciągnięcie: powiększenie "
                     "zaznaczenia; prawy przycisk: pomniejszenie"));
  Chart = ChartView->chart();
  Chart->setObjectName(QStringLiteral("Chart"));
  // Numbers with the decimal comma, dates in Polish.
  Chart->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
  // Without this the locale set above would not change the number labels, and the decimal point
  // would stay a dot.
  Chart->setLocalizeNumbers(true);
  Chart->setMargins(QMargins(4, 4, 4, 4));
  Chart->legend()->setAlignment(Qt::AlignRight);
  Chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);

  // A category axis carries only the labels the owner places at chosen times, instead of evenly
  // spaced ticks.
  AxisCzas = new QCategoryAxis(Chart);
  AxisCzas->setObjectName(QStringLiteral("AxisCzas"));
  AxisCzas->setTitleText(QStringLiteral("Czas"));
  // Each label is drawn at its own value, not centred between two values.
  AxisCzas->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  Chart->addAxis(AxisCzas, Qt::AlignBottom);

  AxisTemperatura = new QValueAxis(Chart);
  AxisTemperatura->setObjectName(QStringLiteral("AxisTemperatura"));
  AxisTemperatura->setTitleText(QStringLiteral("Temperatura [°C]"));
  // One decimal place: 21.25 is shown as 21,3 with the Polish locale.
  AxisTemperatura->setLabelFormat(QStringLiteral("%.1f"));
  Chart->addAxis(AxisTemperatura, Qt::AlignLeft);

  ButtonCalosc = uiparts::MakeButton(this, "ButtonCalosc", u"Cały zakres",
                                     u"Cofnij powiększenie i pokaż całą historię");
  ButtonZapisz = uiparts::MakeButton(this, "ButtonZapisz", u"Zapisz wykres…",
                                     u"Zapisz wykres jako obraz PNG lub dokument PDF");
  ButtonDrukuj = uiparts::MakeButton(this, "ButtonDrukuj", u"Drukuj…", u"Drukuj wykres");
  ButtonZamknij = uiparts::MakeButton(this, "ButtonZamknij", u"Zamknij");
  LabelStatus = uiparts::MakeLabel(this, u"", "LabelStatus");
  LabelStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonCalosc);
  // The stretch keeps "Cały zakres" at the left and pushes save, print and close to the right.
  buttons->addStretch(1);
  buttons->addWidget(ButtonZapisz);
  buttons->addWidget(ButtonDrukuj);
  buttons->addWidget(ButtonZamknij);

  auto* layout = new QVBoxLayout(this);
  // Stretch factor 1 gives the chart all extra height; the buttons and status line keep their own.
  layout->addWidget(ChartView, 1);
  layout->addLayout(buttons);
  layout->addWidget(LabelStatus);
  connect(ButtonZamknij, &QPushButton::clicked, this, &QWidget::close);

  setMinimumSize(kMinimumSize);
  // Resized after the minimum is set; the start size lies above it on both sides, so it applies
  // unchanged.
  resize(kStartSize);
}

void TFWykres::showEvent(QShowEvent* event) {
  if (!event->spontaneous())
    CentreOnParent(this);
  QWidget::showEvent(event);
}
