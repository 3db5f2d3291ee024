/*
 * Fixes the exact text produced by ToText and Format, along with the ASCII helpers for case,
 * trimming, splitting and wildcards. ToText covers single values, and Format places them in
 * numbered items with optional alignment and number formats; both reach the AppendText overload of
 * sample::Point. Floating-point results are checked against literal spellings and by reading them
 * back, and bad patterns or unsuitable formats must throw FormatError.
 */
#include "base/Text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "base/Error.h"

namespace quillon {
namespace sample {

struct Point {
  int x;
  int y;
};

// Found by argument-dependent lookup, as any folder's overload for its own type would be.
void AppendText(std::string& out, const Point& point) { out += Format("({0}, {1})", point.x, point.y); }

}  // namespace sample

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ToText, SpellsValuesTheSameEverywhere) {
  EXPECT_EQ(ToText(true), "True");
  EXPECT_EQ(ToText(false), "False");
  EXPECT_EQ(ToText(0), "0");
  EXPECT_EQ(ToText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(ToText(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(ToText(int8_t{-5}), "-5");  // a number, not a character
  EXPECT_EQ(ToText('a'), "a");
  EXPECT_EQ(ToText("literal"), "literal");
  EXPECT_EQ(ToText(std::string("string")), "string");
  EXPECT_EQ(ToText(sample::Point{1, -2}), "(1, -2)");
}

// A value is written with the fewest digits that read back to it in its own precision. Negative
// zero keeps its sign, and exponents have at least two digits.
TEST(ToText, FloatsAreShortestAndKeepTheirPrecision) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c : {Case{0.1, "0.1"}, Case{-0.0, "-0"}, Case{1e21, "1e+21"}, Case{123.456, "123.456"},
                        Case{1e-7, "1e-07"}, Case{5e-324, "5e-324"}, Case{100, "100"},
                        Case{std::nan(""), "NaN"}, Case{kInf, "Infinity"}, Case{-kInf, "-Infinity"}}) {
    EXPECT_EQ(ToText(c.value), c.text);
  }
  // The argument must stay a float on its way to the text; the widened case at the end shows what
  // a conversion to double would print.
  EXPECT_EQ(ToText(0.1f), "0.1");
  EXPECT_EQ(ToText(1e21f), "1e+21");
  EXPECT_EQ(ToText(std::numeric_limits<float>::max()), "3.4028235e+38");
  EXPECT_EQ(ToText(-std::numeric_limits<float>::infinity()), "-Infinity");
  // The same float widened to double shows the digits that single precision hides.
  EXPECT_EQ(ToText(static_cast<double>(0.1f)), "0.10000000149011612");
}

// Random bit patterns spread the values over the whole range of exponents, subnormals included,
// where uniformly drawn numbers would cluster at large magnitudes.
TEST(ToText, FloatsReadBackExactly) {
  std::mt19937_64 random(12345);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    double d;
    float f;
    std::memcpy(&d, &bits, sizeof d);
    const auto low = static_cast<uint32_t>(bits);
    std::memcpy(&f, &low, sizeof f);
    // NaN never equals itself and would fail the comparison below. The whole round is skipped if
    // either value is not finite.
    if (!std::isfinite(d) || !std::isfinite(f)) continue;

    const std::string dText = ToText(d);
    const std::string fText = ToText(f);
    double dBack = 0;
    float fBack = 0;
    // from_chars ignores the locale and rounds to the nearest value, so a mismatch points to the
    // text and not to the reading.
    std::from_chars(dText.data(), dText.data() + dText.size(), dBack);
    std::from_chars(fText.data(), fText.data() + fText.size(), fBack);
    ASSERT_EQ(dBack, d) << dText;
    ASSERT_EQ(fBack, f) << fText;
  }
}

