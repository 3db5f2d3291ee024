/*
 * Chains the JSON parser, the Lua-data parser and LuaDataDumper into single calls that keep no
 * state of their own. JsonData is the meeting point: each reader produces one and each file writer
 * takes one. Input is read and parsed in full before the output writer is reached.
 */
#include "data/luadata/JsonLuaSupport.h"

#include "data/json/JsonParser.h"
#include "data/luadata/LuaDataDumper.h"
#include "data/luadata/LuaDataParser.h"
#include "data/reader/TextFile.h"

namespace quillon {

std::string JsonLuaSupport::JsonToLua(std::string_view jsonData) {
  // The whole view becomes one string value, so the dump quotes it instead of building a table:
  // {"a":1} comes out as "{\"a\":1}".
  const auto text = MakeRef<JsonData>(jsonData);
  return LuaDataDumper::JsonToLua(text.Get());
}

void JsonLuaSupport::ToLuaFile(const std::filesystem::path& inputJsonFilePath,
                               const std::filesystem::path& outputLuaFilePath, bool isSheet) {
  // Parsing ends before the output path is touched, so a syntax error leaves an existing output
  // file as it was.
  Ref<JsonData> data =
      JsonParser(ReadTextFile(inputJsonFilePath), JsonSyntax::Strict, inputJsonFilePath.string()).Parse();
  ToLuaFile(data, outputLuaFilePath, isSheet);
}

void JsonLuaSupport::ToLuaFile(const Ref<JsonData>& jsonData, const std::filesystem::path& outputLuaFilePath,
                               bool isSheet) {
  // The dumper sorts Object fields in place by default, so the caller's jsonData may come back
  // reordered.
  LuaDataDumper::DumpToFile(outputLuaFilePath, jsonData, isSheet);
}

void JsonLuaSupport::ToMulSheetLuaFile(const Ref<JsonData>& jsonData,
                                       const std::filesystem::path& outputLuaFilePath) {
  LuaDataDumper::DumpMulSheetToFile(outputLuaFilePath, jsonData);
}

void JsonLuaSupport::SaveLuaFile(const std::filesystem::path& filePath, const Ref<JsonData>& jsonData,
                                 bool isSheet, std::string_view header) {
  LuaDataDumper::DumpToFile(filePath, jsonData, isSheet, header);
}

Ref<JsonData> JsonLuaSupport::LuaDataToJson(std::string_view luaData) {
  return LuaDataParser(std::string(luaData)).Parse();
}

Ref<JsonData> JsonLuaSupport::LoadLuaFile(const std::filesystem::path& inputLuaFilePath) {
  return LuaDataParser(ReadTextFile(inputLuaFilePath), inputLuaFilePath.string()).Parse();
}

void JsonLuaSupport::ToJsonFile(const std::filesystem::path& inputLuaFilePath,
                                const std::filesystem::path& outputJsonFilePath) {
  JsonData::SaveToFile(outputJsonFilePath, LoadLuaFile(inputLuaFilePath), true);
}

}  // namespace quillon
