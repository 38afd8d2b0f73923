/*
 * Binds the configuration's named widgets below one root widget and moves values between them and
 * a plain ConfigValues. The constructor looks up every control that the catalogue, the field
 * rules, the option, combo, temperature, matrix and password lists name, and caches each in
 * byName_, so the accessors later read only that cache. Collect reads every control into one
 * ConfigValues. Show writes one parameter back by its payload kind, and ShowFile writes every
 * parameter plus the password. The minimum, maximum and correction live as raw bytes in
 * temperature_, not in controls, and ShowTemperature formats them into their read-only fields.
 */
#include "TConfigControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <stdexcept>
#include <string>

#include "FieldValidator.h"
#include "app/ui/Colours.h"
#include "config/ConfigFieldRules.h"
#include "config/TemperatureBytes.h"

namespace {

// Builds the QString with an explicit length, because a string_view need not end in a null.
QString Name(std::string_view name) {
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The trailing return covers a value outside the listed cases.
QColor ColourOf(RestColour colour) {
  switch (colour) {
    case RestColour::Yellow:
      return kLightYellow;
    case RestColour::Orange:
      return kLightOrange;
    case RestColour::Green:
      return kLightGreen;
    case RestColour::Blue:
      return kSkyBlue;
    case RestColour::Window:
      return WindowColour();
  }
  return WindowColour();
}

// The parameter's Index picks its slot in values.texts. Collect writes through the returned
// reference.
QString& TextOf(ConfigValues& values, const ConfigParameter& p) {
  return values.texts[std::size_t(p.Index())];
}

// The number fields of the options block, in the order the block sends them.
struct NumberField {
  std::string_view name;
  // A pointer to member, so that Collect and Show read and write the same OptionsValues field
  // through one table.
  QString OptionsValues::*value;
};
constexpr NumberField kOptionNumbers[] = {
    {kLimitSmsName, &OptionsValues::limitSms},     {kLimitVoiceName, &OptionsValues::limitVoice},
    {kOut1TimeName, &OptionsValues::out1Time},     {kOut2TimeName, &OptionsValues::out2Time},
    {kTestPeriodName, &OptionsValues::testPeriod},
};

constexpr std::string_view kPasswordName = "Edit_haslo";

}  // namespace

// The cache is tried first. A cached widget of another type falls through to findChild, which
// searches the whole tree below root_, and the typed widget it finds replaces the cache entry. A
// name that is found nowhere throws, so no accessor can later get a null for a name used here.
template <class T>
T* TConfigControls::Find(std::string_view name) {
  const QString key = Name(name);
  if (QWidget* known = byName_.value(key)) {
    if (auto* typed = qobject_cast<T*>(known))
      return typed;
  }
  auto* found = root_.findChild<T*>(key);
  if (found == nullptr)
    throw std::logic_error("no configuration control named " + std::string(name));
  byName_.insert(key, found);
  return found;
}

// Collect and Show dereference the cached pointers without null checks; they rely on this
// constructor having found every name or thrown.
TConfigControls::TConfigControls(QWidget& root) : root_(root) {
  for (const ConfigParameter& p : ConfigCatalogue()) {
    // A parameter with an empty field name has no text field; only its rest controls are looked
    // up.
    if (!p.field.name.empty())
      Find<QLineEdit>(p.field.name);
    for (const RestControl& c : RestControls(p))
      Find<QWidget>(c.name);
  }
  for (const FieldRule& rule : ConfigFieldRules())
    Find<QLineEdit>(rule.control);
  // options_ keeps the boxes by index, so OptionBox and Collect reach them without a hash lookup.
  for (int i = 0; i < kOptionBoxCount; ++i)
    options_[std::size_t(i)] = Find<QCheckBox>(kOptionBoxNames[std::size_t(i)]);
  for (std::string_view name : {kOut1ConditionName, kOut2ConditionName, kOperatorListName})
    Find<QComboBox>(name);
  for (std::string_view name : {kMinimumName, kMaximumName, kCorrectionName, kPeriodName})
    Find<QLineEdit>(name);
  for (int row = 0; row < kMatrixRows; ++row) {
    for (int tab = 0; tab < kMatrixTabs; ++tab) {
      // MatrixBox later rebuilds the same key from row, tab and column to read the cache.
      for (int column = 0; column < kMatrixColumns; ++column)
        Find<QCheckBox>(MatrixBoxName(row, tab, column).toStdString());
    }
  }
  // password_ is held directly because CollectFile and ShowFile use it outside the catalogue.
  password_ = Find<QLineEdit>(kPasswordName);
}

// Returns null for a name the constructor did not cache. Field, Box and Combo also return null
// when the cached widget is of another type.
QWidget* TConfigControls::Control(std::string_view name) const {
  return byName_.value(Name(name));
}

QLineEdit* TConfigControls::Field(std::string_view name) const {
  return qobject_cast<QLineEdit*>(Control(name));
}

QCheckBox* TConfigControls::Box(std::string_view name) const {
  return qobject_cast<QCheckBox*>(Control(name));
}

QComboBox* TConfigControls::Combo(std::string_view name) const {
  return qobject_cast<QComboBox*>(Control(name));
}

QCheckBox* TConfigControls::MatrixBox(int row, int tab, int column) const {
  return qobject_cast<QCheckBox*>(byName_.value(MatrixBoxName(row, tab, column)));
}

void TConfigControls::SetText(QLineEdit* field, const QString& text) {
  FieldValidator::SetProgramText(*field, text);
}

// The minimum, maximum and correction are copied from the raw bytes in temperature_, not parsed
// from their fields. The period is then overwritten with its field's text, because SpinButton4
// edits that text directly.
ConfigValues TConfigControls::Collect() const {
  ConfigValues v;
  for (const ConfigParameter& p : ConfigCatalogue()) {
    if (!p.field.name.empty())
      TextOf(v, p) = Field(p.field.name)->text();
  }
  // currentIndex is -1 when the list has no chosen item, and that value is stored as it is.
  v.operatorIndex = Combo(kOperatorListName)->currentIndex();
  for (int i = 0; i < kOptionBoxCount; ++i)
    v.options.boxes[std::size_t(i)] = options_[std::size_t(i)]->isChecked();
  for (const NumberField& n : kOptionNumbers)
    v.options.*n.value = Field(n.name)->text();
  v.options.out1Condition = Combo(kOut1ConditionName)->currentIndex();
  v.options.out2Condition = Combo(kOut2ConditionName)->currentIndex();
  for (int row = 0; row < kMatrixRows; ++row) {
    for (int tab = 0; tab < kMatrixTabs; ++tab) {
      for (int column = 0; column < kMatrixColumns; ++column)
        v.matrix[row][tab][column] = MatrixBox(row, tab, column)->isChecked();
    }
  }
  v.temperature = temperature_;
  v.temperature.period = Field(kPeriodName)->text();
  return v;
}

ConfigFileContent TConfigControls::CollectFile() const {
  return {password_->text(), Collect()};
}

// Each case fills only the controls of its own payload kind. These changes fire the controls' own
// signals, so marks follow unless a QuietMarks is alive.
void TConfigControls::Show(const ConfigParameter& p, const ConfigValues& v) {
  switch (p.kind) {
    case PayloadKind::Text:
      SetText(Field(p.field.name), v.texts[std::size_t(p.Index())]);
      return;
    case PayloadKind::SmsCentre: {
      SetText(Field(p.field.name), v.texts[std::size_t(p.Index())]);
      // The SMS centre text is set first. Changing the list's index does not rewrite it, because
      // TConfigEditing fills that field only when the list's popup hides.
      QComboBox* list = Combo(kOperatorListName);
      // A QComboBox signals only a real index change. Passing through kOtherOperator makes the
      // move to operatorIndex a change, unless operatorIndex is kOtherOperator itself.
      list->setCurrentIndex(kOtherOperator);
      list->setCurrentIndex(v.operatorIndex);
      return;
    }
    case PayloadKind::Options:
      for (int i = 0; i < kOptionBoxCount; ++i)
        options_[std::size_t(i)]->setChecked(v.options.boxes[std::size_t(i)]);
      for (const NumberField& n : kOptionNumbers)
        SetText(Field(n.name), v.options.*n.value);
      Combo(kOut1ConditionName)->setCurrentIndex(v.options.out1Condition);
      Combo(kOut2ConditionName)->setCurrentIndex(v.options.out2Condition);
      return;
    case PayloadKind::Matrix:
      for (int row = 0; row < kMatrixRows; ++row) {
        for (int tab = 0; tab < kMatrixTabs; ++tab) {
          for (int column = 0; column < kMatrixColumns; ++column)
            MatrixBox(row, tab, column)->setChecked(v.matrix[row][tab][column]);
        }
      }
      return;
    case PayloadKind::Temperature:
      // Only the three raw bytes are taken. The period lives in its field's text, so it is set as
      // text below.
      temperature_.minimum = v.temperature.minimum;
      temperature_.maximum = v.temperature.maximum;
      temperature_.correction = v.temperature.correction;
      ShowTemperature();
      SetText(Field(kPeriodName), v.temperature.period);
      return;
  }
}

// The password goes in with setText, not SetText, so it does not pass through FieldValidator's
// program path.
void TConfigControls::ShowFile(const ConfigFileContent& content) {
  password_->setText(content.password);
  for (const ConfigParameter& p : ConfigCatalogue())
    Show(p, content.values);
}

void TConfigControls::ShowTemperature() {
  Field(kMinimumName)->setText(FormatThreshold(temperature_.minimum));
  Field(kMaximumName)->setText(FormatThreshold(temperature_.maximum));
  Field(kCorrectionName)->setText(FormatCorrection(temperature_.correction));
}

// Each rest control gets the colour its RestControl entry names.
void TConfigControls::ShowRest(const ConfigParameter& p) {
  for (const RestControl& c : RestControls(p))
    SetColour(Control(c.name), ColourOf(c.colour));
}
