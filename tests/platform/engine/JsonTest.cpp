/*
 * Pins down the JSON reader and writer through exact text: the wording and position of each parse
 * error, the number kinds that survive parsing, and the writer's output byte for byte. ErrorOf
 * turns a parse failure into a string so that a table can list them. Writer tests parse the result
 * again where the kind of a number or the equality of values matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/json/JsonError.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/json/JsonWriter.h"

namespace quillon::engine {
namespace {

// Only JsonError is caught; an exception of another type escapes and fails the test. Text that
// parses gives "no error", which matches no expected message.
std::string ErrorOf(std::string_view text, std::string_view file = "a.json") {
  try {
    ParseJson(text, file);
  } catch (const JsonError& error) {
    return error.Message();
  }
  return "no error";
}

TEST(JsonReader, MalformedTextNamesFileLineAndColumn) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Lines and columns count from 1. A bad number or escape is reported where it starts, so 1e400
  // is at column 2, while a misplaced character is reported at itself: the bracket after the last
  // comma of [1, 2,] is at column 7.
  const Case cases[] = {
      {"", "a.json:1:1: unexpected end of text"},
      {"{\"a\": 1,}", "a.json:1:9: expected a key in quotes"},
      {"[1, 2,]", "a.json:1:7: unexpected character"},
      {"{\n  \"a\": 1,\n  \"a\": 2\n}", "a.json:3:3: duplicate key \"a\""},
      {"{\"a\" 1}", "a.json:1:6: expected ':' after the key"},
      {"[01]", "a.json:1:3: a number may not start with 0"},
      {"[1.]", "a.json:1:4: expected a digit after '.'"},
      {"[1e400]", "a.json:1:2: number out of range"},
      {"\"\xC3\xA9\xC3\xA9\" x", "a.json:1:6: unexpected text after the value"},  // columns count characters
      {"\"tab\there\"", "a.json:1:5: control character in a string"},
      {"\"\\ud800\"", "a.json:1:2: unpaired surrogate"},
      {"\"\\udc00\\ud800\"", "a.json:1:2: unpaired surrogate"},
      {"\"\\x\"", "a.json:1:2: unknown escape"},
      {"\"\xC0\xAF\"", "a.json:1:2: invalid UTF-8"},      // overlong '/'
      {"\"\xED\xA0\x80\"", "a.json:1:2: invalid UTF-8"},  // encoded surrogate
      {"// note\n{}", "a.json:1:1: unexpected character"},
      {"NaN", "a.json:1:1: unexpected character"},
      {"{\"a\": tru}", "a.json:1:7: unexpected character"},
      {"\"open", "a.json:1:6: unterminated string"},
      {std::string(513, '['), "a.json:1:513: nested deeper than 512 levels"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
  // With an empty file name the prefix and its colon are dropped.
  EXPECT_EQ(ErrorOf("[", ""), "1:2: unexpected end of text");
}

TEST(JsonReader, KeepsOrderIntegersAndText) {
  // The text opens with a UTF-8 byte order mark, which the reader skips. The value of "big" is one
  // above the largest unsigned 64-bit integer, so it becomes a Number instead of failing.
  const JsonValue value = ParseJson(
      "\xEF\xBB\xBF{\"z\": 9223372036854775807, \"a\": -9223372036854775808, \"u\": 18446744073709551615,"
      " \"big\": 18446744073709551616, \"f\": 0.5, \"neg0\": -0, \"s\": \"\\u00e9\\ud83d\\ude00\\n\\/\","
      " \"deep\": [[[]]], \"t\": true, \"n\": null}");
  std::vector<std::string> keys;
  for (const auto& entry : value.AsObject()) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "u", "big", "f", "neg0", "s", "deep", "t", "n"}));
  EXPECT_EQ(value.Find("z")->AsInt64(), INT64_MAX);
  EXPECT_EQ(value.Find("a")->AsInt64(), INT64_MIN);
  EXPECT_EQ(value.Find("u")->AsUInt64(), UINT64_MAX);
  EXPECT_EQ(value.Find("big")->GetKind(), JsonValue::Kind::Number);
  // An integer cannot hold a negative zero, so -0 is kept as a Number, sign included.
  EXPECT_EQ(value.Find("neg0")->GetKind(), JsonValue::Kind::Number);
  EXPECT_TRUE(std::signbit(value.Find("neg0")->AsDouble()));
  // The surrogates d83d and de00 join into the single character U+1F600, four bytes in UTF-8.
  EXPECT_EQ(value.Find("s")->AsString(), "\xC3\xA9\xF0\x9F\x98\x80\n/");
  // Too small a number rounds to zero, whereas one too large, such as 1e400, is an error.
  EXPECT_EQ(ParseJson("[1e-400]").AsArray()[0].AsDouble(), 0.0);
  // Exactly 512 levels are accepted; the table of errors above holds the case of 513.
  EXPECT_EQ(ParseJson(std::string(512, '[') + std::string(512, ']')).Size(), 1u);
}

TEST(JsonWriter, RoundTripsCompactAndIndented) {
  // This must already be in the writer's own form, since it is compared byte for byte: control
  // characters escaped, other UTF-8 left raw, and 1.0 with its fraction.
  const std::string compact =
      "{\"name\":\"caf\xC3\xA9 \\\"q\\\"\\u0001\",\"i\":-3,\"u\":18446744073709551615,\"f\":1.0,\"g\":0.1,"
      "\"e\":1e+300,\"list\":[true,false,null,[],{}],\"o\":{\"k\":\"v\"}}";
  const JsonValue value = ParseJson(compact);
  EXPECT_EQ(WriteJson(value), compact);
  const std::string pretty = WriteJson(value, true);
  EXPECT_EQ(ParseJson(pretty), value);
  EXPECT_NE(pretty.find("\n    \"list\": [\n        true,"), std::string::npos) << pretty;
  EXPECT_NE(pretty.find("[],\n        {}\n    ]"), std::string::npos) << pretty;
}

TEST(JsonWriter, NumbersAreShortestAndKeepTheirKind) {
  JsonWriter writer;
  writer.BeginArray();
  // Shortest for a float, not for a double: widened first, it would print as 0.10000000149011612.
  writer.Number(0.1f);
  writer.Number(3.0f);
  writer.Number(1e21);
  writer.Number(std::nan(""));
  writer.Number(-std::numeric_limits<double>::infinity());
  writer.Int(7);
  writer.String("bad \xFF byte");
  writer.EndArray();
  EXPECT_EQ(writer.Text(), "[0.1,3.0,1e+21,null,null,7,\"bad \xEF\xBF\xBD byte\"]");
  // The ".0" written for 3.0f is what makes it read back as a Number and not an integer.
  EXPECT_EQ(ParseJson(writer.Text()).AsArray()[1].GetKind(), JsonValue::Kind::Number);
}

TEST(JsonWriter, RefusesTokensOutOfPlace) {
  JsonWriter writer;
  writer.BeginObject();
  EXPECT_THROW(writer.Int(1), InvalidOperationError);
  EXPECT_THROW(writer.EndArray(), InvalidOperationError);
  writer.Key("a");
  EXPECT_THROW(writer.Key("b"), InvalidOperationError);
  writer.Int(1);
  writer.EndObject();
  // Once the outermost object is closed the document is complete and takes no further value. The
  // refused calls left no trace in the text.
  EXPECT_THROW(writer.Int(2), InvalidOperationError);
  EXPECT_EQ(writer.Text(), "{\"a\":1}");
}

}  // namespace
}  // namespace quillon::engine
