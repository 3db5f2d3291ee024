#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "data/json/JsonData.h"
#include "data/json/JsonFields.h"
#include "data/json/JsonParser.h"

namespace quillon {
namespace {

std::string ErrorOf(std::string_view text, JsonSyntax syntax = JsonSyntax::Relaxed) {
  try {
    JsonParser(std::string(text), syntax).Parse();
  } catch (const Error& error) {
    return error.Message();
  }
  return "no error";
}

TEST(JsonReader, ReadsRelaxedObjectsWithQuotesTrailingCommasAndKeyKinds) {
  Ref<JsonData> data = JsonData::LoadFromText("{'a': 1, \"b\": [1, 2,],}");
  EXPECT_EQ(data->IntField("a", 0), 1);
  ASSERT_EQ(data->At("b")->Count(), 2u);

  Ref<JsonData> keys = JsonData::LoadFromText("{1: true, true: 2, '1': 3}");
  ASSERT_EQ(keys->Count(), 3u);
  EXPECT_EQ(keys->Fields().At(0).key, JsonKey(1));
  EXPECT_EQ(keys->Fields().At(1).key, JsonKey(true));
  EXPECT_EQ(keys->Fields().At(2).key, JsonKey("1"));
  EXPECT_TRUE(keys->GetField(1)->GetBoolean());
  EXPECT_EQ(keys->GetField("1")->GetInt(), 3);
}

TEST(JsonReader, NumbersKeepTheirKind) {
  Ref<JsonData> array = JsonData::LoadFromText(
      "[1.0, 1.25, -0x10, 1e3, 007, 4294967297, -2147483648, 9223372036854775807, -9223372036854775808,"
      " 18446744073709551616, 12345678901.5, 1e+2, 0xFFFFFFFF]");
  struct Expected {
    JsonType type;
    double value;
  };
  const Expected expected[] = {
      {JsonType::Int, 1},
      {JsonType::Double, 1.25},
      {JsonType::Int, -16},
      {JsonType::Double, 1000},
      {JsonType::Int, 7},
      {JsonType::Long, 4294967297.0},
      {JsonType::Int, -2147483648.0},
      {JsonType::Long, 9223372036854775807.0},
      {JsonType::Long, -9223372036854775808.0},
      {JsonType::Double, 18446744073709551616.0},
      {JsonType::Double, 12345678901.5},
      {JsonType::Double, 100},
      {JsonType::Int, -1},  // hexadecimal keeps its 32-bit pattern
  };
  ASSERT_EQ(array->Count(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Ref<JsonData>& element = array->At(static_cast<int32_t>(i));
    EXPECT_EQ(element->GetJsonType(), expected[i].type) << i;
    EXPECT_EQ(element->AsDouble(), expected[i].value) << i;
  }
  EXPECT_EQ(array->At(7)->GetLong(), INT64_MAX);
  EXPECT_EQ(array->At(8)->GetLong(), INT64_MIN);
}

// Each number text reads as the double nearest to it, as strtod gives it, in both syntaxes and on both of the
// reader's roads: a hexadecimal integer first sends the relaxed text down the token road.
TEST(JsonReader, NumbersReadAsTheNearestDouble) {
  const char* const texts[] = {"0.3",
                               "0.1",
                               "2.675",
                               "5e-324",
                               "3e-324",
                               "2.4703282292062328e-324",
                               "4.9406564584124654e-324",
                               "2.2250738585072011e-308",
                               "2.2250738585072014e-308",
                               "1.7976931348623157e308",
                               "1e23",
                               "8.589973e9",
                               "9007199254740993.5",
                               "1.00000000000000011102230246251565404236316680908203125",
                               "1.00000000000000011102230246251565404236316680908203126",
                               "3.14159265358979323846264338327950288",
                               "123456789012345678901234567890e-10",
                               "0.000001",
                               "7.2057594037927933e16",
                               "100e-2",
                               "1E+2",
                               "6.631236846766476e-316",
                               "0.0000000000000000000000000000000000000001e40",
                               "45035996.273704985",
                               "18446744073709551616",
                               "1e-7"};
  std::string list;
  for (const char* text : texts) list += std::string(list.empty() ? "" : ", ") + text + ", -" + text;
  for (const std::string& document : {"[" + list + "]", "[0x1, " + list + "]"}) {
    for (const JsonSyntax syntax : {JsonSyntax::Relaxed, JsonSyntax::Strict}) {
      if (syntax == JsonSyntax::Strict && document.find("0x") != std::string::npos) continue;
      const Ref<JsonData> array = JsonParser(document, syntax).Parse();
      const int32_t offset = document.find("0x") != std::string::npos ? 1 : 0;
      ASSERT_EQ(array->Count(), std::size(texts) * 2 + static_cast<size_t>(offset));
      for (size_t i = 0; i < std::size(texts); ++i) {
        const double expected = std::strtod(texts[i], nullptr);
        const Ref<JsonData>& positive = array->At(offset + static_cast<int32_t>(2 * i));
        const Ref<JsonData>& negative = array->At(offset + static_cast<int32_t>(2 * i + 1));
        EXPECT_EQ(positive->GetJsonType(), JsonType::Double) << texts[i];
        EXPECT_EQ(positive->GetInnerDouble(), expected) << texts[i];
        EXPECT_EQ(negative->GetInnerDouble(), -expected) << texts[i];
      }
    }
  }

  // Beyond the doubles: the relaxed text reads infinity or zero, the standard one refuses it by name.
  const Ref<JsonData> extremes = JsonData::LoadFromText("[1e400, -1e400, 1e-400, 0.1e99999999999]");
  EXPECT_EQ(extremes->At(0)->GetDouble(), HUGE_VAL);
  EXPECT_EQ(extremes->At(1)->GetDouble(), -HUGE_VAL);
  EXPECT_EQ(extremes->At(2)->GetDouble(), 0.0);
  EXPECT_EQ(extremes->At(3)->GetDouble(), HUGE_VAL);
  EXPECT_EQ(ErrorOf("[1e400]", JsonSyntax::Strict), "number out of range: 1e400, file , line 1, column 7");
  EXPECT_EQ(ErrorOf("[2e-324]", JsonSyntax::Strict), "number out of range: 2e-324, file , line 1, column 8");
}

TEST(JsonReader, StringEscapes) {
  Ref<JsonData> data = JsonData::LoadFromText(
      R"(["\x41", "\u0041", "\u00e9", "\ud83d\ude00", "\u12", "\q\/\\", "line
break"])");
  EXPECT_EQ(data->At(0)->GetString(), "A");
  EXPECT_EQ(data->At(1)->GetString(), "A");
  EXPECT_EQ(data->At(2)->GetString(), "\xC3\xA9");
  EXPECT_EQ(data->At(3)->GetString(), "\xF0\x9F\x98\x80");
  EXPECT_EQ(data->At(4)->GetString(), "u12");  // not four digits: "u" stands for itself
  EXPECT_EQ(data->At(5)->GetString(), "q/\\");
  EXPECT_EQ(data->At(6)->GetString(), "line\nbreak");
}

// A tree as text that shows every kind: keys with their kinds, numbers with theirs, doubles exactly.
std::string Describe(const JsonData* value) {
  if (value == nullptr) return "null";
  switch (value->GetJsonType()) {
    case JsonType::Array: {
      std::string out = "[";
      for (const JsonSlot& element : value->GetInnerArray()->items) out += Describe(element.Get()) + ",";
      return out + "]";
    }
    case JsonType::Object: {
      std::string out = "{";
      for (const JsonField& field : *value->GetInnerDict()) {
        out += ToText(static_cast<int>(field.key.GetKind())) + ":" + field.key.ToString() + "=" +
               Describe(field.value.Get()) + ",";
      }
      return out + "}";
    }
    case JsonType::String:
      return "'" + std::string(value->GetString()) + "'";
    default:
      return ToText(static_cast<int>(value->GetJsonType())) + ":" + value->ToString();
  }
}

// The reader reads most texts on its direct road and the rest on its token road; each text below is read by
// both, which give the same tree or refuse it with the same message.
TEST(JsonReader, BothRoadsReadTheSameTree) {
  using namespace std::string_literals;
  const std::string texts[] = {R"(["\u00e9\ud83d\ude00\/\\\"\b\f\n\r\t", 'it\'s', "\q", "tab	here"])",
                               R"({"a": 1, "b": {"a": 2, "a": 3}, "a": 4, 'c': [true, false, null,],})",
                               "\\ remark\n{1: 'one', -2: 2, true: 3, 4294967296: 4}",
                               "[1.0, 1., 0.000, 1.5, -0, -0.0, 1e2, 1e, 1.e3, 5L, 2147483648, -2147483649, "
                               "99999999999999999999, 0.1e-3]",
                               "[\b1\r\n,\t2 \\ remark\n]",
                               R"({"deep": [[[[{"x": [[]]}]]]]})",
                               R"(["\ud800x", "\udc00"])",
                               "[0x10, 1]",
                               "[\"a",
                               "[1 2]",
                               "{\"a\" 1}",
                               "[nul]",
                               "[1e400, 1e-400]",
                               "[\"\\u12\"]",
                               "{\"a\": 1,,}",
                               "{\"k\": \"v\"} tail",
                               "[1]\0["s,
                               "[truex]",
                               "[-]",
                               "{'a':1}",
                               "[1,]",
                               "[07]",
                               "\"\\u0041\"",
                               "-0.5e-2",
                               "[.5]",
                               "[1.5.2]",
                               "{\"a\":1}\0"s};
  for (const JsonSyntax syntax : {JsonSyntax::Relaxed, JsonSyntax::Strict}) {
    for (const std::string& text : texts) {
      std::string direct;
      std::string tokens;
      try {
        direct = Describe(JsonParser::ParseText(text, syntax).Get());
      } catch (const Error& error) {
        direct = error.Message();
      }
      try {
        tokens = Describe(JsonParser::ParseTokens(text, syntax).Get());
      } catch (const Error& error) {
        tokens = error.Message();
      }
      EXPECT_EQ(direct, tokens) << text;
    }
  }
}

TEST(JsonReader, NullsDuplicatesCommentsAndTrailingText) {
  Ref<JsonData> data =
      JsonData::LoadFromText("\\ a remark\n{\"a\": 1, \"n\": null, \"a\": 2, \"b\": 3} trailing");
  ASSERT_EQ(data->Count(), 3u);
  EXPECT_EQ(data->Fields().At(0).key, JsonKey("a"));
  EXPECT_EQ(data->IntField("a", 0), 2);
  EXPECT_FALSE(data->GetField("n", MakeRef<JsonData>()));  // a stored null, not the fallback
  EXPECT_TRUE(JsonData::LoadFromText("{}")->IsObject());
  EXPECT_TRUE(JsonData::LoadFromText("[]")->IsArray());
}

TEST(JsonReader, ErrorsNameTokenAndPosition) {
  const std::pair<const char*, const char*> cases[] = {
      {"{1.5: 0}", "object: object key expected, but Double was given. file , line 1, column 5"},
      {"42", "Invalid token: Int. file , line 1, column 3"},
      {"", "Invalid token: None. file , line 1, column 1"},
      {"{\"a\": nil}", "Invalid token Identifier. file , line 1, column 10"},
      {"[1", "array: token Comma was expected, but None was given. file , line 1, column 3"},
      {"{\"a\" 1}", "object: token Colon was expected, but Int was given. file , line 1, column 7"},
      {"{\"a\": 1 \"b\"}",
       "object: token DictEnd was expected, but String was given. file , line 1, column 11"},
      {"[,1]", "Invalid token Comma. file , line 1, column 2"},
      {"\n//x\n{}", "unsupported token: /, file , line 2, column 1"},
      {"[\"abc", "string is not complete., file , line 1, column 6"},
      {"[\"\\xZ1\"]", "Invalid string, file , line 1, column 6"},
      {"[-x]", "a sign must be followed by a digit, file , line 1, column 3"},
      {"[\xC3\xA9]", "unsupported token: \xC3\xA9, file , line 1, column 2"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(ErrorOf(text), message) << text;
}

TEST(JsonReader, DeepNestingIsAnErrorNotACrash) {
  EXPECT_NO_THROW(JsonData::LoadFromText(std::string(512, '[') + std::string(512, ']')));
  const std::string tooDeep = ErrorOf(std::string(100000, '['));
  EXPECT_NE(tooDeep.find("nesting is deeper than 512 levels"), std::string::npos) << tooDeep;
}

TEST(JsonReader, StrictSyntaxAcceptsOnlyStandardJson) {
  Ref<JsonData> value =
      JsonParser(R"({"a": [0.5, -0, 1E2, 1.0, 9007199254740993], "b": "\u00e9"})", JsonSyntax::Strict)
          .Parse();
  const Ref<JsonData>& array = value->At("a");
  EXPECT_EQ(array->At(0)->GetDouble(), 0.5);
  EXPECT_EQ(array->At(1)->GetInt(), 0);
  EXPECT_EQ(array->At(2)->GetDouble(), 100);
  EXPECT_EQ(array->At(3)->GetDouble(), 1.0);
  EXPECT_EQ(array->At(4)->GetLong(), 9007199254740993);
  EXPECT_FALSE(JsonParser(" null ", JsonSyntax::Strict).Parse());

  for (const char* bad : {"{'a': 1}", "[1,]", "{\"a\": 1,}", "{1: 2}", "[007]", "[0x10]", "[1.]", "\\c\n[]",
                          "[\"\\q\"]", "[\"a\tb\"]", "[] x", "[-]", "[nil]", "[.5]"}) {
    EXPECT_NE(ErrorOf(bad, JsonSyntax::Strict), "no error") << bad;
  }
}

}  // namespace
}  // namespace quillon
