#pragma once

class QLineEdit;

// The device password is four digits: the field takes digits only, four at
// most, typed or pasted.
void AcceptPasswordDigits(QLineEdit& field);
