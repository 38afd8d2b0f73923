/*
 * Wires the configuration controls to their editing behaviour. Each field rule gets a
 * FieldValidator and, if the rule asks for it, a repair when focus leaves. A change paints the
 * control red through MarkChange, except while a QuietMarks is alive. The output-condition combos
 * accept only exact item names. The operator list fills the SMS centre field when its popup hides,
 * and the four spin buttons step the temperature values. Handlers that act on user commands run
 * through the Guard passed in, while marking runs directly. The temperature bytes are not kept
 * here: they live in TConfigControls and are shown through ShowTemperature.
 */
#include "TConfigEditing.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

#include <utility>

#include "FieldValidator.h"
#include "FocusWatcher.h"
#include "TConfigControls.h"
#include "app/ui/Colours.h"
#include "app/ui/TMainUi.h"
#include "app/ui/TSpinButton.h"
#include "config/ConfigNumbers.h"
#include "config/TemperatureBytes.h"

// Depends on TConfigControls having found every control; the Field, Combo and OptionBox results
// are used without null checks.
TConfigEditing::TConfigEditing(TConfigControls& controls, TMainUi& ui, Guard guarded,
                               QObject* parent)
    : QObject(parent), controls_(controls), guarded_(std::move(guarded)) {
  for (const FieldRule& rule : ConfigFieldRules())
    ConnectField(*controls_.Field(rule.control), rule);
  // The read-only temperature fields are marked by every change of their text.
  for (std::string_view name : {kMinimumName, kMaximumName, kCorrectionName, kPeriodName}) {
    QLineEdit* field = controls_.Field(name);
    // setText from ShowTemperature also fires textChanged, so stepping a threshold marks its field
    // whenever the formatted text differs.
    connect(field, &QLineEdit::textChanged, this, [this, field] { MarkChange(field); });
  }
  ConnectChecks();
  ConnectCombos();
  ConnectSpin(ui.SpinButton1, &TConfigEditing::SpinButton1UpClick,
              &TConfigEditing::SpinButton1DownClick);
  ConnectSpin(ui.SpinButton2, &TConfigEditing::SpinButton2UpClick,
              &TConfigEditing::SpinButton2DownClick);
  ConnectSpin(ui.SpinButton3, &TConfigEditing::SpinButton3UpClick,
              &TConfigEditing::SpinButton3DownClick);
  ConnectSpin(ui.SpinButton4, &TConfigEditing::SpinButton4UpClick,
              &TConfigEditing::SpinButton4DownClick);
}

void TConfigEditing::ConnectField(QLineEdit& field, const FieldRule& rule) {
  new FieldValidator(field, rule);
  QLineEdit* f = &field;
  // A key the filter swallows still reports a change, to the same text.
  connect(f, &QLineEdit::textChanged, this,
          [this, f, shown = field.text()](const QString& text) mutable {
            if (std::exchange(shown, text) != text)
              MarkChange(f);
          });
  // Only rules with a leave repair watch focus. The repair runs through guarded_.
  if (rule.leave != LeaveRule::None) {
    // The leave value is copied so that the handler does not refer to the rule after ConnectField
    // returns.
    const LeaveRule leave = rule.leave;
    FocusWatcher::OnLeave(field, [this, f, leave] { guarded_([=, this] { Leave(*f, leave); }); });
  }
}

void TConfigEditing::ConnectChecks() {
  // Every matrix box is marked when its state changes, whoever changes it.
  for (int row = 0; row < kMatrixRows; ++row) {
    for (int tab = 0; tab < kMatrixTabs; ++tab) {
      for (int column = 0; column < kMatrixColumns; ++column) {
        QCheckBox* box = controls_.MatrixBox(row, tab, column);
        // toggled fires for the program's setChecked too, so Show of the matrix marks every box it
        // flips unless quiet.
        connect(box, &QCheckBox::toggled, this, [this, box] { MarkChange(box); });
      }
    }
  }
  // The two SMS texts are edited only while their box is checked.
  const struct {
    OptionBox box;
    std::string_view text;
  } linked[] = {{kBoxPotw, "EditPotw"}, {kBoxAutoTest, "EditAutotest"}};
  for (const auto& l : linked) {
    QCheckBox* box = controls_.OptionBox(l.box);
    QLineEdit* text = controls_.Field(l.text);
    // Only later toggles set the text's enabled state; the state it has at construction is left as
    // it is.
    connect(box, &QCheckBox::toggled, this, [this, box, text](bool checked) {
      text->setEnabled(checked);
      MarkChange(box);
    });
  }
  // Entering any of the six option boxes marks it, changed or not.
  for (int i = 0; i < kOptionBoxCount; ++i) {
    QCheckBox* box = controls_.OptionBox(OptionBox(i));
    // Uses Mark, not MarkChange, so entering a box marks it even while a QuietMarks is alive.
    FocusWatcher::OnEnter(*box, [this, box] { Mark(box); });
  }
}

