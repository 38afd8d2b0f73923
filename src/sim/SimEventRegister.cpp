/*
 * Keeps a list of event records and runs one stream over them at a time. The records are generated
 * from the count and seed the first time they are read, unless SetRecords supplies them first.
 * StartDownload or StartUnasked set the Stream cursor, and Take hands out frames within a byte
 * budget until Streaming turns false. SetRecords and Stop reset the cursor.
 */
#include "SimEventRegister.h"

#include <algorithm>

namespace tq7sim {

// A negative count becomes 0, and one above 4095 becomes 4095.
SimEventRegister::SimEventRegister(int count, std::uint64_t seed)
    : count_(std::clamp(count, 0, kMostEvents)), seed_(seed) {}

const std::vector<SimEventRecord>& SimEventRegister::Records() const {
  // The made_ flag, not an empty list, marks the records as generated, so a register cleared to
  // empty stays empty.
  if (!made_) {
    records_ = MakeSimHistory(count_, seed_);
    made_ = true;
  }
  return records_;
}

void SimEventRegister::SetRecords(std::vector<SimEventRecord> records) {
  made_ = true;
  records_ = std::move(records);
  if (records_.size() > static_cast<std::size_t>(kMostEvents)) {
    records_.resize(kMostEvents);
  }
  Stop();
}

void SimEventRegister::StartDownload() {
  // Calling Records() here generates the history if needed, because Take reads records_ directly.
  stream_ = {true, 0, Records().size(), true};
  recordsSent_ = 0;
}

bool SimEventRegister::StartUnasked(int count) {
  if (Streaming() || Records().empty() || count <= 0) {
    return false;
  }
  stream_ = {false, 0, static_cast<std::size_t>(count), false};
  recordsSent_ = 0;
  return true;
}

bool SimEventRegister::Streaming() const {
  return stream_.header || stream_.next < stream_.end || stream_.endOfHistory;
}

std::vector<SimStreamFrame> SimEventRegister::Take(std::size_t room) {
  std::vector<SimStreamFrame> frames;
  std::size_t taken = 0;
  while (taken < room && Streaming()) {
    SimStreamFrame frame;
    if (stream_.header) {
      stream_.header = false;
      // The total record bytes go out low byte first.
      const std::size_t length = records_.size() * sizeof(SimEventRecord);
      frame = {kHeaderType,
               {static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8)}};
    } else if (stream_.next < stream_.end) {
      // An unasked stream may be longer than the register: it goes round.
      const SimEventRecord& record = records_[stream_.next++ % records_.size()];
      frame = {kRecordType, Bytes(record.begin(), record.end())};
      // Only record frames are counted here, not the header or end frames.
      ++recordsSent_;
    } else {
      stream_.endOfHistory = false;
      frame = {kEndType, {}};
    }
    taken += kFrameOverhead + frame.payload.size();
    frames.push_back(std::move(frame));
  }
  return frames;
}

}  // namespace tq7sim
