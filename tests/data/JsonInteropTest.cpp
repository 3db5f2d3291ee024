// Python's json module is an independent reader and writer: what we write it must read, and the
// reverse, for 64-bit integers, non-ASCII text and control characters.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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

}  // namespace
}  // namespace quillon
