/*
 * Sits on the field as its validator and is a child of the field. It rewrites each user change
 * with FilterEdit against the text from before the change, which textChanged stores in accepted_.
 */
#include "FieldValidator.h"

#include <QLineEdit>

namespace {
constexpr int kNoLimit = 32767;  // QLineEdit's own default
}

FieldValidator::FieldValidator(QLineEdit& field, const FieldRule& rule)
    : QValidator(&field), rule_(rule), accepted_(field.text()) {
  field.setMaxLength(kNoLimit);
  field.setValidator(this);
  connect(&field, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
}

QValidator::State FieldValidator::validate(QString& input, int& pos) const {
  if (programText_)
    return Acceptable;
  const FieldEdit edit = FilterEdit(accepted_, input, pos, rule_);
  input = edit.text;
  pos = edit.cursor;
  return Acceptable;
}

void FieldValidator::SetProgramText(QLineEdit& field, const QString& text) {
  const auto* validator = qobject_cast<const FieldValidator*>(field.validator());
  if (validator == nullptr) {
    field.setText(text);
    return;
  }
  // The flag is mutable because validate is const; while it is set, validate lets the text through
  // untouched.
  validator->programText_ = true;
  field.setText(text);
  validator->programText_ = false;
}
