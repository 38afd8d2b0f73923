#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

class IPrompts;

// The firmware file: the signature "nfr", the image, and the XOR of all
// bytes before it.
namespace Firmware {

inline constexpr char Signature[] = "nfr";
inline constexpr qsizetype SignatureSize = sizeof(Signature) - 1;
// The transfer holds the file's length in 16 bits.
inline constexpr qsizetype MaxFileSize = 65535;
// Signature and checksum around the image.
inline constexpr qsizetype FrameBytes = SignatureSize + 1;
inline constexpr qsizetype MaxImageSize = MaxFileSize - FrameBytes;

// The image of a file that passes the signature and checksum checks and
// holds 1 to MaxImageSize image bytes; otherwise nothing, after the check's
// own messages ("Zly format pliku", "Bląd CRC pliku konfiguracji").
std::optional<QByteArray> CheckFile(QByteArrayView file, IPrompts& prompts);

}  // namespace Firmware
