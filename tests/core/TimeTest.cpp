/*
 * Checks date patterns, the limits of the calendar, and conversions between Unix seconds and local
 * time. The time zone is state of the whole process, so the tests that convert to local time set
 * TZ through a scoped helper that puts the old value back. Messages are captured where a failed
 * parse or the choice of a zone is reported through the log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "core/time/DateTime.h"
#include "core/time/TimeTool.h"
#include "core/time/TimeZone.h"
#include "core/time/TimeZoneTool.h"
#include "support/LogCapture.h"

namespace quillon {
namespace {

// Runs a test in a given zone setting of the operating system, restoring the old one after.
class ZoneSetting {
 public:
  explicit ZoneSetting(const char* tz) {
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    if (const char* old = std::getenv("TZ")) old_ = old;
    if (tz) {
      setenv("TZ", tz, 1);
    } else {
      unsetenv("TZ");
    }
    // Drops a zone installed earlier, so that it does not stay in force over the new TZ.
    LocalTimeZone::Install(nullptr);
  }
  ~ZoneSetting() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    LocalTimeZone::Install(nullptr);
  }

 private:
  // No value means that TZ was not set at all, and the destructor then removes the variable again.
  std::optional<std::string> old_;
};

constexpr const char* kPattern = "yyyy-MM-dd HH:mm:ss";

TEST(DateTime, PatternsWriteAndReadBack) {
  const DateTime value = DateTime::FromParts(2024, 2, 29, 9, 5, 3, 7);
  EXPECT_EQ(value.ToText("yyyy-MM-dd HH:mm:ss.fff"), "2024-02-29 09:05:03.007");
  // A single letter writes no leading zero, and quoted text is copied as it stands, so 'HH' gives
  // HH and not the hour.
  EXPECT_EQ(value.ToText("yy/M/d H:mm hh 'at' 'HH'"), "24/2/29 9:05 09 at HH");
  EXPECT_EQ(DateTime::Parse("2024-02-29 09:05:03.007", "yyyy-MM-dd HH:mm:ss.fff"), value);
  EXPECT_EQ(DateTime::Parse("29/2/2024", "d/M/yyyy"), DateTime::FromParts(2024, 2, 29));
  // Tick 0 is the start of year 1, which is why Unix times need the epoch's distance added.
  EXPECT_EQ(DateTime::FromParts(1, 1, 1).ticks, 0);
  EXPECT_EQ(DateTime::FromUnixSeconds(0).ticks, DateTime::kUnixEpochSeconds * DateTime::kTicksPerSecond);
  // In turn: a day that 2023 lacks, month 13, missing seconds, text left over at the end, and a
  // two-digit year for a four-digit pattern.
  for (const char* bad : {"2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 00:00",
                          "2024-01-01 00:00:00x", "24-01-01 00:00:00"}) {
    EXPECT_THROW(DateTime::Parse(bad, kPattern), FormatError) << bad;
  }
}

TEST(DateTime, AddingSecondsStaysInsideTheCalendar) {
  const DateTime last = DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999);
  // Ticks are finer than milliseconds: this value is the first tick of the last millisecond, and
  // kMaxTicks is the last tick within it.
  EXPECT_EQ(last.ticks, DateTime::kMaxTicks - (DateTime::kTicksPerMillisecond - 1));
  EXPECT_EQ(DateTime().AddSeconds(0.0005).ticks, DateTime::kTicksPerMillisecond);  // half away from zero
  EXPECT_EQ(last.AddSeconds(-0.001), DateTime::FromParts(9999, 12, 31, 23, 59, 59, 998));
  // One millisecond already leaves the calendar at either end. The huge values and infinity must
  // be refused too, not overflow on the way to integer ticks.
  for (double seconds : {0.001, 1e12, 1e300, std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(last.AddSeconds(seconds), ArgumentError) << seconds;
    EXPECT_THROW(DateTime().AddSeconds(-seconds), ArgumentError) << seconds;
  }
  // Scripts hand in any number: one far outside the calendar is an error, not a wrapped date.
  ZoneSetting utc("UTC0");
  EXPECT_THROW(TimeTool::ToLocalTime(1e18, kPattern), ArgumentError);
  EXPECT_EQ(TimeTool::ToLocalTime(253402300799, kPattern), "9999-12-31 23:59:59");
}

TEST(TimeTool, ToLocalTimeUsesTheOffsetInForceAtTheInstant) {
  // In this notation the sign is reversed: -1 means one hour ahead of UTC. Summer time runs from
  // the last Sunday of March to the last Sunday of October.
  ZoneSetting berlin("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(TimeTool::ToLocalTime(0, kPattern), "1970-01-01 01:00:00");
  // 2021-07-01 12:00:00 UTC is summer time, two hours ahead.
  EXPECT_EQ(TimeTool::ToLocalTime(1625140800, kPattern), "2021-07-01 14:00:00");
  EXPECT_EQ(TimeTool::ToLocalTimeNoFormat(1625140800), "2021-07-01 14:00:00");
  // The standard offset, expected even when the test runs during summer time.
  EXPECT_EQ(TimeTool::GetTimeZone(), 3600);
}

TEST(TimeTool, ParseLocalTimeIgnoresTheZone) {
  ZoneSetting shanghai("CST-8");
  EXPECT_EQ(TimeTool::ToLocalTime(0, kPattern), "1970-01-01 08:00:00");
  double seconds = -1;
  // The text is read as if it were UTC: one day after the epoch gives 86400, not 86400 - 28800 =
  // 57600.
  EXPECT_TRUE(TimeTool::ParseLocalTime("1970-01-02 00:00:00", kPattern, seconds));
  EXPECT_EQ(seconds, 86400);

  testing::LogCapture log;
  DateTime parsed = DateTime::FromParts(2000, 1, 1);
  // A failed parse overwrites its output: the date returns to the default, and further down the
  // seconds drop from 86400 to 0.
  EXPECT_FALSE(TimeTool::ParseDateTime("not a date", kPattern, parsed));
  EXPECT_EQ(parsed, DateTime());
  EXPECT_FALSE(TimeTool::ParseLocalTime("1970-01-02", kPattern, seconds));
  EXPECT_EQ(seconds, 0);
  EXPECT_EQ(log.Count(engine::LogType::Error, "does not match"), 2);
}

TEST(TimeTool, ClocksAgree) {
  ZoneSetting shanghai("CST-8");
  const int64_t stampMs = TimeTool::GetCurTimeStampMs();
  // The tolerance covers a cut-off fraction of a second and the time between the two calls.
  EXPECT_NEAR(static_cast<double>(TimeTool::GetCurTimeStamp()) * 1000, static_cast<double>(stampMs), 1000);
  // GetTimeMills counts local time from year 1, so the zone's eight hours and the distance to the
  // Unix epoch are both added.
  const int64_t expected = stampMs + 8 * 3600 * 1000 + DateTime::kUnixEpochSeconds * 1000;
  EXPECT_NEAR(static_cast<double>(TimeTool::GetTimeMills()), static_cast<double>(expected), 1000);
  EXPECT_NEAR(static_cast<double>(TimeTool::GetTimes()), static_cast<double>(expected / 1000), 1);
}

TEST(TimeZoneTool, KeepsAFoundZone) {
  ZoneSetting utc("UTC");
  testing::LogCapture log;
  EXPECT_TRUE(TimeZoneTool::CheckTimeZone());
  EXPECT_EQ(log.Count(engine::LogType::Log, "TimeZoneInfo exist."), 1);
  EXPECT_EQ(LocalTimeZone::Get()->Id(), "UTC");
}

TEST(TimeZoneTool, InstallsTheNativeOffsetWhenNoZoneIsFound) {
  ZoneSetting missing("Nowhere/Atlantis");
  EXPECT_FALSE(LocalTimeZone::Get());
  TimeZoneTool::SetNativeOffsetSource([] { return 8 * 3600; });
  EXPECT_EQ(TimeTool::GetTimeZone(), 8 * 3600);  // the native fallback
  testing::LogCapture log;
  // Here the check also mends the state: it builds a zone from the native offset of 28800 seconds,
  // installs it and still returns true, so later conversions have a zone to use.
  EXPECT_TRUE(TimeZoneTool::CheckTimeZone());
  EXPECT_EQ(log.Count(engine::LogType::Log, "Default TimeZoneInfo is null, create a custom TimeZoneInfo"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Log, "Custom TimeZoneInfo: (UTC+08:00) Unknown"), 1);
  ASSERT_TRUE(LocalTimeZone::Get());
  EXPECT_EQ(LocalTimeZone::Get()->Id(), "Unknown");
  EXPECT_EQ(TimeTool::ToLocalTime(0, kPattern), "1970-01-01 08:00:00");
  // The offset source is process-wide and ZoneSetting does not restore it, so it is reset here for
  // the tests that follow.
  TimeZoneTool::SetNativeOffsetSource(nullptr);
}

}  // namespace
}  // namespace quillon
