// Python's json module is an independent reader and writer: what we write it must read, and the
// reverse, for 64-bit integers, non-ASCII text and control characters.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "base/Files.h"
#include "base/Unicode.h"
#include "data/json/JsonData.h"
#include "data/json/JsonParser.h"
#include "data/luadata/JsonLuaSupport.h"
#include "data/reader/TextFile.h"

namespace quillon {
namespace {

// Named for this process: runs of the suite beside this one share the temporary folder.
std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("quillon-interop-" + std::to_string(getpid()) + "-" + name);
}

std::string RunPython(const std::string& script) {
  const auto path = TempPath("script.py");
  std::ofstream(path) << script;
  std::string output;
  FILE* pipe = popen(("python3 " + path.string()).c_str(), "r");
  if (pipe == nullptr) return "python3 did not start";
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  std::filesystem::remove(path);
  return output;
}

Ref<JsonData> Sample() {
  auto data = MakeRef<JsonData>();
  data->Set("big", INT64_MAX);
  data->Set("small", INT64_MIN);
  data->Set("int", -7);
  data->Set("text", std::string("caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80 \x01\x1F\t\n\"\\", 21) +
                        std::string(1, '\0'));
  data->Set("half", 0.5);
  auto list = MakeRef<JsonData>(JsonType::Array);
  list->Add(true);
  list->Add(nullptr);
  data->Set("list", list);
  return data;
}

constexpr const char* kExpected =
    R"({"big": 9223372036854775807, "small": -9223372036854775808, "int": -7, )"
    R"("text": "caf\u00e9 \u4e2d \ud83d\ude00 \u0001\u001f\t\n\"\\\u0000", "half": 0.5, "list": [true, null]})";

TEST(JsonInterop, PythonReadsWhatWeWrite) {
  const auto compact = TempPath("compact.json");
  const auto saved = TempPath("saved.json");
  std::ofstream(compact, std::ios::binary) << Sample()->ToJson();
  JsonData::SaveToFile(saved, Sample(), true);
  const std::string output =
      RunPython("import json\nfor p in ['" + compact.string() + "', '" + saved.string() +
                "']:\n    print(json.dumps(json.load(open(p, encoding='utf-8'))))\n");
  EXPECT_EQ(output, std::string(kExpected) + "\n" + kExpected + "\n");
  std::filesystem::remove(compact);
  std::filesystem::remove(saved);
}

TEST(JsonInterop, WeReadWhatPythonWrites) {
  const auto path = TempPath("python.json");
  RunPython("import json\nvalue = json.loads(r'''" + std::string(kExpected) + "''')\nopen(r'" +
            path.string() +
            "', 'w', encoding='utf-8').write(json.dumps(value) + '\\n' + "
            "json.dumps(value, ensure_ascii=False))\n");
  const std::string lines = ReadTextFile(path);
  const size_t split = lines.find('\n');
  ASSERT_NE(split, std::string::npos);
  const std::string expected = Sample()->ToJson();
  for (const std::string& line : {lines.substr(0, split), lines.substr(split + 1)}) {
    EXPECT_EQ(JsonData::LoadFromText(line)->ToJson(), expected);
    EXPECT_EQ(JsonParser(line, JsonSyntax::Strict).Parse()->ToJson(), expected);
  }
  std::filesystem::remove(path);
}

