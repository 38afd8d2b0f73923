// Feeds arbitrary bytes to the decoders of the event register's frames:
// first as one payload of each kind, then through the receive path's frame
// parser, with each frame decoded as its type says.
#include <cstddef>
#include <cstdint>

#include "events/EventFrames.h"
#include "events/EventGauge.h"
#include "events/EventLine.h"
#include "events/EventRecord.h"
#include "events/RegisterHeader.h"
#include "link/DeviceFrame.h"

namespace {

void Decode(std::uint8_t type, QByteArrayView payload, EventGauge& gauge) {
  if (type == EventFrames::Header) {
    if (const auto header = RegisterHeader::Decode(payload)) {
      if (header->GaugeMaximum() > RegisterHeader::MostBytes || header->GaugeMaximum() < 0)
        __builtin_trap();
      gauge.SetMaximum(header->GaugeMaximum());
      (void)header->CountLine();
    }
  } else if (type == EventFrames::Record) {
    if (const auto record = EventRecord::Decode(payload)) {
      const auto line = EventText::Line(*record);
      if (line.has_value() != (record->Code() >= 4))
        __builtin_trap();
    }
    gauge.Advance(8);
  }
  if (gauge.Progress() < 0 || gauge.Progress() > gauge.Maximum())
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  EventGauge gauge;
  Decode(EventFrames::Header, bytes, gauge);
  Decode(EventFrames::Record, bytes, gauge);

  FrameParser parser;
  parser.Append(bytes);
  while (auto frame = parser.Next())
    Decode(frame->type, frame->payload, gauge);
  return 0;
}
