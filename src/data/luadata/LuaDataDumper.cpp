/*
 * Walks a JsonData tree and appends its Lua-data text to out_, which a file-bound dumper hands on
 * in pieces. Dump picks the form by kind and recurs through DumpTable and DumpArray, whose depth
 * drives both the indentation and the nesting limit. The module and sheet methods put headers and
 * names around Dump. Sorting changes the tree itself, and the sheet code builds on that order. The
 * static file functions must flush before they close, since the dumper does not flush when it is
 * destroyed.
 */
#include "data/luadata/LuaDataDumper.h"

#include <cmath>

#include "base/Text.h"
#include "data/json/JsonWriter.h"
#include "data/luadata/LuaLiteral.h"
#include "data/luadata/ObjectCompare.h"
#include "data/reader/TextFile.h"

namespace quillon {

namespace {
// A threshold and not a cap: the size is checked only between values, so one long string can take
// the buffer past it.
constexpr size_t kFlushAt = 64 * 1024;
}  // namespace

void LuaDataDumper::Flush() {
  // Without a file the text stays in out_, which is how JsonToLua gets its result.
  if (file_ && !out_.empty()) {
    file_->Write(out_);
    out_.clear();
  }
}

void LuaDataDumper::MaybeFlush() {
  if (file_ && out_.size() >= kFlushAt) Flush();
}

void LuaDataDumper::WriteIndent(int32_t depth) {
  out_.push_back('\n');
  out_.append(static_cast<size_t>(depth), '\t');
}

void LuaDataDumper::CheckDepth(int32_t depth, bool empty) {
  // With the default of 99, a table at depth 98 may have content, while one at depth 99 must be
  // empty. Callers check before writing the prefix.
  if (!empty && depth >= maxDepth) {
    throw JsonException("Lua-data text is nested deeper than " + ToText(maxDepth) + " levels");
  }
}

void LuaDataDumper::Dump(const JsonData* data, int32_t depth) {
  if (data == nullptr || data->IsNull()) {
    out_ += "nil";
    return;
  }
  switch (data->GetJsonType()) {
    case JsonType::Object:
      // DumpTable may sort the fields, so even an Object reached through this const pointer can be
      // reordered.
      DumpTable(const_cast<JsonData&>(*data), depth);
      break;
    case JsonType::Array:
      DumpArray(*data, depth);
      break;
    case JsonType::String:
      DumpString(data->GetString());
      break;
    case JsonType::Int:
      out_ += ToText(data->GetInt());
      break;
    case JsonType::Long:
      out_ += ToText(data->GetLong());
      break;
    case JsonType::Double:
      DumpDouble(data->GetDouble());
      break;
    case JsonType::Boolean:
      out_ += data->GetBoolean() ? "true" : "false";
      break;
    case JsonType::None:
      break;
  }
  // This also runs inside tables that are still open, so part of a document can reach the file
  // before a later value throws.
  MaybeFlush();
}

void LuaDataDumper::DumpArray(const JsonData& data, int32_t depth) {
  const auto& items = data.GetInnerArray()->items;
  CheckDepth(depth, items.empty());
  out_ += arrayPrefix;
  if (items.empty()) {
    out_ += "}";
    return;
  }
  // [1, 2] at depth 0 gives _a{, then 1, and 2, on lines of their own with one tab, then the
  // closing brace. The comma after the last element is accepted by LuaDataParser.
  for (const Ref<JsonData>& element : items) {
    WriteIndent(depth + 1);
    Dump(element.Get(), depth + 1);
    out_ += ",";
  }
  WriteIndent(depth);
  out_ += "}";
}

void LuaDataDumper::DumpTable(JsonData& data, int32_t depth) {
  JsonFields& fields = data.Fields();
  CheckDepth(depth, fields.Empty());
  out_ += dictPrefix;
  if (fields.Empty()) {
    out_ += "}";
    return;
  }
  // Has to come before the loop, which iterates over the same fields.
  if (sortKeys) fields.SortStable(ObjectCompare::SortsBefore);
  for (const JsonField& field : fields) {
    WriteIndent(depth + 1);
    // The key a is written as a = ..., while "b c" and the keyword end need brackets: ["b c"] =
    // ..., ["end"] = ...
    if (field.key.IsString() && IsLuaName(*field.key.AsString())) {
      out_ += *field.key.AsString();
    } else {
      out_ += "[";
      WriteProperty(field.key);
      out_ += "]";
    }
    out_ += " = ";
    Dump(field.value.Get(), depth + 1);
    out_ += ",";
  }
  WriteIndent(depth);
  out_ += "}";
}

void LuaDataDumper::WriteProperty(const JsonKey& key) {
  // Integer keys of other widths, and Float keys, end in the default case and throw.
  switch (key.GetKind()) {
    case JsonKey::Kind::String:
      DumpString(*key.AsString());
      return;
    case JsonKey::Kind::Int32:
    case JsonKey::Kind::UInt32:
    case JsonKey::Kind::Int64:
    case JsonKey::Kind::UInt64:
      out_ += key.ToString();
      return;
    case JsonKey::Kind::Boolean:
      out_ += *key.As<bool>() ? "true" : "false";
      return;
    case JsonKey::Kind::Double:
      DumpDouble(*key.As<double>());
      return;
    default:
      throw JsonException("Unsupported property type: " + key.ToString());
  }
}

void LuaDataDumper::DumpString(std::string_view text) { AppendLuaString(out_, text); }

void LuaDataDumper::DumpDouble(double value) {
  // Must precede Format, which expects a finite number.
  if (!std::isfinite(value)) throw JsonException("Lua-data text has no literal for " + ToText(value));
  out_ += numberFormat_.Format(value);
}

void LuaDataDumper::DumpModule(const JsonData* data) {
  out_ += simpleModuleHeader;
  out_ += "return ";
  Dump(data, 0);
}

void LuaDataDumper::DumpSheet(JsonData* sheet) {
  // Returns before moduleHeader is written, so a null or non-Object sheet adds no text at all.
  if (sheet == nullptr || !sheet->IsObject()) return;
  out_ += moduleHeader;
  DumpSheetContent(*sheet, false, 0);
}

void LuaDataDumper::DumpSheetContent(JsonData& sheet, bool isMulSheet, int32_t depth) {
  // In a multi-sheet file the three fields are entries of an enclosing table and need commas; in a
  // single sheet they are separate assignments.
  const std::string_view separator = isMulSheet ? ",\n" : "\n";
  WriteIndent(depth);
  out_ += "main_sheet = ";
  Dump(&sheet, depth);
  out_ += separator;
  WriteIndent(depth);
  out_ += "main_keys = ";
  out_ += arrayPrefix;
  // Runs after Dump has sorted these same fields, so main_keys lists the keys in the order
  // main_sheet shows them. Fields b and a with sorting on give _a{"a", "b", }. Even plain names
  // are quoted here, because a bare one would be a variable to Lua.
  for (const JsonField& field : sheet.Fields()) {
    WriteProperty(field.key);
    out_ += ", ";
  }
  out_ += "}";
  out_ += separator;
  WriteIndent(depth);
  out_ += "main_length = ";
  out_ += ToText(sheet.Count());
  out_ += separator;
}

void LuaDataDumper::DumpMulSheet(JsonData& root) {
  // Each sheet chooses its own sorting; the writer's setting comes back however the document ends.
  struct RestoreSort {
    LuaDataDumper& dumper;
    bool saved;
    ~RestoreSort() { dumper.sortKeys = saved; }
  } restore{*this, sortKeys};
  out_ += moduleHeader;
  for (const JsonField& entry : root.Fields()) {
    JsonData* sheet = entry.value.Get();
    // Entries that are no Object are skipped before their name is checked, so a bad name throws
    // only for a real sheet.
    if (sheet == nullptr || !sheet->IsObject()) continue;
    const std::string name = entry.key.ToString();
    if (!entry.key.IsString() || !IsLuaName(name))
      throw JsonException("a sheet name must be a Lua name: " + name);
    const Ref<JsonData>& config = sheet->At("configData");
    const Ref<JsonData>& sheetData = sheet->At("sheetData");
    // Without configData or its isSort the sheet keeps its field order, although the dumper's own
    // default is to sort.
    sortKeys = config && config->BoolField("isSort", false);
    if (!sheetData || !sheetData->IsObject())
      throw JsonException("the sheetData of " + name + " is no object");
    out_ += name;
    out_ += " = ";
    out_ += dictPrefix;
    // Starting at depth 1 counts the enclosing table, so a sheet can nest one level less here than
    // in a file of its own.
    DumpSheetContent(*sheetData, true, 1);
    out_ += "}\n\n";
    MaybeFlush();
  }
}

std::string LuaDataDumper::JsonToLua(const JsonData* root) {
  LuaDataDumper dumper;
  dumper.Dump(root, 0);
  // out_ is a member, so without the explicit move it would be copied.
  return std::move(dumper.out_);
}

void LuaDataDumper::DumpToFile(const std::filesystem::path& path, const Ref<JsonData>& root, bool isSheet,
                               std::string_view header, std::string_view numberFormat) {
  TextFileWriter file(path);
  LuaDataDumper dumper(file);
  if (!numberFormat.empty()) dumper.SetNumberFormat(numberFormat);
  if (!header.empty()) {
    dumper.out_ += header;
    dumper.out_ += "\n";
  }
  try {
    if (isSheet) {
      dumper.DumpSheet(root.Get());
    } else {
      dumper.DumpModule(root.Get());
    }
  } catch (...) {
    // Keeps the text produced up to the failure in the file; the error then goes on to the caller.
    dumper.Flush();
    throw;
  }
  // Text below the threshold is still in the buffer at this point and would be lost if the file
  // were closed first.
  dumper.Flush();
  file.Close();
}

void LuaDataDumper::DumpMulSheetToFile(const std::filesystem::path& path, const Ref<JsonData>& root) {
  TextFileWriter file(path);
  LuaDataDumper dumper(file);
  try {
    // A null root writes nothing, not even the module header.
    if (root) dumper.DumpMulSheet(*root);
  } catch (...) {
    dumper.Flush();
    throw;
  }
  dumper.Flush();
  file.Close();
}

}  // namespace quillon
