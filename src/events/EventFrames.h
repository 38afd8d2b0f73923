#pragma once

#include <QByteArrayView>

#include <cstdint>

// Frame types of the event register, both directions, and the payloads the
// configurator sends with them.
namespace EventFrames {

inline constexpr std::uint8_t EndOfHistory = 90;  // "Z", from the device
inline constexpr std::uint8_t Record = 91;        // "[", from the device
inline constexpr std::uint8_t Header = 93;        // "]", from the device; the request too
inline constexpr std::uint8_t Stop = 95;          // "_", request and acknowledgement
inline constexpr std::uint8_t Clear = 96;         // "`", request and its answer

inline constexpr QByteArrayView DownloadPayload{"h"};
inline constexpr QByteArrayView StopPayload{"x"};
inline constexpr QByteArrayView ClearPayload{"x"};

// The clear request's answer is awaited this many ticks per attempt.
inline constexpr std::uint16_t ClearWaitTicks = 110;

}  // namespace EventFrames
