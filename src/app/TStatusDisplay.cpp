/*
 * Writes the version from the login reply and each decoded status frame into the window's panels,
 * fields and labels. A payload that StatusFrame cannot decode is ignored, so the last shown values
 * stay. Clear resets colours and the counters, but not the texts of the line edits.
 */
#include "TStatusDisplay.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>

#include "app/ui/Colours.h"
#include "app/ui/TMainUi.h"
#include "link/StatusFrame.h"

void TStatusDisplay::ShowVersion(const QByteArray& loginReply) {
  const auto text = StatusFrame::VersionText(loginReply);
  // An undecodable reply leaves the previous version text and colour as they were.
  if (!text)
    return;
  ui_.TextWersja->setText(*text);
  SetTextColour(ui_.TextWersja, kBlack);
}

void TStatusDisplay::ShowNoVersion() {
  ui_.TextWersja->setText(QStringLiteral("TQ-7 v ..."));
  SetTextColour(ui_.TextWersja, kGrey);
}

namespace {

// A field's text only when it changes: a line edit repaints and tells
// accessibility clients about every text set, the same or not.
void Show(QLineEdit* field, const QString& text) {
  if (field->text() != text)
    field->setText(text);
}

}  // namespace

void TStatusDisplay::ShowStatus(const QByteArray& payload) {
  const auto view = StatusFrame::Decode(payload);
  // A frame that fails to decode changes nothing on screen.
  if (!view)
    return;
  SetColour(ui_.PanelIN1, view->in1);
  SetColour(ui_.PanelIN2, view->in2);
  SetColour(ui_.PanelPK, view->out1);
  SetColour(ui_.PanelOut2, view->out2);
  Show(ui_.Uzs, view->supplyText);
  SetColour(ui_.Uzs, view->supplyColour);
  Show(ui_.Ubat, view->batteryText);
  SetColour(ui_.Ubat, view->batteryColour);
  ui_.LabelZd->setText(view->events);
  ui_.StatusBarPanel->setText(view->modemState);
  // The bar cannot show more than its maximum, so a larger reading is clamped to it.
  ui_.BarRSSI->setValue(std::min(view->signal, ui_.BarRSSI->maximum()));
  ui_.LabelSMS->setText(view->smsUsed);
  ui_.LabelVoice->setText(view->callsUsed);
  ui_.Batile->setText(view->batteryCharge);
  Show(ui_.Temp1, view->temperature);
  SetColour(ui_.Temp1, view->temperatureColour);
  ui_.Icon_get->setEnabled(true);
  ui_.Icon_put->setEnabled(true);
}

void TStatusDisplay::Clear() {
  for (QLabel* panel : {ui_.PanelIN1, ui_.PanelIN2, ui_.PanelPK, ui_.PanelOut2}) {
    SetColour(panel, ButtonFaceColour());
  }
  ui_.LabelSMS->clear();
  ui_.LabelVoice->clear();
  // Only the colour turns grey; the last readings stay visible in these fields.
  for (QLineEdit* field : {ui_.Temp1, ui_.Ubat, ui_.Uzs})
    SetColour(field, kGrey);
}
