/*
 * Converts between a tick count, calendar fields and patterned text. The count is the sole state:
 * the field getters split it into days and time of day on each call, and FromParts puts checked
 * fields back together. ToText and Parse walk a pattern the same way, run by run, sharing
 * RunLength and IsField so that both agree on what is a field and what is literal text. Parse
 * hands its fields to FromParts and reports a refused date as a mismatch. The arithmetic relies on
 * counts that are not negative, since integer division here rounds toward zero.
 */
#include "core/time/DateTime.h"

#include <cmath>

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace quillon {

namespace {

struct Civil {
  int year, month, day;
};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already lie in 1 to 12, because it indexes the table unchecked. FromParts tests
// the month before it calls this, and the short-circuit of its condition keeps that order.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 to the date, by the civil-from-days method shifted to a March-based year.
int64_t DaysFromCivil(int year, int month, int day) {
  // January and February count as the last months of the previous year, which puts the leap day at
  // the very end of a year, where it shifts no later month.
  const int64_t y = year - (month <= 2 ? 1 : 0);
  const int64_t era = y / 400;
  const int64_t yearOfEra = y - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0 for March, 31
  // for April, 61 for May.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  constexpr int64_t kMarchFirstOfYearZero = 306;  // 0000-03-01 lies 306 days before 0001-01-01
  // For 1970-01-01, y is 1969, era 4, yearOfEra 369 and dayOfYear 306, so dayOfEra is 135080 and
  // the result 584388 + 135080 - 306 = 719162. Times 86400 that is kUnixEpochSeconds.
  return era * 146097 + dayOfEra - kMarchFirstOfYearZero;
}

// The inverse of DaysFromCivil, for day counts from 0 up. Day 0 gives z = 306, year 0 of the era,
// mp = 10 and so 0001-01-01.
Civil CivilFromDays(int64_t days) {
  const int64_t z = days + 306;
  const int64_t era = z / 146097;
  const int64_t dayOfEra = z - era * 146097;
  // The divisions take out the leap days before dividing by 365. Day 1460 is the leap day closing
  // the fourth year: 1459 / 365 gives 3, where a plain 1460 / 365 would already give 4. The last
  // term does the same for day 146096, the final day of the era.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

Civil CivilOf(const DateTime& value) { return CivilFromDays(value.ticks / DateTime::kTicksPerDay); }
int64_t TimeOfDay(const DateTime& value) { return value.ticks % DateTime::kTicksPerDay; }

// The length of the run of `letter` starting at `at`.
size_t RunLength(std::string_view pattern, size_t at) {
  size_t end = at;
  while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
  return end - at;
}

// The width is a minimum: 7 at width 2 gives "07", while 12 at width 1 stays "12".
void AppendPadded(std::string& out, int64_t value, size_t width) {
  std::string digits = ToText(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

// Runs of other lengths are literal text, so "MMM" or a single "m" is copied by ToText and has to
// appear unchanged in the text given to Parse.
bool IsField(char letter, size_t run) {
  switch (letter) {
    case 'y':
      return run == 4 || run == 2;
    case 'M':
    case 'd':
    case 'H':
      return run == 1 || run == 2;
    case 'h':
    case 'm':
    case 's':
      return run == 2;
    case 'f':
      return run == 3;
    default:
      return false;
  }
}

// Being marked noreturn, it lets Parse end in a catch block without a return value.
[[noreturn]] void Mismatch(std::string_view text, std::string_view pattern) {
  throw FormatError("The text '" + std::string(text) + "' does not match the date pattern '" +
                    std::string(pattern) + "'.");
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    throw ArgumentError("a date field is outside its range");
  }
  // The day count is 64-bit and comes first, so the sum is carried in 64 bits; seconds since year
  // 1 do not fit in 32.
  const int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return {seconds * kTicksPerSecond + millisecond * kTicksPerMillisecond};
}

DateTime DateTime::FromUnixSeconds(double seconds) {
  return DateTime{kUnixEpochSeconds * kTicksPerSecond}.AddSeconds(seconds);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  return {(kUnixEpochSeconds * 1000 + milliseconds) * kTicksPerMillisecond};
}

int DateTime::Year() const { return CivilOf(*this).year; }
int DateTime::Month() const { return CivilOf(*this).month; }
int DateTime::Day() const { return CivilOf(*this).day; }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(*this) / (3600 * kTicksPerSecond)); }
// The division gives whole minutes since midnight and the remainder drops the hours: 13:05 is
// minute 785, and 785 % 60 = 5.
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(*this) / (60 * kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(*this) / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TimeOfDay(*this) / kTicksPerMillisecond % 1000); }

DateTime DateTime::AddSeconds(double seconds) const {
  // Whole milliseconds, rounded half away from zero, as the conversions of Unix times have always done.
  // Checked in milliseconds, where neither the sum nor the scaling back to ticks can overflow.
  if (std::isnan(seconds)) throw ArgumentError("NaN is no number of seconds from a date");
  const int64_t milliseconds = SaturatingCast<int64_t>(std::round(seconds * 1000.0));
  const int64_t start = ticks / kTicksPerMillisecond;
  // Comparing against the room left on either side avoids forming a sum that may overflow. At
  // 0001-01-01 start is 0, so an amount that rounds to -1 ms or less is refused.
  if (milliseconds < -start || milliseconds > kMaxTicks / kTicksPerMillisecond - start)
    throw ArgumentError("the date is outside 0001-01-01 to 9999-12-31");
  return {ticks + milliseconds * kTicksPerMillisecond};
}

std::string DateTime::ToText(std::string_view pattern) const {
  const Civil civil = CivilOf(*this);
  std::string out;
  for (size_t at = 0; at < pattern.size();) {
    const char letter = pattern[at];
    if (letter == '\'') {
      const size_t close = pattern.find('\'', at + 1);
      // An unclosed quote runs to the end of the pattern. Then at becomes one past the size, which
      // still ends the loop.
      const size_t end = close == std::string_view::npos ? pattern.size() : close;
      out.append(pattern.substr(at + 1, end - at - 1));
      at = end + 1;
      continue;
    }
    const size_t run = RunLength(pattern, at);
    if (!IsField(letter, run)) {
      out.append(pattern.substr(at, run));
      at += run;
      continue;
    }
    switch (letter) {
      case 'y':
        AppendPadded(out, run == 4 ? civil.year : civil.year % 100, run);
        break;
      case 'M':
        AppendPadded(out, civil.month, run);
        break;
      case 'd':
        AppendPadded(out, civil.day, run);
        break;
      case 'H':
        AppendPadded(out, Hour(), run);
        break;
      case 'h':
        // The twelve-hour clock has no 0: hours 0 and 12 both print as 12, and 13 prints as 01.
        AppendPadded(out, Hour() % 12 == 0 ? 12 : Hour() % 12, run);
        break;
      case 'm':
        AppendPadded(out, Minute(), run);
        break;
      case 's':
        AppendPadded(out, Second(), run);
        break;
      case 'f':
        AppendPadded(out, Millisecond(), run);
        break;
    }
    at += run;
  }
  return out;
}

DateTime DateTime::Parse(std::string_view text, std::string_view pattern) {
  // Fields that the pattern leaves out keep these values, so a time-only pattern gives a time on
  // 0001-01-01. If a field occurs twice, the later one wins.
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  size_t pos = 0;
  for (size_t at = 0; at < pattern.size();) {
    const char letter = pattern[at];
    if (letter == '\'') {
      const size_t close = pattern.find('\'', at + 1);
      const size_t end = close == std::string_view::npos ? pattern.size() : close;
      const std::string_view literal = pattern.substr(at + 1, end - at - 1);
      // A text that ends early yields a shorter piece and fails here. As pos moves only over
      // matched characters, it never passes the end of the text, which substr requires.
      if (text.substr(pos, literal.size()) != literal) Mismatch(text, pattern);
      pos += literal.size();
      at = end + 1;
      continue;
    }
    const size_t run = RunLength(pattern, at);
    if (!IsField(letter, run)) {
      if (text.substr(pos, run) != pattern.substr(at, run)) Mismatch(text, pattern);
      pos += run;
      at += run;
      continue;
    }
    // A one-letter field reads one or two digits; the others exactly their run.
    const size_t maxDigits = run == 1 ? 2 : run;
    size_t digits = 0;
    int value = 0;
    // Reading is greedy: pattern "Md" takes "123" as month 12, day 3. At most four digits are
    // read, so value cannot overflow.
    while (digits < maxDigits && pos + digits < text.size() && text[pos + digits] >= '0' &&
           text[pos + digits] <= '9') {
      value = value * 10 + (text[pos + digits] - '0');
      ++digits;
    }
    if (digits < run) Mismatch(text, pattern);
    pos += digits;
    switch (letter) {
      case 'y':
        // Two-digit years fall in 1950 to 2049: 49 is read as 2049 and 50 as 1950.
        year = run == 4 ? value : (value < 50 ? 2000 + value : 1900 + value);
        break;
      case 'M':
        month = value;
        break;
      case 'd':
        day = value;
        break;
      case 'H':
        hour = value;
        break;
      case 'h':
        if (value < 1 || value > 12) Mismatch(text, pattern);
        // No field names the half of the day, so the hour is taken as before noon and 12 becomes
        // 0.
        hour = value % 12;
        break;
      case 'm':
        minute = value;
        break;
      case 's':
        second = value;
        break;
      case 'f':
        millisecond = value;
        break;
    }
    at += run;
  }
  // Text left over after the pattern is a mismatch too.
  if (pos != text.size()) Mismatch(text, pattern);
  try {
    return FromParts(year, month, day, hour, minute, second, millisecond);
  } catch (const ArgumentError&) {
    // Digits can fit the pattern and still name no date, such as 2023-02-30. Callers then get the
    // same FormatError as for any other mismatch.
    Mismatch(text, pattern);
  }
}

}  // namespace quillon