// A document may be a lone scalar: saving one (directly, or from a Lua-data file that returns one) gives the
// text Python reads as that value, compact as it is and pretty after the writer's leading line feed.
TEST(JsonInterop, ALoneScalarIsSavedAsPythonReadsIt) {
  const std::pair<Ref<JsonData>, const char*> values[] = {
      {MakeRef<JsonData>(5), "5"},
      {MakeRef<JsonData>(-2.5), "-2.5"},
      {MakeRef<JsonData>(2.0), "2.0"},
      {MakeRef<JsonData>(true), "true"},
      {MakeRef<JsonData>("\xC3\xA9\t\""), "\"\xC3\xA9\\t\\\"\""},
      {nullptr, "null"}};
  std::string paths;
  std::string expected;
  for (size_t i = 0; i < std::size(values); ++i) {
    for (const bool pretty : {false, true}) {
      const auto path = TempPath("scalar-" + std::to_string(i) + (pretty ? "-pretty" : "") + ".json");
      JsonData::SaveToFile(path, values[i].first, pretty);
      EXPECT_EQ(ReadTextFile(path), std::string(pretty ? "\n" : "") + values[i].second) << path;
      paths += "r'" + path.string() + "', ";
      expected += std::string(values[i].second) + "\n";
    }
  }
  const auto lua = TempPath("five.lua");
  const auto fromLua = TempPath("five.json");
  std::ofstream(lua) << "return 5\n";
  JsonLuaSupport::ToJsonFile(lua, fromLua);
  paths += "r'" + fromLua.string() + "'";
  expected += "5\n";
  const std::string output = RunPython("import json\nfor p in [" + paths +
                                       "]:\n    print(json.dumps(json.load(open(p, encoding='utf-8')), "
                                       "ensure_ascii=False))\n");
  EXPECT_EQ(output, expected);
  for (size_t i = 0; i < std::size(values); ++i) {
    for (const char* suffix : {".json", "-pretty.json"})
      std::filesystem::remove(TempPath("scalar-" + std::to_string(i) + suffix));
  }
  std::filesystem::remove(lua);
  std::filesystem::remove(fromLua);
}

