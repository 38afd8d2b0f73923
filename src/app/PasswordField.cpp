/*
 * Installs a validator, owned by the field, that accepts zero to four digits.
 */
#include "PasswordField.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

void AcceptPasswordDigits(QLineEdit& field) {
  field.setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), &field));
}
