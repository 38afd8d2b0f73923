#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <string_view>

#include "config/ConfigCatalogue.h"
#include "config/ConfigFileImage.h"
#include "config/ConfigValues.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

// The configuration's controls, found by their names, and the three raw
// temperature bytes held beside them: the values go from the controls to
// plain values and back, and the controls take their rest colours.
class TConfigControls {
 public:
  // Finds every control the catalogue and the field rules name below the
  // root; a missing one is a fault of the window and throws std::logic_error.
  explicit TConfigControls(QWidget& root);

  QWidget* Control(std::string_view name) const;
  QLineEdit* Field(std::string_view name) const;
  QCheckBox* Box(std::string_view name) const;
  QComboBox* Combo(std::string_view name) const;
  QCheckBox* MatrixBox(int row, int tab, int column) const;
  QCheckBox* OptionBox(OptionBox box) const { return options_[std::size_t(box)]; }
  QLineEdit* Password() const { return password_; }

  TemperatureValues& Temperature() { return temperature_; }

  // What the controls hold now.
  ConfigValues Collect() const;
  ConfigFileContent CollectFile() const;
  // Puts one parameter's values into its controls (their change handling
  // runs as for any change); colours are left as they are.
  void Show(const ConfigParameter& parameter, const ConfigValues& values);
  // The file's values, every parameter and the password.
  void ShowFile(const ConfigFileContent& content);
  // The three temperature fields from the raw bytes.
  void ShowTemperature();
  // The parameter's controls in their rest colours.
  void ShowRest(const ConfigParameter& parameter);

  // Sets a field's text as the program's, past the field's key filter.
  static void SetText(QLineEdit* field, const QString& text);

 private:
  template <class T>
  T* Find(std::string_view name);

  QWidget& root_;
  QHash<QString, QWidget*> byName_;
  std::array<QCheckBox*, kOptionBoxCount> options_{};
  QLineEdit* password_ = nullptr;
  TemperatureValues temperature_;
};
