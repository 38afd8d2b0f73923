#pragma once

#include <QValidator>

#include "config/ConfigFieldRules.h"

class QLineEdit;

// The key filter and input limit of a configuration field. It sees every
// change the user makes (typing, pasting, dropping) and keeps only the
// characters the field accepts, up to its limit; texts the program sets
// pass whole, so a value from the device is shown as it came.
class FieldValidator : public QValidator {
  Q_OBJECT

 public:
  // Installs itself on the field and lifts the field's own length limit,
  // which would cut the program's texts too.
  FieldValidator(QLineEdit& field, const FieldRule& rule);

  State validate(QString& input, int& pos) const override;

  // Sets the field's text as it is.
  static void SetProgramText(QLineEdit& field, const QString& text);

 private:
  const FieldRule& rule_;
  QString accepted_;  // the field's text before the change under way
  mutable bool programText_ = false;
};
