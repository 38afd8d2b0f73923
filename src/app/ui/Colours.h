#pragma once

#include <QColor>

class QWidget;

// Colours that carry a meaning in the windows: status fields, the rest
// colours of the configuration fields and the red change mark.
inline constexpr QColor kGreen{0, 255, 0};
inline constexpr QColor kRed{255, 0, 0};
inline constexpr QColor kGrey{128, 128, 128};
inline constexpr QColor kBlack{0, 0, 0};
inline constexpr QColor kLightGreen{204, 255, 153};
inline constexpr QColor kLightOrange{255, 204, 153};
inline constexpr QColor kLightYellow{255, 255, 153};
inline constexpr QColor kSkyBlue{166, 202, 240};
inline constexpr QColor kBlue{0, 0, 255};
inline constexpr QColor kNavy{0, 0, 128};

// The system's window colour: the plain background of text fields (white
// on most desktops), taken from the application palette.
QColor WindowColour();
// The face colour of buttons and panels, from the application palette.
QColor ButtonFaceColour();

// Background colour. Text fields and combo boxes paint it as their field
// background; labels, panels and check boxes fill their whole rectangle.
void SetColour(QWidget* w, const QColor& c);
// Reads back what SetColour sets for this kind of widget.
QColor Colour(const QWidget* w);

void SetTextColour(QWidget* w, const QColor& c);
QColor TextColour(const QWidget* w);
