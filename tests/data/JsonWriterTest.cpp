#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/json/JsonData.h"
#include "data/json/JsonParser.h"
#include "data/json/JsonWriter.h"
#include "data/reader/TextFile.h"

namespace quillon {
namespace {

// Named for this process: runs of the suite beside this one share the temporary folder.
std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("quillon-data-" + std::to_string(getpid()) + "-" + name);
}

TEST(JsonWriter, CompactAndPrettyForms) {
  Ref<JsonData> data = JsonData::LoadFromText(R"({"a": 1, "bb": [1, 2]})");
  EXPECT_EQ(data->ToJson(), R"({"a":1,"bb":[1,2]})");
  JsonWriter writer;
  writer.SetPrettyPrint(true);
  data->ToJson(writer);
  EXPECT_EQ(writer.ToString(), "\n{\n    \"a\" : 1,\n    \"bb\" : [\n        1,\n        2\n    ]\n}");
}

TEST(JsonWriter, KeysOfEveryKind) {
  auto object = MakeRef<JsonData>();
  object->Set(int32_t{1}, "x");
  object->Set(true, 2);
  object->Set(uint64_t{18446744073709551615u}, 3);
  object->Set(2.5, 4);
  EXPECT_EQ(object->ToJson(), R"({1:"x",true:2,18446744073709551615:3,2.5:4})");
  EXPECT_EQ(JsonData::LoadFromText("{1:\"x\",true:2}")->ToJson(), R"({1:"x",true:2})");

  auto unsupported = MakeRef<JsonData>();
  unsupported->Set(1.5f, 1);
  try {
    unsupported->ToJson();
    FAIL();
  } catch (const JsonException& error) {
    EXPECT_EQ(error.Message(), "Unsupported property type: 1.5");
  }
}

TEST(JsonWriter, Numbers) {
  const std::pair<double, const char*> cases[] = {
      {2, "2.0"},
      {0.5, "0.5"},
      {1.23456789, "1.234568"},
      {0.0000001, "0.0"},
      {1e20, "100000000000000000000.0"},
      {-3.25, "-3.25"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(MakeRef<JsonData>(value)->ToJson(), text);
  EXPECT_EQ(MakeRef<JsonData>(2)->ToJson(), "2");
  EXPECT_EQ(MakeRef<JsonData>(INT64_MIN)->ToJson(), "-9223372036854775808");
  EXPECT_THROW(MakeRef<JsonData>(std::nan(""))->ToJson(), JsonException);
  EXPECT_THROW(MakeRef<JsonData>(HUGE_VAL)->ToJson(), JsonException);
}

TEST(JsonWriter, StringEscapes) {
  auto text = MakeRef<JsonData>(std::string("\xC3\xA9\t\"\\\x01\x7F\xF0\x9F\x98\x80", 11));
  text->SetString(std::string("\xC3\xA9\t\"\\\x01", 6) + std::string(1, '\0') + "\x7F\xF0\x9F\x98\x80");
  EXPECT_EQ(text->ToJson(), R"("\u00E9\t\"\\\u0001\u0000\u007F\uD83D\uDE00")");
  JsonWriter utf8;
  utf8.SetUseUTF8(true);
  text->ToJson(utf8);
  EXPECT_EQ(utf8.ToString(), "\"\xC3\xA9\\t\\\"\\\\\\u0001\\u0000\x7F\xF0\x9F\x98\x80\"");
  // What we write reads back the same.
  EXPECT_EQ(JsonData::LoadFromText("[" + utf8.ToString() + "]")->At(0)->GetString(), text->GetString());
  EXPECT_EQ(JsonData::LoadFromText("[" + text->ToJson() + "]")->At(0)->GetString(), text->GetString());
  auto nulls = JsonData::LoadFromText(R"({"a": null})");
  nulls->SetField("b");
  EXPECT_EQ(nulls->ToJson(), R"({"a":null,"b":null})");
}

TEST(JsonWriter, ValidationOfTheTokenOrder) {
  JsonWriter writer;
  writer.WriteObjectStart();
  EXPECT_THROW(writer.Write(1), JsonException);
  writer.WritePropertyName("a");
  EXPECT_THROW(writer.WritePropertyName("b"), JsonException);
  EXPECT_THROW(writer.WriteObjectEnd(), JsonException);
  writer.Write(1);
  EXPECT_THROW(writer.WriteArrayEnd(), JsonException);
  writer.WriteObjectEnd();
  try {
    writer.WriteObjectStart();
    FAIL();
  } catch (const JsonException& error) {
    EXPECT_EQ(error.Message(), "A complete JSON symbol has already been written");
  }
  EXPECT_EQ(writer.ToString(), R"({"a":1})");
}

TEST(JsonWriter, CyclesAndDeepTreesAreErrors) {
  auto cycle = MakeRef<JsonData>(JsonType::Array);
  cycle->Add(cycle);
  EXPECT_THROW(cycle->ToJson(), JsonException);
  cycle->Clear();  // breaks the cycle so the test does not leak
}

TEST(JsonWriter, SaveToFileWritesUtf8WithoutMarkAndReadsBack) {
  const auto path = TempPath("save.json");
  Ref<JsonData> data = JsonData::LoadFromText(R"({"name": "\u00e9t\u00e9", "n": [1, 2.5, true]})");
  JsonData::SaveToFile(path, data, true);
  const std::string text = ReadTextFile(path);
  EXPECT_EQ(text.substr(0, 2), "\n{");
  EXPECT_NE(text.find("\xC3\xA9t\xC3\xA9"), std::string::npos);
  EXPECT_EQ(JsonData::LoadFromFile(path)->ToJson(), data->ToJson());
  std::filesystem::remove(path);
}

TEST(JsonWriter, FilesWithByteOrderMarksAreDecoded) {
  const auto path = TempPath("utf16.json");
  {
    std::ofstream out(path, std::ios::binary);
    const char bytes[] = "\xFF\xFE{\0\"\0a\0\"\0:\0\xE9\0\"\0}\0";
    out.write(bytes, sizeof(bytes) - 1);
  }
  EXPECT_THROW(JsonData::LoadFromFile(path), LexException);  // the é is not a value: the text was decoded
  {
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBF{\"a\": \"\xC3\xA9\"}";
  }
  EXPECT_EQ(JsonData::LoadFromFile(path)->StringField("a", ""), "\xC3\xA9");
  std::filesystem::remove(path);
  EXPECT_THROW(JsonData::LoadFromFile(path), IOError);
}

}  // namespace
}  // namespace quillon
