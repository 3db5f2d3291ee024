#pragma once
/// One-call conversions between JSON files, JsonData values and Lua-data text or files.

#include <filesystem>
#include <string_view>

#include "data/json/JsonData.h"

namespace quillon {

/// Conversions for data-file tools. File, syntax and write errors propagate; input files are closed first.
namespace JsonLuaSupport {

/// The text as one quoted, escaped Lua string literal; it is not parsed as JSON.
std::string JsonToLua(std::string_view jsonData);
/// Reads a standard (strict) JSON file and writes it as a sheet file or a module file.
void ToLuaFile(const std::filesystem::path& inputJsonFilePath, const std::filesystem::path& outputLuaFilePath,
               bool isSheet);
/// Writes the value as a sheet file or a module file.
void ToLuaFile(const Ref<JsonData>& jsonData, const std::filesystem::path& outputLuaFilePath, bool isSheet);
void ToMulSheetLuaFile(const Ref<JsonData>& jsonData, const std::filesystem::path& outputLuaFilePath);
/// Writes the value with a header line before it (none when empty).
void SaveLuaFile(const std::filesystem::path& filePath, const Ref<JsonData>& jsonData, bool isSheet,
                 std::string_view header);
/// Reads Lua-data text.
Ref<JsonData> LuaDataToJson(std::string_view luaData);
/// Reads a Lua-data file; messages name its path.
Ref<JsonData> LoadLuaFile(const std::filesystem::path& inputLuaFilePath);
inline Ref<JsonData> LuaFileToJson(const std::filesystem::path& inputLuaFilePath) {
  return LoadLuaFile(inputLuaFilePath);
}
/// Reads a Lua-data file and saves it as pretty JSON.
void ToJsonFile(const std::filesystem::path& inputLuaFilePath,
                const std::filesystem::path& outputJsonFilePath);

}  // namespace JsonLuaSupport
}  // namespace quillon
