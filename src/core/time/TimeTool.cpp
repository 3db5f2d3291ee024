/*
 * Reads the system clock and turns instants into local date text or counts. Local values pass
 * through LocalOf, which asks LocalTimeZone for the offset at that very instant and adds it before
 * building a DateTime. The one piece of state here is the movable begin time, an atomic tick count
 * used by the conversions to and from text and not by the clocks.
 */
#include "core/time/TimeTool.h"

#include <atomic>
#include <chrono>

#include "base/Numbers.h"
#include "core/time/TimeZone.h"
#include "core/time/TimeZoneTool.h"
#include "platform/engine/log/Debug.h"

namespace quillon::TimeTool {

namespace {
// Relaxed access is enough because the count stands alone and no other data is published with it.
std::atomic<int64_t>& BeginTicks() {
  static std::atomic<int64_t> ticks{DateTime::kUnixEpochSeconds * DateTime::kTicksPerSecond};
  return ticks;
}

int64_t UnixMillisecondsNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Rounds down where plain division rounds toward zero: -1 ms is second -1, not second 0. Instants
// before 1970 need this to get the offset of the right second. The divisor must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// The local wall-clock time of an instant given in Unix milliseconds.
DateTime LocalOf(int64_t unixMilliseconds) {
  const int32_t offset = LocalTimeZone::OffsetAt(FloorDiv(unixMilliseconds, 1000));
  return DateTime::FromUnixMilliseconds(unixMilliseconds + int64_t{offset} * 1000);
}

DateTime LocalOfSecondsAfterBegin(double time) {
  const DateTime utc = BeginTime().AddSeconds(time);
  // Zone lookup needs true Unix time, so the fixed 1970 epoch is subtracted here even when the
  // begin time has been moved.
  const int64_t unixMilliseconds =
      (utc.ticks / DateTime::kTicksPerMillisecond) - DateTime::kUnixEpochSeconds * 1000;
  return LocalOf(unixMilliseconds);
}
}  // namespace

DateTime BeginTime() { return {BeginTicks().load(std::memory_order_relaxed)}; }
void SetBeginTime(DateTime beginTime) { BeginTicks().store(beginTime.ticks, std::memory_order_relaxed); }

DateTime GetLocalNow() { return LocalOf(UnixMillisecondsNow()); }
int64_t GetTimeMills() { return GetLocalNow().ticks / DateTime::kTicksPerMillisecond; }
int64_t GetTimeMillsOffSet(int64_t startTime) { return WrapSub(GetTimeMills(), startTime); }
int64_t GetTimes() { return GetLocalNow().ticks / DateTime::kTicksPerSecond; }
double GetTicks() { return static_cast<double>(GetTimeMills()) * 0.001; }
double GetTicksMs() { return static_cast<double>(GetTimeMills()); }
int64_t GetCurTimeStamp() { return FloorDiv(UnixMillisecondsNow(), 1000); }
int64_t GetCurTimeStampMs() { return UnixMillisecondsNow(); }

// The range check of AddSeconds applies, so a NaN or a time outside the calendar throws
// ArgumentError.
std::string ToLocalTime(double time, std::string_view format) {
  return LocalOfSecondsAfterBegin(time).ToText(format);
}

std::string ToLocalTimeNoFormat(double time) { return ToLocalTime(time, "yyyy-MM-dd HH:mm:ss"); }

bool ParseDateTime(std::string_view time, std::string_view format, DateTime& dt) {
  try {
    dt = DateTime::Parse(time, format);
    return true;
  } catch (const std::exception& error) {
    engine::Debug::LogError(error.what());
    dt = DateTime();
    return false;
  }
}

// With the default begin time, "1970-01-02 00:00:00" gives 86400 in any zone. A failure also
// leaves 0, which is a valid time as well, so the returned flag has to be tested.
bool ParseLocalTime(std::string_view time, std::string_view format, double& t) {
  DateTime parsed;
  if (!ParseDateTime(time, format, parsed)) {
    t = 0;
    return false;
  }
  t = parsed.SecondsSince(BeginTime());
  return true;
}

double GetTimeZone() {
  if (Ref<TimeZone> zone = LocalTimeZone::Get()) return zone->StandardOffset();
  return TimeZoneTool::GetTimeZone();
}

}  // namespace quillon::TimeTool
