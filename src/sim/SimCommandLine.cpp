/*
 * Parses the simulator's command line against one table of options, each with a name, a value
 * placeholder, a help line and a function that checks the value and stores it in a SimCommandLine.
 * ParseSimCommandLine walks the arguments and finds each option in the table. It takes the
 * option's value from after '=' or from the next argument, and stops at the first error with a
 * SimUsageError. SimUsageText loops over the same table, so the help lists exactly the options the
 * parser knows.
 */
#include "SimCommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string_view>

namespace tq7sim {
namespace {

using Apply = std::optional<std::string> (*)(SimCommandLine&, std::string_view value);

// apply returns an error message, or nothing when the value was taken; switches receive an empty
// value.
struct OptionEntry {
  std::string_view name;
  std::string_view valueName;  // empty for a switch
  std::string_view help;
  Apply apply;
};

// Plain decimal digits only: no sign, no spaces, nothing after the number.
template <class T>
std::optional<T> ParseNumber(std::string_view text, T highest) {
  // The digit check comes first because std::from_chars accepts a leading '-' for signed types;
  // leading zeros pass, so "007" gives 7.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for T shows as an error from from_chars, and one too large for highest as
  // value > highest: "300" for a byte fails here.
  if (error != std::errc{} || end != text.data() + text.size() || value > highest) {
    return std::nullopt;
  }
  return value;
}

// A byte as a decimal number ("58") or as a single non-digit character (":").
std::optional<std::uint8_t> ParseByte(std::string_view text) {
  // A lone digit is read as a number, so "5" gives 5, not the code of the character 5; two
  // characters such as "ab" fail as a number.
  if (text.size() == 1 && (text[0] < '0' || text[0] > '9')) {
    return static_cast<std::uint8_t>(text[0]);
  }
  const auto number = ParseNumber<unsigned>(text, 255);
  if (!number) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(*number);
}

// Returned through std::optional so each option's function can hand it straight back as its error.
std::optional<std::string> Invalid(std::string_view what, std::string_view value) {
  return "invalid " + std::string(what) + " '" + std::string(value) + "'";
}

// One path component of 1 to 64 characters: no slash, and no leading dot, which also refuses "."
// and "..".
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && name.front() != '.' &&
         name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Upper bounds for the reply counts and for --delay, which is at most ten minutes.
constexpr int kMostCount = 1000000;
constexpr int kLongestDelayMs = 600000;

// Table order is the order of the help text. A repeated option overwrites its field, except
// --lose-ack and --glue-ack, which add to a set.
const OptionEntry kOptions[] = {
    {"--password", "TEXT", "password the device accepts (default 6913)",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       // Any text of 1 to 255 characters is taken, spaces included.
       if (v.empty() || v.size() > 255) {
         return Invalid("password", v);
       }
       c.device.password = std::string(v);
       return std::nullopt;
     }},
    {"--firmware-version", "BYTE",
     "firmware version byte, a number or one character (default 58, ':')",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       const auto byte = ParseByte(v);
       if (!byte) {
         return Invalid("version", v);
       }
       c.device.version = *byte;
       return std::nullopt;
     }},
    {"--name", "NAME", "name of the published port link (default tq7sim)",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       if (!IsPlainFileName(v)) {
         return Invalid("name", v);
       }
       c.name = std::string(v);
       return std::nullopt;
     }},
    {"--seed", "N", "seed of the live values (default 1)",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       // The seed takes the full range of 64-bit values; from_chars refuses anything larger.
       const auto seed = ParseNumber<std::uint64_t>(v, std::numeric_limits<std::uint64_t>::max());
       if (!seed) {
         return Invalid("seed", v);
       }
       c.device.seed = *seed;
       return std::nullopt;
     }},
    {"--events", "N", "records in the event register, 0 to 4095 (default 400)",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       // The bound comes from the event register's own limit.
       const auto count = ParseNumber<int>(v, SimEventRegister::kMostEvents);
       if (!count) {
         return Invalid("event count", v);
       }
       c.device.events = *count;
       return std::nullopt;
     }},
    {"--drop", "N", "drop the next N replies",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       const auto count = ParseNumber<int>(v, kMostCount);
       if (!count) {
         return Invalid("count", v);
       }
       c.faults.dropNext = *count;
       return std::nullopt;
     }},
    {"--drop-type", "T", "drop every reply of frame type T",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       const auto type = ParseByte(v);
       if (!type) {
         return Invalid("frame type", v);
       }
       c.faults.dropType = *type;
       return std::nullopt;
     }},
    {"--corrupt", "N", "send the next N replies with a wrong checksum",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       const auto count = ParseNumber<int>(v, kMostCount);
       if (!count) {
         return Invalid("count", v);
       }
       c.faults.corruptNext = *count;
       return std::nullopt;
     }},
    {"--split", "", "write replies one byte at a time",
     [](SimCommandLine& c, std::string_view) -> std::optional<std::string> {
       c.faults.split = true;
       return std::nullopt;
     }},
    {"--merge", "", "hold each reply back and write it together with the next",
     [](SimCommandLine& c, std::string_view) -> std::optional<std::string> {
       c.faults.merge = true;
       return std::nullopt;
     }},
    {"--noise", "", "write a few random bytes before each reply",
     [](SimCommandLine& c, std::string_view) -> std::optional<std::string> {
       c.faults.noise = true;
       return std::nullopt;
     }},
    {"--silent", "", "never answer",
     [](SimCommandLine& c, std::string_view) -> std::optional<std::string> {
       c.faults.silent = true;
       return std::nullopt;
     }},
    {"--silent-from", "T", "stop answering once a frame of type T has arrived",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       const auto type = ParseByte(v);
       if (!type) {
         return Invalid("frame type", v);
       }
       c.faults.silentFrom = *type;
       return std::nullopt;
     }},
    {"--delay", "MS", "answer MS milliseconds late",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       const auto ms = ParseNumber<int>(v, kLongestDelayMs);
       if (!ms) {
         return Invalid("delay", v);
       }
       c.faults.delay = std::chrono::milliseconds(*ms);
       return std::nullopt;
     }},
    {"--lose-ack", "N", "lose the first acknowledgement of firmware block N (0 = first)",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       // Block indexes count places in the image from 0, as SimBootFaults describes, and are
       // bounded by kMostBlocks.
       const auto block = ParseNumber<std::size_t>(v, SimBootloader::kMostBlocks);
       if (!block) {
         return Invalid("block", v);
       }
       c.bootFaults.loseAckOf.insert(*block);
       return std::nullopt;
     }},
    {"--lose-acks-from", "N", "lose every acknowledgement from firmware block N on",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       const auto block = ParseNumber<std::size_t>(v, SimBootloader::kMostBlocks);
       if (!block) {
         return Invalid("block", v);
       }
       c.bootFaults.loseAcksFrom = *block;
       return std::nullopt;
     }},
    {"--glue-ack", "N", "write the first acknowledgement of firmware block N with another byte",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       const auto block = ParseNumber<std::size_t>(v, SimBootloader::kMostBlocks);
       if (!block) {
         return Invalid("block", v);
       }
       c.bootFaults.glueAckOf.insert(*block);
       return std::nullopt;
     }},
    {"--firmware-sample", "FILE",
     "write a sample firmware file and check the image that arrives against it",
     [](SimCommandLine& c, std::string_view v) -> std::optional<std::string> {
       // Unlike --name this may be a path, including a relative one; only an empty name or a NUL
       // byte is refused.
       if (v.empty() || v.find('\0') != std::string_view::npos) {
         return Invalid("file name", v);
       }
       c.firmwareSample = std::string(v);
       return std::nullopt;
     }},
    {"--verbose", "", "print every frame received and every write sent as decimal bytes",
     [](SimCommandLine& c, std::string_view) -> std::optional<std::string> {
       c.verbose = true;
       return std::nullopt;
     }},
    {"--dump-config", "", "print the configuration held at exit, and whenever SIGUSR1 arrives",
     [](SimCommandLine& c, std::string_view) -> std::optional<std::string> {
       c.dumpConfig = true;
       return std::nullopt;
     }},
    {"--help", "", "show this help",
     [](SimCommandLine& c, std::string_view) -> std::optional<std::string> {
       c.help = true;
       return std::nullopt;
     }},
    {"--version", "", "show the program's version",
     [](SimCommandLine& c, std::string_view) -> std::optional<std::string> {
       c.version = true;
       return std::nullopt;
     }},
};

