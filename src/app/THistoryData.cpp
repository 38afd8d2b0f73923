#include "THistoryData.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include "TTemperatureChart.h"
#include "app/ui/TMainUi.h"
#include "events/EventLog.h"
#include "events/HistoryCsv.h"
#include "link/Prompts.h"
#include "link/SaveWhole.h"
#include "link/Session.h"

namespace {

const QString kCsvSuffix = QStringLiteral("csv");

}  // namespace

THistoryData::THistoryData(TMainUi& ui, QWidget& window, ISession& session, IPrompts& prompts,
                           const EventLog& log, QObject* parent)
    : QObject(parent), window_(window), session_(session), prompts_(prompts), log_(log) {
  setObjectName(QStringLiteral("HistoryData"));
  connect(ui.Wykres1, &QAction::triggered, this,
          [this] { session_.Guarded([this] { Wykres1Click(); }); });
  connect(ui.EksportCSV1, &QAction::triggered, this,
          [this] { session_.Guarded([this] { EksportCSV1Click(); }); });
}

TTemperatureChart* THistoryData::Chart() const {
  return chart_;
}

void THistoryData::Wykres1Click() {
  if (log_.Empty()) {
    prompts_.ShowInformation(
        QStringLiteral("Brak zdarzeń do pokazania: najpierw pobierz historię"));
    return;
  }
  // A window of its own, not modal: it returns at once, so a download or a
  // wait that is running goes on, and the chart can stay open beside the
  // main window. Asked again, the open window draws the records anew.
  if (!chart_)
    chart_ = TTemperatureChart::Create(window_, session_, prompts_);
  chart_->Show(log_.Records());
}

void THistoryData::EksportCSV1Click() {
  if (log_.Empty()) {
    prompts_.ShowInformation(QStringLiteral("Brak zdarzeń do eksportu: najpierw pobierz historię"));
    return;
  }
  QString name =
      prompts_.AskSaveFileName({QStringLiteral("Plik CSV (*.csv)")}, kCsvSuffix, QDir::homePath());
  if (name.isEmpty())
    return;
  if (QFileInfo(name).suffix().isEmpty())
    name += QLatin1Char('.') + kCsvSuffix;
  const QByteArray bytes = HistoryCsv::Bytes(log_.Records());
  const bool saved = SaveWhole(name, bytes).Saved();
  if (!saved) {
    prompts_.ShowError(QStringLiteral("Błąd zapisu"));
    return;
  }
  prompts_.ShowInformation(QStringLiteral("Zapisano plik CSV"));
}
