#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QString>

namespace TraceLine {
inline constexpr QColor SentColour{0, 0, 255};
inline constexpr QColor ReceivedColour{255, 0, 0};

// "TX: 82 253 1 71 151 ": the prefix, then each byte in decimal and a space.
QString Format(const QString& prefix, QByteArrayView bytes);
}  // namespace TraceLine
