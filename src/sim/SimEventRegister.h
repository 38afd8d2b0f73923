// The simulated recorder's event register and the stream that sends it:
// header, one frame per record, end of history. The stream hands out its
// frames only as the line takes them, so a stop request cuts it promptly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SimEventHistory.h"
#include "SimFrame.h"

namespace tq7sim {

struct SimStreamFrame {
  std::uint8_t type = 0;
  Bytes payload;
};

class SimEventRegister {
 public:
  static constexpr int kMostEvents = 4095;
  static constexpr int kDefaultEvents = 400;

  static constexpr std::uint8_t kEndType = 90;
  static constexpr std::uint8_t kRecordType = 91;
  static constexpr std::uint8_t kHeaderType = 93;

  // A plausible history of `count` events (at most 4095), made when first
  // needed: most devices never show theirs.
  SimEventRegister(int count, std::uint64_t seed);

  const std::vector<SimEventRecord>& Records() const;
  // Replaces the register; a running stream ends.
  void SetRecords(std::vector<SimEventRecord> records);
  // Empties the register; a running stream ends.
  void Clear() { SetRecords({}); }

  // A download: header, every record, end of history. Starts over when one
  // runs already.
  void StartDownload();
  // `count` records from the first on, with neither header nor end, as a
  // faulty recorder might send them unasked. Refused (false) while a stream
  // runs or when the register is empty.
  bool StartUnasked(int count);
  // Ends the stream where it stands: nothing more, no end of history.
  void Stop() { stream_ = {}; }

  bool Streaming() const;
  // The stream's next frames, about `room` bytes of them on the line (the
  // last may reach past), in order.
  std::vector<SimStreamFrame> Take(std::size_t room);

  // Frames the stream has handed out since it started.
  std::size_t RecordsSent() const { return recordsSent_; }

 private:
  struct Stream {
    bool header = false;
    std::size_t next = 0;
    std::size_t end = 0;
    bool endOfHistory = false;
  };
  int count_;
  std::uint64_t seed_;
  mutable bool made_ = false;
  mutable std::vector<SimEventRecord> records_;
  Stream stream_;
  std::size_t recordsSent_ = 0;
};

}  // namespace tq7sim
