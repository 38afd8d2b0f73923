/*
 * Copies the first eight payload bytes into a record as unsigned values.
 */
#include "EventRecord.h"

#include <algorithm>

std::optional<EventRecord> EventRecord::Decode(QByteArrayView payload) {
  // A short payload gives no partial record.
  if (payload.size() < Size)
    return std::nullopt;
  EventRecord record;
  std::transform(payload.begin(), payload.begin() + Size, record.bytes.begin(),
                 [](char byte) { return static_cast<std::uint8_t>(byte); });
  return record;
}