// Python's codecs write the files: each marked encoding is read by its mark on every road, and a file that
// does not decode, or decodes to a text with a NUL (an encoding without its mark), is refused on every road,
// never read as an empty or cut value.
TEST(JsonInterop, FilesAreReadByTheirMarksAndUndecodableOnesRefused) {
  const std::string json = R"({"a": [1, "\u00e9\U0001F600"]})";
  const std::string lua = R"(return {1, "\u00e9\U0001F600"})";
  const char* encodings[] = {"utf-8", "utf-8-sig", "utf-16", "utf-16-be", "utf-32", "utf-32-le", "utf-32-be"};
  std::string script = "import codecs\ndef write(name, data): open(r'" + TempPath("").string() +
                       "' + name, 'wb').write(data)\n";
  for (const char* encoding : encodings) {
    // The plain UTF-16 and UTF-32 codecs write their own mark; the others get one, but for plain UTF-8.
    const std::string mark = std::string(encoding).ends_with("-be") || std::string(encoding).ends_with("-le")
                                 ? "'\\ufeff' + "
                                 : "";
    script += "write('" + std::string(encoding) + ".json', (" + mark + "'" + json + "').encode('" + encoding +
              "'))\n";
    script += "write('" + std::string(encoding) + ".lua', (" + mark + "'" + lua + "').encode('" + encoding +
              "'))\n";
  }
  const char* damaged[] = {"utf-32-cut", "utf-32-past", "utf-16-odd", "utf-32-unmarked", "utf-16-unmarked"};
  script +=
      "for ext, text in (('.json', '" + json + "'), ('.lua', '" + lua +
      "')):\n"
      "    write('utf-32-cut' + ext, ('\\ufeff' + text).encode('utf-32-le')[:-1])\n"
      "    write('utf-32-past' + ext, ('\\ufeff' + text).encode('utf-32-be') + b'\\x00\\x11\\x00\\x00')\n"
      "    write('utf-16-odd' + ext, ('\\ufeff' + text).encode('utf-16-le') + b'\\x00')\n"
      "    write('utf-32-unmarked' + ext, text.encode('utf-32-be'))\n"
      "    write('utf-16-unmarked' + ext, text.encode('utf-16-le'))\n"
      "write('utf-32-le.lua.whole', ('\\ufeff' + '" +
      lua + "').encode('utf-32-le'))\n";
  ASSERT_EQ(RunPython(script), "");

  const std::string text = "\xC3\xA9\xF0\x9F\x98\x80";
  const std::string object = JsonData::LoadFromText("{\"a\": [1, \"" + text + "\"]}")->ToJson();
  const std::string array = JsonData::LoadFromText("[1, \"" + text + "\"]")->ToJson();
  const auto out = TempPath("out");
  for (const char* encoding : encodings) {
    const auto jsonFile = TempPath(std::string(encoding) + ".json");
    const auto luaFile = TempPath(std::string(encoding) + ".lua");
    EXPECT_EQ(JsonData::LoadFromFile(jsonFile)->ToJson(), object) << encoding;
    EXPECT_EQ(JsonLuaSupport::LoadLuaFile(luaFile)->ToJson(), array) << encoding;
    JsonLuaSupport::ToLuaFile(jsonFile, out, false);
    EXPECT_EQ(JsonLuaSupport::LoadLuaFile(out)->ToJson(), object) << encoding;
    JsonLuaSupport::ToJsonFile(luaFile, out);
    EXPECT_EQ(JsonData::LoadFromFile(out)->ToJson(), array) << encoding;
    std::filesystem::remove(jsonFile);
    std::filesystem::remove(luaFile);
  }
  // Cut at every offset, the UTF-32 file reads whole, as an empty text (no bytes, its mark alone, or the half
  // of it that is UTF-16's mark) or not at all.
  const std::string whole = ReadFile(TempPath("utf-32-le.lua.whole")).value_or("");
  ASSERT_EQ(whole.size(), 4 * (1 + lua.size() - 14));  // the mark, then four bytes a character
  const auto cutFile = TempPath("cut.lua");
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    std::ofstream(cutFile, std::ios::binary) << whole.substr(0, cut);
    if (cut == whole.size()) {
      EXPECT_EQ(JsonLuaSupport::LoadLuaFile(cutFile)->ToJson(), array);
    } else if (cut == 0 || cut == 2 || cut == 4) {
      EXPECT_EQ(JsonLuaSupport::LoadLuaFile(cutFile)->ToJson(), "{}");
    } else {
      EXPECT_THROW(JsonLuaSupport::LoadLuaFile(cutFile), Error) << cut;
    }
  }
  std::filesystem::remove(cutFile);
  std::filesystem::remove(TempPath("utf-32-le.lua.whole"));
  for (const char* name : damaged) {
    const auto jsonFile = TempPath(std::string(name) + ".json");
    const auto luaFile = TempPath(std::string(name) + ".lua");
    EXPECT_THROW(JsonData::LoadFromFile(jsonFile), FormatError) << name;
    EXPECT_THROW(JsonLuaSupport::LoadLuaFile(luaFile), FormatError) << name;
    EXPECT_THROW(JsonLuaSupport::ToLuaFile(jsonFile, out, false), FormatError) << name;
    EXPECT_THROW(JsonLuaSupport::ToJsonFile(luaFile, out), FormatError) << name;
    std::filesystem::remove(jsonFile);
    std::filesystem::remove(luaFile);
  }
  std::filesystem::remove(out);
}

