// Feeds arbitrary bytes to the configuration file's checks and loader.
#include <cstddef>
#include <cstdint>

#include "NoPrompts.h"
#include "config/ConfigFileCheck.h"
#include "config/ConfigFileImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
  // Most inputs would fail the checks; half the time make them pass, so
  // the loader itself is explored.
  if (size > 0 && (data[0] & 1) != 0 && file.size() >= 5) {
    file.replace(0, 3, "tcf");
    file.back() = char(XorOf(file.first(file.size() - 1)));
  }
  NoPrompts prompts;
  if (!CheckConfigFile(file, kConfigFileSignature, kConfigFileMaxSize, prompts))
    return 0;
  const auto content = ParseConfigFileImage(file);
  if (!content)
    return 0;
  // What was loaded saves to a file that loads to the same again.
  try {
    const QByteArray again = BuildConfigFileImage(*content);
    const auto reloaded = ParseConfigFileImage(again);
    if (!reloaded || BuildConfigFileImage(*reloaded) != again)
      __builtin_trap();
  } catch (...) {
    __builtin_trap();  // every number in a loaded file is a byte
  }
  return 0;
}