void TConfigEditing::ConnectCombos() {
  for (std::string_view name : {kOut1ConditionName, kOut2ConditionName}) {
    QComboBox* combo = controls_.Combo(name);
    // activated comes only from a user's choice, so index changes the program makes do not mark
    // here.
    connect(combo, &QComboBox::activated, this, [this, combo] { Mark(combo); });
    // What is sent is the chosen item, so typed text chooses the item it
    // names exactly, or none.
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, combo](const QString& text) {
      Mark(combo);
      // match is -1 when no item has exactly this text.
      const int match = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
      if (match == combo->currentIndex())
        return;
      QLineEdit* edit = combo->lineEdit();
      // setCurrentIndex replaces the edit text with the item's text, or clears it for -1. So the
      // cursor is saved first and, for -1, the typed text is put back. For example, typing "Alar"
      // against an item "Alarm" sets the index to -1 and restores "Alar" with the cursor where it
      // was.
      const int cursor = edit->cursorPosition();
      combo->setCurrentIndex(match);
      if (match < 0)
        combo->setEditText(text);
      edit->setCursorPosition(cursor);
    });
  }
  // The operator list applies its choice when its drop-down closes.
  QComboBox* operators = controls_.Combo(kOperatorListName);
  // Hiding this popup window is the close-up that eventFilter watches for.
  operatorPopup_ = operators->view()->window();
  operatorPopup_->installEventFilter(this);
}

// Never consumes an event. The queued call runs after the combo has committed the item picked in
// the popup.
bool TConfigEditing::eventFilter(QObject* watched, QEvent* event) {
  if (watched == operatorPopup_ && event->type() == QEvent::Hide) {
    // The list hides before it reports the item picked in it.
    QMetaObject::invokeMethod(
        this, [this] { guarded_([this] { Combo_operatorCloseUp(); }); }, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void TConfigEditing::ConnectSpin(TSpinButton* spin, void (TConfigEditing::*up)(),
                                 void (TConfigEditing::*down)()) {
  connect(spin, &TSpinButton::UpClick, this,
          [this, up] { guarded_([this, up] { (this->*up)(); }); });
  connect(spin, &TSpinButton::DownClick, this,
          [this, down] { guarded_([this, down] { (this->*down)(); }); });
}

// ApplyLeaveRule returns the repaired text. It is written back only when it differs, and through
// SetText so that it passes the key filter.
void TConfigEditing::Leave(QLineEdit& field, LeaveRule rule) {
  const QString repaired = ApplyLeaveRule(rule, field.text());
  if (repaired != field.text())
    TConfigControls::SetText(&field, repaired);
}

void TConfigEditing::Mark(QWidget* control) {
  SetColour(control, kRed);
}

// Mark paints unconditionally; this variant skips while quiet_ is set, so values shown from the
// device keep their rest colours.
void TConfigEditing::MarkChange(QWidget* control) {
  if (!quiet_)
    Mark(control);
}

void TConfigEditing::Combo_operatorCloseUp() {
  const int item = controls_.Combo(kOperatorListName)->currentIndex();
  // An index of -1, or one past the kOperators table, leaves the SMS centre field untouched.
  if (item < 0 || item >= int(kOperators.size()))
    return;
  const std::string_view number = kOperators[std::size_t(item)].number;
  TConfigControls::SetText(controls_.Field(kSmsCentreName),
                           QString::fromLatin1(number.data(), qsizetype(number.size())));
}

// The thresholds are marked through their text, so only when it changes.
void TConfigEditing::SpinButton1UpClick() {
  // SpinButton1 steps the maximum and SpinButton2 the minimum. ShowTemperature then reformats all
  // three fields.
  controls_.Temperature().maximum = ThresholdStepUp(controls_.Temperature().maximum);
  controls_.ShowTemperature();
}

void TConfigEditing::SpinButton1DownClick() {
  controls_.Temperature().maximum = ThresholdStepDown(controls_.Temperature().maximum);
  controls_.ShowTemperature();
}

void TConfigEditing::SpinButton2UpClick() {
  controls_.Temperature().minimum = ThresholdStepUp(controls_.Temperature().minimum);
  controls_.ShowTemperature();
}

void TConfigEditing::SpinButton2DownClick() {
  controls_.Temperature().minimum = ThresholdStepDown(controls_.Temperature().minimum);
  controls_.ShowTemperature();
}

// The correction and the period are marked on every press.
void TConfigEditing::SpinButton3UpClick() {
  // The field is marked before the step, so even a press that leaves its text the same marks it.
  Mark(controls_.Field(kCorrectionName));
  controls_.Temperature().correction = CorrectionStepUp(controls_.Temperature().correction);
  controls_.ShowTemperature();
}

void TConfigEditing::SpinButton3DownClick() {
  Mark(controls_.Field(kCorrectionName));
  controls_.Temperature().correction = CorrectionStepDown(controls_.Temperature().correction);
  controls_.ShowTemperature();
}

void TConfigEditing::SpinButton4UpClick() {
  StepPeriod(PeriodStepUp);
}

void TConfigEditing::SpinButton4DownClick() {
  StepPeriod(PeriodStepDown);
}

// The period lives only in its field's text. The text is read as a byte, stepped, and written back
// in decimal, marked beforehand as with the correction.
void TConfigEditing::StepPeriod(std::uint8_t (*step)(std::uint8_t)) {
  QLineEdit* field = controls_.Field(kPeriodName);
  const std::uint8_t value = ToByte(field->text());
  Mark(field);
  TConfigControls::SetText(field, QString::number(step(value)));
}
