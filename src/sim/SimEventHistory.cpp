#include "SimEventHistory.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

namespace tq7sim {
namespace {

using namespace std::chrono;

// The register starts with the recorder's first power-up.
constexpr sys_days kFirstDay = year{2024} / March / 4;
constexpr seconds kFirstStart = hours{7} + minutes{12} + seconds{40};

constexpr double kMeanDegrees = 4.8;
constexpr double kDailySwing = 1.4;  // degrees either side of the mean
constexpr double kWarmestHour = 15.0;
constexpr double kHighAlarm = 8.0;
constexpr double kLowAlarm = 2.0;
// Back to normal once this far inside the band again.
constexpr double kHysteresis = 0.5;
// The sensor's air reading wanders a little from one log to the next.
constexpr double kNoise = 0.12;

// A door left open: the air at the sensor warms by the minute while it is
// open and the cooler pulls it back once it is shut. Only by day, a few
// times a week; the recorder raises its alarm once the reading has stayed
// above the limit for a while.
constexpr int kFirstDoorHour = 7;
constexpr int kLastDoorHour = 19;
constexpr double kDoorChance = 0.03;  // an hour
constexpr minutes kAlarmDelay{2};

// Without mains the cooler stops and the room warms slowly on the battery;
// with mains back it is cooled down again faster.
constexpr double kOutageWarming = 0.7;  // degrees an hour
constexpr double kRecoveryCooling = 1.5;

struct Event {
  sys_seconds at;
  std::uint8_t code;
  double degrees;
};

SimEventRecord Encode(const Event& event) {
  const sys_days day = floor<days>(event.at);
  const year_month_day date{day};
  const hh_mm_ss time{event.at - day};
  // Tenths in byte 7: the configurator prints its digits after the comma,
  // so one digit reads right however the bytes are read.
  const double degrees = std::clamp(event.degrees, 0.0, 99.9);
  const int tenths = static_cast<int>(std::lround(degrees * 10));
  return {static_cast<std::uint8_t>(int(date.year()) - 2000),
          static_cast<std::uint8_t>(event.code << 4 | unsigned(date.month())),
          static_cast<std::uint8_t>(unsigned(date.day())),
          static_cast<std::uint8_t>(time.hours().count()),
          static_cast<std::uint8_t>(time.minutes().count()),
          static_cast<std::uint8_t>(time.seconds().count()),
          static_cast<std::uint8_t>(tenths / 10),
          static_cast<std::uint8_t>(tenths % 10)};
}

class HistoryMaker {
 public:
  explicit HistoryMaker(std::uint64_t seed) : rng_(seed) {}

  std::vector<SimEventRecord> Make(int count) {
    std::vector<SimEventRecord> records;
    records.reserve(static_cast<std::size_t>(std::max(count, 0)));
    const sys_seconds start = kFirstDay + kFirstStart;
    std::vector<Event> hour{{start, kEventStart, 0}, {start + seconds{45}, kEventGsmLink, 0}};
    sys_seconds at = ceil<hours>(start);
    while (static_cast<int>(records.size()) < count) {
      Hour(at, hour);
      std::stable_sort(hour.begin(), hour.end(),
                       [](const Event& a, const Event& b) { return a.at < b.at; });
      for (const Event& event : hour) {
        if (static_cast<int>(records.size()) < count)
          records.push_back(Encode(event));
      }
      hour.clear();
      at += hours{1};
    }
    return records;
  }

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  seconds Within(seconds span) {
    return seconds{std::uniform_int_distribution<long>(1, span.count() - 1)(rng_)};
  }
  double Temperature(sys_seconds at) const {
    const double hourOfDay = duration<double, hours::period>(at - floor<days>(at)).count();
    const double swing = std::sin((hourOfDay - kWarmestHour + 6) / 24 * 2 * std::numbers::pi);
    return kMeanDegrees + kDailySwing * swing + drift_ + excursion_ + outageWarmth_;
  }
  double Noisy(double degrees) { return degrees + std::normal_distribution(0.0, kNoise)(rng_); }

  // The events of the hour that starts at `at`: the hourly log first, then
  // whatever happened in the minutes after it.
  void Hour(sys_seconds at, std::vector<Event>& out) {
    drift_ = std::clamp(drift_ + std::normal_distribution(0.0, 0.15)(rng_), -0.6, 0.6);
    // A failing thermostat now and then, for hours: too warm or too cold.
    if (excursion_ == 0 && Chance(0.004))
      excursion_ = Chance(0.6) ? 4.5 : -3.5;
    else if (excursion_ != 0 && Chance(0.3))
      excursion_ = 0;
    const double degrees = Noisy(Temperature(at));
    out.push_back({at, kEventTemperatureLog, degrees});
    // An hour that changes the alarm state has no door opened in it too.
    if (!Alarm(at + Within(hours{1}), degrees, out))
      Door(at, degrees, out);
    Mains(at, out);
    Inputs(at, out);
    if (!sensorLost_ && Chance(0.003)) {
      sensorLost_ = true;
      out.push_back({at + Within(minutes{30}), kEventSensorLost, 0});
    } else if (sensorLost_ && Chance(0.5)) {
      sensorLost_ = false;
      out.push_back({at + minutes{30} + Within(minutes{30}), kEventSensorBack, 0});
    }
  }

