#include "FirmwareFile.h"

#include "config/ConfigFileCheck.h"

namespace Firmware {

std::optional<QByteArray> CheckFile(QByteArrayView file, IPrompts& prompts) {
  // Refuses files without an image byte and files past MaxFileSize too.
  if (!CheckConfigFile(file, Signature, MaxFileSize, prompts))
    return std::nullopt;
  return file.sliced(SignatureSize, file.size() - FrameBytes).toByteArray();
}

}  // namespace Firmware
