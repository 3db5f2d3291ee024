#pragma once
/// A calendar date and time without a zone, counted in 100-ns ticks from 0001-01-01 00:00, and its text
/// form by date pattern.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

/// Proleptic Gregorian calendar; no zone is attached, so callers say whether a value is UTC or local.
struct DateTime {
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 864'000'000'000;
  /// Seconds from 0001-01-01 00:00 to 1970-01-01 00:00.
  static constexpr int64_t kUnixEpochSeconds = 62'135'596'800;
  /// The last tick of 9999-12-31, the latest date the calendar holds.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  int64_t ticks = 0;

  /// Throws ArgumentError for a field outside its calendar range.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  static DateTime FromUnixSeconds(double seconds);
  static DateTime FromUnixMilliseconds(int64_t milliseconds);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  double SecondsSince(DateTime earlier) const {
    return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(kTicksPerSecond);
  }
  /// Rounded to whole milliseconds; throws ArgumentError for NaN and when the result leaves 0001-01-01 to
  /// 9999-12-31.
  DateTime AddSeconds(double seconds) const;

  /// Writes the value by a pattern of yyyy, yy, MM, M, dd, d, HH, H, hh, mm, ss, fff and 'quoted
  /// literals'; every other character stands for itself.
  std::string ToText(std::string_view pattern) const;
  /// Reads text that matches the pattern exactly, culture-independently; throws FormatError otherwise.
  static DateTime Parse(std::string_view text, std::string_view pattern);

  friend constexpr bool operator==(DateTime, DateTime) = default;
};

}  // namespace quillon