// Exact, linear match: abbreviations such as "--verb" are unknown options.
const OptionEntry* FindOption(std::string_view name) {
  const auto it = std::find_if(std::begin(kOptions), std::end(kOptions),
                               [name](const OptionEntry& entry) { return entry.name == name; });
  return it == std::end(kOptions) ? nullptr : &*it;
}

}  // namespace

std::variant<SimCommandLine, SimUsageError> ParseSimCommandLine(
    const std::vector<std::string>& args) {
  SimCommandLine result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<std::string_view> inlineValue;
    // Only arguments starting with "--" are split, at the first '='. So "--password=a=b" gives the
    // value "a=b", and "--name=" gives an empty value that the option then refuses.
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const OptionEntry* entry = FindOption(arg);
    if (entry == nullptr) {
      // The message quotes the whole argument, inline value included.
      return SimUsageError{"unknown option '" + std::string(args[i]) + "'"};
    }
    std::string_view value;
    if (entry->valueName.empty()) {
      if (inlineValue) {
        return SimUsageError{"option " + std::string(entry->name) + " takes no value"};
      }
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like: "--name --verbose" sets the name to
      // "--verbose" instead of switching verbose output on.
      value = args[++i];
    } else {
      return SimUsageError{"option " + std::string(entry->name) + " needs a value"};
    }
    // Parsing stops at the first refused value; nothing parsed before it is returned.
    if (auto error = entry->apply(result, value)) {
      return SimUsageError{*error};
    }
  }
  // An empty argument list gives the defaults of SimCommandLine.
  return result;
}

std::string SimUsageText() {
  std::ostringstream text;
  text << "Usage: tq7sim [OPTION]...\n"
          "Simulates a TQ-7 recorder on a pseudo-terminal and publishes it as a port link\n"
          "in $XDG_RUNTIME_DIR/tq7/ports/ (or /tmp/tq7-<uid>/ports/). Runs until SIGINT or\n"
          "SIGTERM. Numbers are decimal; a frame type or version may also be one character.\n\n";
  for (const OptionEntry& entry : kOptions) {
    std::string left(entry.name);
    if (!entry.valueName.empty()) {
      left += " " + std::string(entry.valueName);
    }
    // The left column is padded to 22 characters, with at least two spaces before the help:
    // "--seed N" grows to 22, while "--firmware-sample FILE", already 22, grows to 24.
    left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
    text << "  " << left << entry.help << "\n";
  }
  return text.str();
}

}  // namespace tq7sim
