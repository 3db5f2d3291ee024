#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/json/JsonWriter.h"
#include "data/luadata/JsonLuaSupport.h"
#include "data/luadata/LuaDataDumper.h"
#include "data/luadata/ObjectCompare.h"
#include "data/luadata/TableToDic.h"
#include "data/reader/BaseLexer.h"
#include "data/reader/TextFile.h"

namespace quillon {
namespace {

// Named for this process: runs of the suite beside this one share the temporary folder.
std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("quillon-lua-" + std::to_string(getpid()) + "-" + name);
}

// Loads a written file in the real Lua interpreter, with the globals the files expect, and prints what it
// holds in a fixed order.
std::string RunLua(const std::filesystem::path& file, const std::string& expression) {
  const auto script = TempPath("load.lua");
  std::ofstream(script) << R"(
local function show(v)
  if type(v) ~= "table" then return type(v) == "string" and string.format("%q", v) or tostring(v) end
  local keys = {}
  for k in pairs(v) do keys[#keys + 1] = k end
  table.sort(keys, function(a, b)
    if type(a) ~= type(b) then return type(a) < type(b) end
    return a < b
  end)
  local parts = {}
  for _, k in ipairs(keys) do parts[#parts + 1] = "[" .. show(k) .. "]=" .. show(v[k]) end
  return "{" .. table.concat(parts, ",") .. "}"
end
local env = {_array = function(t) return t end, _dict = function(t) return t end, module = function() end}
local chunk = assert(loadfile(arg[1], "t", env))
local result = chunk("name")
io.write(show()" + expression + R"())
)";
  std::string output;
  FILE* pipe = popen(("lua5.3 " + script.string() + " " + file.string() + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return "lua5.3 did not start";
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  std::filesystem::remove(script);
  return output;
}

Ref<JsonData> Sample() {
  return JsonData::LoadFromText(
      R"({"b": 1, "a": [true, "x"], "end": 2, "n\u00e4me": 3, "9x": 4, 7: 5, true: 6,
    "text": "tab\t nl\n quote\" bs\\ nul\u0000 nul-digit\u00001 bell\u0007 ff\f", "half": 0.5,
    "big": 12345678901234, "neg": -4.0, "empty": {}, "none": []})");
}

TEST(LuaDataWriter, ModuleFormExactText) {
  LuaDataDumper dumper;
  const auto five = MakeRef<JsonData>(5);
  dumper.DumpModule(five.Get());
  EXPECT_EQ(dumper.ToString(), "\nlocal _a = _array\nlocal _d = _dict\n\nreturn 5");
  Ref<JsonData> nested = JsonData::LoadFromText(R"({"b": 1, "a": [true]})");
  EXPECT_EQ(LuaDataDumper::JsonToLua(nested.Get()), "_d{\n\ta = _a{\n\t\ttrue,\n\t},\n\tb = 1,\n}");
  EXPECT_EQ(LuaDataDumper::JsonToLua(JsonData::LoadFromText("[{}, []]").Get()), "_a{\n\t_d{},\n\t_a{},\n}");
}

TEST(LuaDataWriter, KeysNumbersAndStrings) {
  Ref<JsonData> data = Sample();
  const std::string text = LuaDataDumper::JsonToLua(data.Get());
  for (const char* expected :
       {"\n\t[true] = 6,", "\n\t[7] = 5,", "\n\ta = _a{", "\n\t[\"end\"] = 2,", "\n\t[\"n\xC3\xA4me\"] = 3,",
        "\n\t[\"9x\"] = 4,", "\n\thalf = 0.5,", "\n\tbig = 12345678901234,", "\n\tneg = -4,",
        R"(tab\t nl\n quote\" bs\\ nul\0 nul-digit\0001 bell\a ff)"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  // Booleans, then numbers, then strings; the order stays in the value.
  EXPECT_EQ(data->Fields().At(0).key, JsonKey(true));
  EXPECT_EQ(data->Fields().At(1).key, JsonKey(7));
  EXPECT_EQ(data->Fields().At(2).key, JsonKey("9x"));

  const std::pair<double, const char*> doubles[] = {
      {0.1 + 0.2, "0.3"}, {1e-7, "0"}, {2.5, "2.5"}, {-4.0, "-4"}, {1.5e20, "150000000000000000000"},
      {-0.0, "0"}};
  for (const auto& [value, expected] : doubles) {
    const auto number = MakeRef<JsonData>(value);
    EXPECT_EQ(LuaDataDumper::JsonToLua(number.Get()), expected);
  }
  auto bad = MakeRef<JsonData>();
  bad->Set(1.5f, 1);
  EXPECT_THROW(LuaDataDumper::JsonToLua(bad.Get()), JsonException);
  EXPECT_THROW(LuaDataDumper::JsonToLua(MakeRef<JsonData>(std::nan("")).Get()), JsonException);
}

TEST(LuaDataWriter, SortingIsOptionalAndStable) {
  Ref<JsonData> data = JsonData::LoadFromText(R"({"b": 1, "B": 2, "a": 3, "c": 4, 2: 0, 10: 0})");
  data->Set(1.5, 0);
  LuaDataDumper unsorted;
  unsorted.sortKeys = false;
  unsorted.Dump(data.Get(), 0);
  EXPECT_EQ(data->Fields().At(0).key, JsonKey("b"));
  LuaDataDumper sorted;
  sorted.Dump(data.Get(), 0);
  EXPECT_EQ(data->Keys(), (std::vector<JsonKey>{1.5, 2, 10, "a", "b", "B", "c"}));
}

TEST(LuaDataWriter, DepthLimit) {
  std::string deep;
  for (int i = 0; i < 99; ++i) deep += "{\"k\":";
  deep += "{}";
  for (int i = 0; i < 99; ++i) deep += "}";
  const std::string text = LuaDataDumper::JsonToLua(JsonData::LoadFromText(deep).Get());
  EXPECT_NE(text.find("k = _d{}"), std::string::npos);
  const std::string deeper = "{\"k\":" + deep + "}";
  EXPECT_THROW(LuaDataDumper::JsonToLua(JsonData::LoadFromText(deeper).Get()), JsonException);
}

TEST(LuaDataWriter, RealLuaLoadsModulesAndSheets) {
  const auto module = TempPath("module.lua");
  JsonLuaSupport::SaveLuaFile(module, Sample(), false, "-- generated");
  EXPECT_EQ(RunLua(module, "result"),
            "{[true]=6,[7]=5,[\"9x\"]=4,[\"a\"]={[1]=true,[2]=\"x\"},[\"b\"]=1,[\"big\"]=12345678901234,["
            "\"empty\"]={},"
            "[\"end\"]=2,[\"half\"]=0.5,[\"neg\"]=-4,[\"none\"]={},[\"n\xC3\xA4me\"]=3,"
            "[\"text\"]=\"tab\\9 nl\\\n quote\\\" bs\\\\ nul\\0 nul-digit\\0001 bell\\7 ff\\12\"}");
  // And our reader gets back what Lua sees.
  Ref<JsonData> back = JsonLuaSupport::LoadLuaFile(module);
  EXPECT_EQ(back->StringField("text", ""), Sample()->StringField("text", ""));
  EXPECT_EQ(back->GetField(7)->GetInt(), 5);

  const auto sheet = TempPath("sheet.lua");
  JsonLuaSupport::ToLuaFile(JsonData::LoadFromText(R"({"x": 1, "2": "two"})"), sheet, true);
  EXPECT_EQ(RunLua(sheet, "{env.main_sheet, env.main_keys, env.main_length}"),
            "{[1]={[\"2\"]=\"two\",[\"x\"]=1},[2]={[1]=\"2\",[2]=\"x\"},[3]=2}");
  std::filesystem::remove(module);
  std::filesystem::remove(sheet);
}

TEST(LuaDataWriter, MultiSheetFiles) {
  const auto path = TempPath("sheets.lua");
  Ref<JsonData> root = JsonData::LoadFromText(R"({
    "items": {"configData": {"isSort": true}, "sheetData": {"b": 1, "a": 2}},
    "skipped": 3,
    "units": {"configData": {}, "sheetData": {"z": {"hp": 10}, "y": 1}}})");
  JsonLuaSupport::ToMulSheetLuaFile(root, path);
  EXPECT_EQ(RunLua(path, "env.items"),
            "{[\"main_keys\"]={[1]=\"a\",[2]=\"b\"},[\"main_length\"]=2,"
            "[\"main_sheet\"]={[\"a\"]=2,[\"b\"]=1}}");
  EXPECT_EQ(RunLua(path, "env.units.main_keys"), "{[1]=\"z\",[2]=\"y\"}");
  Ref<JsonData> back = JsonLuaSupport::LoadLuaFile(path);
  EXPECT_EQ(back->Keys(), (std::vector<JsonKey>{"items", "units"}));

  LuaDataDumper dumper;
  dumper.sortKeys = true;
  Ref<JsonData> badName = JsonData::LoadFromText(R"({"end": {"configData": {}, "sheetData": {}}})");
  EXPECT_THROW(dumper.DumpMulSheet(*badName), JsonException);
  Ref<JsonData> missing = JsonData::LoadFromText(R"({"a": {"configData": {"isSort": false}}})");
  EXPECT_THROW(dumper.DumpMulSheet(*missing), IndexError);
  EXPECT_TRUE(dumper.sortKeys);  // restored after a failure too
  std::filesystem::remove(path);
}

TEST(LuaDataConversions, RoundTripsAndJsonFiles) {
  EXPECT_EQ(JsonLuaSupport::JsonToLua(R"({"a": 1})"), R"("{\"a\": 1}")");
  const auto lua = TempPath("round.lua");
  const auto json = TempPath("round.json");
  Ref<JsonData> value = JsonData::LoadFromText(R"({"d": 2.0, "f": 0.1234567, "s": "x"})");
  value->Set("d", 2.0);
  JsonLuaSupport::SaveLuaFile(lua, value, false, "");
  Ref<JsonData> back = JsonLuaSupport::LuaFileToJson(lua);
  EXPECT_TRUE(back->At("d")->IsInt());
  EXPECT_NEAR(back->At("f")->GetDouble(), 0.123457, 1e-12);
  JsonLuaSupport::ToJsonFile(lua, json);
  EXPECT_EQ(JsonData::LoadFromFile(json)->ToJson(), back->ToJson());
  JsonLuaSupport::ToLuaFile(json, lua, false);
  EXPECT_EQ(JsonLuaSupport::LoadLuaFile(lua)->ToJson(), back->ToJson());
  std::ofstream(json) << "{'relaxed': 1}";
  EXPECT_THROW(JsonLuaSupport::ToLuaFile(json, lua, false), LexException);  // the standard reader is strict
  std::filesystem::remove(lua);
  std::filesystem::remove(json);
}

TEST(ObjectCompare, RegisteredPairsAndFallbacks) {
  const JsonKey two(2), ten(10), longTen(int64_t{10}), big(uint32_t{3000000000u}), minusOne(-1);
  EXPECT_EQ(ObjectCompare::Compare(nullptr, nullptr), 0);
  EXPECT_LT(ObjectCompare::Compare(nullptr, &two), 0);
  EXPECT_LT(ObjectCompare::Compare(&two, &ten), 0);
  EXPECT_GT(ObjectCompare::Compare(&longTen, &two), 0);
  EXPECT_LT(ObjectCompare::Compare(&two, &longTen), 0);  // through the reversed pair
  EXPECT_GT(ObjectCompare::Compare(&big, &minusOne), 0);
  const JsonKey d15(1.5), f15(1.5f), nan(std::nan("")), negInf(-HUGE_VAL), half(0.5), text("a"), yes(true),
      no(false), byteA(uint8_t{1}), byteB(uint8_t{2});
  EXPECT_EQ(ObjectCompare::Compare(&d15, &f15), 0);
  EXPECT_LT(ObjectCompare::Compare(&nan, &negInf), 0);
  const JsonKey one(1);
  EXPECT_EQ(ObjectCompare::Compare(&one, &half), 0);  // no pair: unrelated kinds are equal
  EXPECT_EQ(ObjectCompare::Compare(&text, &two), 0);
  EXPECT_EQ(ObjectCompare::Compare(&yes, &two), 0);
  EXPECT_LT(ObjectCompare::Compare(&no, &yes), 0);
  EXPECT_EQ(ObjectCompare::Compare(&byteA, &byteB), 0);
  const JsonKey upper("B"), lower("b"), a("a");
  EXPECT_LT(ObjectCompare::Compare(&a, &upper), 0);
  EXPECT_LT(ObjectCompare::Compare(&lower, &upper), 0);
}

TEST(TableToDic, SplitsFlatTables) {
  auto pairs = [](std::string_view text) {
    std::string out;
    for (const auto& entry : TableToDic::ToDic(text)) out += "[" + entry.first + "|" + entry.second + "]";
    return out;
  };
  EXPECT_EQ(pairs("{a=1,b=2}"), "[a|1][b|2]");
  EXPECT_EQ(pairs("{a = 1}"), "[a | 1]");
  EXPECT_EQ(pairs("{x={1,2},y=3}"), "[x|{1,2}][y|3]");
  EXPECT_EQ(pairs("{}"), "[|]");
  EXPECT_EQ(pairs("{a=1,}"), "[a|1][|]");
  EXPECT_EQ(pairs("{1,2}"), "[1|][2|]");
  EXPECT_EQ(pairs("{a=\"x,y\"}"), "[a|\"x][y\"|]");
  EXPECT_THROW(TableToDic::ToDic("{a=1,a=2}"), ArgumentError);
  for (const char* bad : {"a=1", "{", "", "}"}) EXPECT_THROW(TableToDic::ToDic(bad), FormatError) << bad;
}

TEST(TableToDic, UnclosedPartsStayWithinABound) {
  // An unclosed part keeps what it copied and the scan resumes after its "{".
  EXPECT_EQ(TableToDic::ToDic("{a={{b}").size(), 0u);
  auto unclosed = TableToDic::ToDic("{a={x,{b=1}");
  ASSERT_EQ(unclosed.size(), 1u);
  EXPECT_EQ(unclosed.at("a"), "{x,{b=1}x");
  // Each of these braces would copy the rest of the text again: refused, not grown without end.
  std::string braces = "{a=" + std::string(20'000, '{') + "}";
  EXPECT_THROW(TableToDic::ToDic(braces), FormatError);
}

}  // namespace
}  // namespace quillon
