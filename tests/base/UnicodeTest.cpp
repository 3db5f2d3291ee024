/*
 * Checks conversion between UTF-8 and UTF-16, counting in UTF-16 units and cutting UTF-8 text at
 * unit positions. The tables share one rule: ill-formed input is not rejected but turned into
 * U+FFFD, and the counts and cuts must agree with what the conversion yields.
 */
#include "base/Unicode.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(Unicode, CountsUtf16Units) {
  struct Case {
    const char* utf8;
    size_t units;
  };
  for (const Case& c : {
           Case{"", 0},
           Case{"abc", 3},
           Case{"\u00e9", 1},        // é, two bytes
           Case{"\u4e2d\u6587", 2},  // two CJK characters, three bytes each
           Case{"\U0001F600", 2},    // emoji: a surrogate pair
           Case{"a\U0001F600b", 4},
           Case{"\U0001F44D\U0001F3FD", 4},  // emoji with a skin-tone modifier
           Case{"\xFF", 1},                  // ill-formed bytes count as one U+FFFD each run
           Case{"\xE4\xB8", 1},
       }) {
    EXPECT_EQ(Utf16Length(c.utf8), c.units) << c.utf8;
  }
}

TEST(Unicode, ConvertsBothWays) {
  const std::string text = "a\u00e9\u4e2d\U0001F600z";
  const std::u16string wide = ToUtf16(text);
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, added to 0xD800 give D83D, and its
  // lower ten, 0x200, added to 0xDC00 give DE00.
  EXPECT_EQ(wide, u"a\u00e9\u4e2d\xD83D\xDE00z");
  EXPECT_EQ(ToUtf8(wide), text);
  EXPECT_TRUE(IsValidUtf8(text));
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_EQ(ToUtf16("\U0010FFFF"), u"\xDBFF\xDFFF");
}

TEST(Unicode, IllFormedUtf8BecomesOneReplacementPerMaximalRun) {
  struct Case {
    const char* utf8;
    std::u16string utf16;
  };
  // Bytes that form a valid start of a sequence share one replacement, so F0 9F 98 gives one. E0
  // cannot be followed by 80, so each of those three bytes gets its own. The E4 B8 literal is
  // split because a hex escape would otherwise take the following letter a as another digit.
  for (const Case& c : {
           Case{"\x80", u"\uFFFD"},
           Case{"\xF5", u"\uFFFD"},
           Case{"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/'
           Case{"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},            // overlong
           Case{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
           Case{"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
           Case{"\xF0\x9F\x98", u"\uFFFD"},                        // a cut-off emoji
           Case{"\xE4\xB8"
                "a",
                u"\uFFFDa"},  // resynchronises on the next byte
           Case{"a\xF0\x9F\x98\x80\x80", u"a\xD83D\xDE00\uFFFD"},
       }) {
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_FALSE(IsValidUtf8(c.utf8)) << c.utf8;
  }
}

TEST(Unicode, UnpairedSurrogatesBecomeReplacements) {
  EXPECT_EQ(ToUtf8(std::u16string(u"\xD83D")), "\uFFFD");
  EXPECT_EQ(ToUtf8(std::u16string(u"\xDE00"
                                  "a")),
            "\uFFFDa");
  // The first high surrogate is followed by another high one, so it is replaced alone, and the
  // second still pairs with DE00.
  EXPECT_EQ(ToUtf8(std::u16string(u"\xD83D\xD83D\xDE00")), "\uFFFD\U0001F600");
  EXPECT_EQ(ToUtf8(std::u16string(u"\xDE00\xD83D")), "\uFFFD\uFFFD");
}

TEST(Unicode, SubstringsCutByUtf16Units) {
  struct Case {
    const char* utf8;
    size_t start;
    size_t count;
    const char* expected;
  };
  const char* text = "a\U0001F600b";  // units: a, high, low, b
  // A cut through a pair leaves half a character, which becomes U+FFFD. A start beyond the four
  // units gives empty text instead of the exception std::string::substr would throw, and a count
  // that is too large stops at the end.
  for (const Case& c : {
           Case{text, 0, 1, "a"},
           Case{text, 1, 2, "\U0001F600"},
           Case{text, 1, 1, "\uFFFD"},   // keeps only the high half
           Case{text, 2, 2, "\uFFFDb"},  // keeps only the low half
           Case{text, 0, std::string::npos, text},
           Case{text, 3, 100, "b"},
           Case{text, 4, 1, ""},
           Case{text, 10, 2, ""},
           Case{text, 0, 0, ""},
           Case{"\u4e2d\u6587\u5b57", 1, 1, "\u6587"},
           Case{"x\xFFy", 1, 2, "\uFFFDy"},
       }) {
    EXPECT_EQ(Utf16Substring(c.utf8, c.start, c.count), c.expected)
        << c.utf8 << " from " << c.start << " count " << c.count;
  }
}

}  // namespace
}  // namespace quillon