// The standard reader takes a text exactly when Python's reader does: one value, then only white space to
// the end, a NUL byte included. The relaxed reader still stops at its top-level value's closing bracket.
TEST(JsonInterop, StandardTextEndsAsPythonsDoes) {
  using namespace std::string_literals;
  const std::string texts[] = {"{\"a\":1}\0{\"b\":"s,
                               "[1]\0"s,
                               "1\0"s,
                               "\0[1]"s,
                               "[1\0]"s,
                               "{\"a\"\0:1}"s,
                               "\"a\0b\"\n"s,
                               "[\"a\\u0000b\"]"s,
                               "[1] \t\r\n"s,
                               " \n[1]"s,
                               "[1] x"s,
                               "[1],"s,
                               "[1]]"s,
                               "{} {}"s,
                               "[1]\f"s,
                               "[1]\b"s,
                               "[1] \\ remark"s,
                               "\xEF\xBB\xBF[1]"s,
                               "null \0"s,
                               "\"\""s,
                               "0"s,
                               ""s,
                               " "s,
                               "\0"s};
  const auto path = TempPath("texts.txt");
  {
    std::ofstream file(path);
    for (const std::string& text : texts) {
      for (const unsigned char byte : text)
        file << "0123456789abcdef"[byte >> 4] << "0123456789abcdef"[byte & 15];
      file << "\n";
    }
  }
  const std::string verdicts = RunPython(
      "import json\n"
      "def refuse(name): raise ValueError(name)\n"
      "for line in open(r'" +
      path.string() +
      "'):\n"
      "    try:\n"
      "        json.loads(bytes.fromhex(line.strip()).decode('utf-8'), parse_constant=refuse)\n"
      "        print(1, end='')\n"
      "    except ValueError:\n"
      "        print(0, end='')\n");
  std::filesystem::remove(path);
  ASSERT_EQ(verdicts.size(), std::size(texts)) << verdicts;
  for (size_t i = 0; i < std::size(texts); ++i) {
    bool read = true;
    try {
      JsonParser(texts[i], JsonSyntax::Strict).Parse();
    } catch (const Error&) {
      read = false;
    }
    EXPECT_EQ(read, verdicts[i] == '1') << "text " << i;
  }
  EXPECT_EQ(JsonParser("[\"a\\u0000b\"]", JsonSyntax::Strict).Parse()->At(0)->GetString(), "a\0b"s);
  EXPECT_EQ(JsonData::LoadFromText("{\"a\":1}\0{\"b\":"s)->IntField("a", 0), 1);
}

// Every must-accept and must-refuse case of a public conformance suite, read by the standard reader and
// by Python's from the same bytes: both give each case its verdict. The cases that hold bytes that are not
// UTF-8 must still hold them, or none of them would feed the reader invalid bytes.
TEST(JsonInterop, TheStandardReaderGivesEveryCaseOfThePublicSuiteItsVerdict) {
  const char* source = std::getenv("QUILLON_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::filesystem::path folder = std::filesystem::path(source) / "tests/data/json-suite";
  const std::set<std::string> notUtf8 = {"n_array_a_invalid_utf8.json",
                                         "n_array_invalid_utf8.json",
                                         "n_number_invalid-utf-8-in-bigger-int.json",
                                         "n_number_invalid-utf-8-in-exponent.json",
                                         "n_number_invalid-utf-8-in-int.json",
                                         "n_number_real_with_invalid_utf8_after_e.json",
                                         "n_object_lone_continuation_byte_in_key_and_trailing_comma.json",
                                         "n_string_invalid-utf-8-in-escape.json",
                                         "n_string_invalid_utf8_after_escape.json",
                                         "n_structure_incomplete_UTF8_BOM.json",
                                         "n_structure_lone-invalid-utf-8.json",
                                         "n_structure_single_eacute.json"};
  const std::string python = RunPython(
      "import json, os\n"
      "def refuse(name): raise ValueError(name)\n"
      "folder = r'" +
      folder.string() +
      "'\n"
      "for name in sorted(os.listdir(folder)):\n"
      "    if name[:2] not in ('y_', 'n_'): continue\n"
      "    try:\n"
      "        json.loads(open(os.path.join(folder, name), 'rb').read().decode('utf-8'), "
      "parse_constant=refuse)\n"
      "        print(name, 1)\n"
      "    except (ValueError, RecursionError):\n"
      "        print(name, 0)\n");
  size_t cases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("y_") && !name.starts_with("n_")) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    bool read = true;
    try {
      JsonParser(text, JsonSyntax::Strict).Parse();
    } catch (const Error&) {
      read = false;
    }
    EXPECT_EQ(read, name.starts_with("y_")) << name;
    EXPECT_NE(python.find(name + (name.starts_with("y_") ? " 1\n" : " 0\n")), std::string::npos)
        << "Python's verdict on " << name;
    EXPECT_EQ(IsValidUtf8(text), !notUtf8.contains(name)) << name;
    ++cases;
  }
  EXPECT_EQ(cases, 283u);
}

}  // namespace
}  // namespace quillon
