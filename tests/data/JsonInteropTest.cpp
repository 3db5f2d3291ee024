// Python's json module is an independent reader and writer: what we write it must read, and the
// reverse, for 64-bit integers, non-ASCII text and control characters.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/json/JsonData.h"
#include "data/json/JsonParser.h"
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

// Every must-accept and must-refuse case of a public conformance suite, read by the standard reader.
TEST(JsonInterop, TheStandardReaderGivesEveryCaseOfThePublicSuiteItsVerdict) {
  const char* source = std::getenv("QUILLON_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  size_t cases = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(source) / "tests/data/json-suite")) {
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
    ++cases;
  }
  EXPECT_EQ(cases, 283u);
}

}  // namespace
}  // namespace quillon