TEST(Format, FillsItemsAndEscapes) {
  EXPECT_EQ(Format("no items"), "no items");
  EXPECT_EQ(Format("{0} and {1}", 1, "two"), "1 and two");
  EXPECT_EQ(Format("{1}{0}{1}", 'a', 'b'), "bab");
  // The first two braces make a literal "{", then {0} is the item, and the last two make a literal
  // "}".
  EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
  EXPECT_EQ(Format("}}{{"), "}{");
  EXPECT_EQ(Format("{0} {1} {2} {3}", true, 0.1f, std::string("s"), std::string_view("v")), "True 0.1 s v");
  EXPECT_EQ(Format("at {0}", sample::Point{3, 4}), "at (3, 4)");
  // A null C string is written as empty text.
  EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "");
}

TEST(Format, AlignsInUtf16Units) {
  // A positive width pads on the left and a negative one on the right: 42 in a width of 5 gets
  // three spaces.
  EXPECT_EQ(Format("[{0,5}|{0,-5}]", 42), "[   42|42   ]");
  // The width is a minimum, so longer text is not cut.
  EXPECT_EQ(Format("[{0,3}]", "longer"), "[longer]");
  EXPECT_EQ(Format("[{0,3}]", "\u00e9"), "[  \u00e9]");          // two bytes, one unit
  EXPECT_EQ(Format("[{0,-3}]", "\U0001F600"), "[\U0001F600 ]");  // four bytes, two units
  // The number format is applied first: "3.14" has four characters and then gets four spaces.
  EXPECT_EQ(Format("[{0,8:F2}]", 3.14159), "[    3.14]");
}