  // True when the reading changed the alarm state.
  bool Alarm(sys_seconds at, double degrees, std::vector<Event>& out) {
    const int zone = degrees > kHighAlarm ? 1 : degrees < kLowAlarm ? -1 : 0;
    if (zone == zone_)
      return false;
    zone_ = zone;
    const std::uint8_t code = zone > 0   ? kEventTemperatureHigh
                              : zone < 0 ? kEventTemperatureLow
                                         : kEventTemperatureNormal;
    out.push_back({at, code, degrees});
    return true;
  }

  // A door opened a few minutes into the hour and shut within minutes: a
  // short rise, and when it goes above the limit a high alarm and, once
  // cooled down again, the return to normal, all within the hour.
  void Door(sys_seconds at, double degrees, std::vector<Event>& out) {
    const auto hour = floor<hours>(at - floor<days>(at)).count();
    if (hour < kFirstDoorHour || hour > kLastDoorHour || zone_ != 0 || degrees > kHighAlarm - 1 ||
        !Chance(kDoorChance)) {
      return;
    }
    const double perMinuteUp = std::uniform_real_distribution(0.5, 0.8)(rng_);
    const double perMinuteDown = std::uniform_real_distribution(0.4, 0.6)(rng_);
    const double openMinutes = std::uniform_int_distribution(4, 12)(rng_);
    const sys_seconds opened = at + minutes{3} + Within(minutes{12});
    const double peak = degrees + perMinuteUp * openMinutes;
    const auto after = [](double m) { return seconds{std::lround(m * 60)}; };
    // Above the limit from this minute of the opening on.
    const double above = (kHighAlarm - degrees) / perMinuteUp;
    const double alarmAt = above + duration<double, minutes::period>(kAlarmDelay).count();
    if (alarmAt >= openMinutes)
      return;  // shut before the recorder took it for an alarm
    out.push_back(
        {opened + after(alarmAt), kEventTemperatureHigh, Noisy(degrees + perMinuteUp * alarmAt)});
    const double normal = kHighAlarm - kHysteresis;
    const double cooled = openMinutes + (peak - normal) / perMinuteDown;
    out.push_back({opened + after(cooled), kEventTemperatureNormal, normal - 0.1});
  }

  void Mains(sys_seconds at, std::vector<Event>& out) {
    if (outageHours_ == 0) {
      outageWarmth_ = std::max(0.0, outageWarmth_ - kRecoveryCooling);
      if (chargingHours_ > 0 && --chargingHours_ == 0)
        out.push_back({at + Within(hours{1}), kEventBatteryCharged, 0});
      if (Chance(0.006)) {
        outageHours_ = std::uniform_int_distribution(1, 7)(rng_);
        out.push_back({at + Within(hours{1}), kEventMainsLost, 0});
      }
      return;
    }
    ++outageLength_;
    outageWarmth_ += kOutageWarming;
    if (outageLength_ == 4)
      out.push_back({at + Within(hours{1}), kEventBatteryLow, 0});
    if (outageLength_ < outageHours_)
      return;
    out.push_back({at + Within(minutes{20}), kEventMainsBack, 0});
    if (outageLength_ >= 4)
      chargingHours_ = 3;
    if (Chance(0.5))
      out.push_back({at + minutes{20} + Within(minutes{10}), kEventGsmLink, 0});
    outageHours_ = outageLength_ = 0;
  }

  void Inputs(sys_seconds at, std::vector<Event>& out) {
    const std::uint8_t codes[2][2] = {{kEventIn1On, kEventIn1Off}, {kEventIn2On, kEventIn2Off}};
    for (const auto& input : codes) {
      if (Chance(0.02)) {
        const sys_seconds on = at + Within(minutes{40});
        out.push_back({on, input[0], 0});
        out.push_back({on + Within(minutes{15}), input[1], 0});
      }
    }
  }

  std::mt19937_64 rng_;
  double drift_ = 0;
  double excursion_ = 0;
  double outageWarmth_ = 0;
  int zone_ = 0;
  int outageHours_ = 0;
  int outageLength_ = 0;
  int chargingHours_ = 0;
  bool sensorLost_ = false;
};

}  // namespace

std::vector<SimEventRecord> MakeSimHistory(int count, std::uint64_t seed) {
  return HistoryMaker(seed).Make(count);
}

}  // namespace tq7sim
