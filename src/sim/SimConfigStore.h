// The simulated recorder's configuration: the 31 parameters it keeps,
// answers reads of and stores writes to.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "SimFrame.h"

namespace tq7sim {

class SimConfigStore {
 public:
  static constexpr std::uint8_t kFirstType = 4;  // read of the first parameter
  static constexpr std::uint8_t kLastType = 65;  // write of the last
  static constexpr std::size_t kParameters = 31;

  // Every parameter at the device's factory value.
  SimConfigStore();

  static bool Handles(std::uint8_t type) { return type >= kFirstType && type <= kLastType; }

  // The reply's payload to a frame of a configuration type: the stored value
  // for a read (the SMS centre with one zero byte after it), an empty
  // acknowledgement for a write, which is stored first.
  Bytes Handle(std::uint8_t type, std::span<const std::uint8_t> payload);

  // The value of the parameter read with this even type, as stored.
  const Bytes& Value(std::uint8_t readType) const;
  void SetValue(std::uint8_t readType, std::span<const std::uint8_t> value);

  // One line per parameter: type, name and value, texts shown in UTF-8.
  std::string Dump() const;

 private:
  std::vector<Bytes> values_;
};

// A Windows-1250 text as UTF-8, control characters and the code page's
// five unused bytes as \xNN.
std::string SimCp1250ToUtf8(std::span<const std::uint8_t> text);

}  // namespace tq7sim