TEST(Format, NumberFormats) {
  EXPECT_EQ(Format("{0:F2}", 3.14159), "3.14");
  EXPECT_EQ(Format("{0:F2}", 1.005), "1.00");  // 1.005 is really 1.00499999999999989...
  // Without a precision, F uses two decimals.
  EXPECT_EQ(Format("{0:F}", 2.0), "2.00");
  EXPECT_EQ(Format("{0:F0}", 1234.7), "1235");
  EXPECT_EQ(Format("{0:F1}", 0.1f), "0.1");
  EXPECT_EQ(Format("{0:F2}", 7), "7.00");
  EXPECT_EQ(Format("{0:F2}", -kInf), "-Infinity");
  EXPECT_EQ(Format("{0:F2}", std::nan("")), "NaN");
  EXPECT_EQ(Format("{0:D3}", 7), "007");
  // The precision counts digits only, so the sign comes on top of the three.
  EXPECT_EQ(Format("{0:D3}", -7), "-007");
  EXPECT_EQ(Format("{0:d2}", 12345), "12345");
  // The magnitude of this value, 2^63, does not fit int64_t, so negating it in the same type would
  // overflow.
  EXPECT_EQ(Format("{0:D}", std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(Format("{0:X}", 255), "FF");
  EXPECT_EQ(Format("{0:x4}", 255), "00ff");
  // The precision is a minimum number of digits; all four are kept.
  EXPECT_EQ(Format("{0:X2}", 0xABCDu), "ABCD");
  // Negative values show their two's complement in the argument's own width.
  EXPECT_EQ(Format("{0:X}", -1), "FFFFFFFF");
  EXPECT_EQ(Format("{0:X}", int8_t{-1}), "FF");
  EXPECT_EQ(Format("{0:X}", std::numeric_limits<int64_t>::min()), "8000000000000000");
  EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
  EXPECT_EQ(Format("{0:N}", 999), "999.00");
  EXPECT_EQ(Format("{0:N2}", -1234567.891), "-1,234,567.89");
  // Tests the same magnitude again, now with group separators.
  EXPECT_EQ(Format("{0:N0}", std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
  EXPECT_EQ(Format("{0:N1}", 1234.25f), "1,234.2");  // an exact tie goes to the even digit
  EXPECT_EQ(Format("{0:F1}", 123.45f), "123.4");     // the float is really 123.44999694...
  EXPECT_EQ(Format("{0:G}", 0.5), "0.5");
}

TEST(Format, MalformedPatternsThrow) {
  // As a constexpr array, this also shows that a FormatPattern can be built from malformed text at
  // compile time; the error comes when Format uses it.
  static constexpr FormatPattern kBadPatterns[] = {
      "{",       "}",      "a } b", "{0",      "{x}",         "{}",    "{ 0}",     "{0 }",
      "{0,}",    "{0,-}",  "{0,x}", "{0:F2",   "{0:{}}",      "{0:Q}", "{0:F100}", "{0:Fx}",
      "{0:F-1}", "{0:G2}", "{2}",   "{99999}", "{0,9999999}", "{-1}",
  };
  for (const FormatPattern& pattern : kBadPatterns) {
    // Two arguments are supplied, so "{2}" is the first index out of range, while the patterns
    // using item 0 fail for their syntax or format alone.
    EXPECT_THROW(Format(pattern, 1, 2), FormatError) << pattern.Text();
  }
}

// D and X accept integers only, and F accepts numbers only. A bool does not count as a number
// here, and neither does a type with its own AppendText.
TEST(Format, FormatsThatDoNotSuitTheArgumentThrow) {
  EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
  EXPECT_THROW(Format("{0:X}", 1.5f), FormatError);
  EXPECT_THROW(Format("{0:F2}", "text"), FormatError);
  EXPECT_THROW(Format("{0:F2}", true), FormatError);
  EXPECT_THROW(Format("{0:F2}", sample::Point{1, 2}), FormatError);
  // The exception is caught by hand because its message is checked too. Indexes count from 0, so
  // "argument 3 of 1" means index 3 with one argument given.
  try {
    Format("{3}", 1);
    FAIL() << "expected a FormatError";
  } catch (const FormatError& error) {
    EXPECT_NE(std::string(error.what()).find("argument 3 of 1"), std::string::npos) << error.what();
  }
}

TEST(AsciiText, CaseTrimAndSplit) {
  EXPECT_TRUE(EqualsIgnoreCase("Hello", "hELLO"));
  EXPECT_TRUE(EqualsIgnoreCase("", ""));
  EXPECT_FALSE(EqualsIgnoreCase("Hello", "Hell"));
  EXPECT_FALSE(EqualsIgnoreCase("\u00c4", "\u00e4"));  // only ASCII folds
  // The two characters differ only in bit 0x20, as an upper and lower case letter do, so folding
  // that bit without checking the letter range would wrongly match them.
  EXPECT_FALSE(EqualsIgnoreCase("@", "`"));            // neighbours of the letter ranges
  // The bytes of the non-ASCII letter pass through unchanged.
  EXPECT_EQ(ToLowerAscii("\u00c4bC-Z"), "\u00c4bc-z");
  EXPECT_EQ(ToUpperAscii("\u00e4bc-z"), "\u00e4BC-Z");
  EXPECT_EQ(Trim(" \t a b \r\n\v\f"), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("x"), "x");

  using Parts = std::vector<std::string_view>;
  EXPECT_EQ(Split("a,,b", ','), (Parts{"a", "", "b"}));
  // Every separator adds one part, so text with none gives exactly one, even when it is empty.
  EXPECT_EQ(Split("", ','), (Parts{""}));
  EXPECT_EQ(Split(",", ','), (Parts{"", ""}));
  EXPECT_EQ(Split("abc", ','), (Parts{"abc"}));
}

TEST(AsciiText, WildcardsMatchTheWholeText) {
  struct Case {
    std::string_view text, pattern;
    bool matches;
  };
  // In "abcbd" against "a*bd", the first "b" is followed by "c", so the star has to be extended to
  // take "bc" before "bd" fits. "*.*" needs a real dot, and an empty pattern does not match "x".
  for (const Case& c : {Case{"notes.txt", "*.txt", true}, Case{"notes.txt.bak", "*.txt", false},
                        Case{"a.b.txt", "*.*.txt", true}, Case{"abcbd", "a*bd", true},
                        Case{"abc", "a?c", true}, Case{"ac", "a?c", false}, Case{"", "*", true},
                        Case{"", "?", false}, Case{"name", "*.*", false}, Case{"x", "", false}}) {
    EXPECT_EQ(MatchesWildcard(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
  }
}

}  // namespace
}  // namespace quillon
