#pragma once
/// The system's clocks and date conversions: a local millisecond clock for measuring, Unix timestamps for
/// the game server, and Unix seconds to and from date text for the scripts.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/time/DateTime.h"

/// The local clocks follow the device's wall clock and local zone, and jump when the user changes either.
/// Thread-safe.
namespace quillon::TimeTool {

/// The epoch of ToLocalTime, ToLocalTimeNoFormat and ParseLocalTime, 1970-01-01 00:00; scripts may move it.
DateTime BeginTime();
void SetBeginTime(DateTime beginTime);

/// The local date and time now.
DateTime GetLocalNow();
/// The local date and time now as milliseconds since 0001-01-01 00:00.
int64_t GetTimeMills();
/// GetTimeMills() - startTime.
int64_t GetTimeMillsOffSet(int64_t startTime);
/// The local date and time now as whole seconds since 0001-01-01 00:00.
int64_t GetTimes();
/// GetTimeMills() in seconds.
double GetTicks();
double GetTicksMs();
/// Unix time now, UTC, in whole seconds and milliseconds.
int64_t GetCurTimeStamp();
int64_t GetCurTimeStampMs();

/// The local date and time of Unix time `time` (seconds after BeginTime), by a date pattern, with the
/// zone's offset in force at that instant.
std::string ToLocalTime(double time, std::string_view format);
/// The same as "yyyy-MM-dd HH:mm:ss".
std::string ToLocalTimeNoFormat(double time);
/// Seconds from BeginTime to the date in the text, read exactly by the pattern and with no zone
/// conversion; on a mismatch logs the failure as an error, sets 0 and returns false.
bool ParseLocalTime(std::string_view time, std::string_view format, double& t);
/// The date in the text; on a mismatch logs the failure, sets the zero date and returns false.
bool ParseDateTime(std::string_view time, std::string_view format, DateTime& dt);

/// The local zone's standard offset from UTC in seconds; the native offset when the zone cannot be found.
double GetTimeZone();

}  // namespace quillon::TimeTool
