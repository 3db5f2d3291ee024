/*
 * Appends a value to out_ as Lua text by recursion: dump picks the form by kind, and dumpTable
 * calls it again for keys and values. Two counters travel along: `indent` decides the line breaks
 * against maxIndent_, and `depth` bounds the recursion.
 */
#include "data/minilua/MiniLuaDump.h"

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "base/Text.h"
#include "data/luadata/LuaLiteral.h"
#include "data/reader/TextFile.h"

namespace quillon::MiniLua {

Dump::Dump(int32_t maxIndent, std::string_view numFormat) : maxIndent_(maxIndent) {
  if (!numFormat.empty()) numberFormat_.emplace(numFormat);
}

std::string Dump::easyDump(const Data& root, int32_t maxIndent, std::string_view numFormat) {
  Dump writer(maxIndent, numFormat);
  writer.dump(root, 0);
  return std::move(writer.out_);
}

void Dump::dumpToFile(const std::filesystem::path& path, const Data& root, int32_t maxIndent,
                      std::string_view numFormat) {
  Dump writer(maxIndent, numFormat);
  writer.out_ = "return ";
  // The text is complete before the file is opened, so a value that cannot be written throws
  // without touching an existing file.
  writer.dump(root, 0);
  TextFileWriter file(path);
  file.Write(writer.out_);
  file.Close();
}

// Depth starts at 0 whatever the indent, so a large starting indent does not use up the nesting
// limit.
void Dump::dump(const Data& data, int32_t indent) { dump(data, indent, 0); }

void Dump::dump(const Data& data, int32_t indent, int32_t depth) {
  switch (data.getType()) {
    case Type::Nil:
      out_ += "nil";
      return;
    case Type::Bool:
      out_ += data.asBool() ? "true" : "false";
      return;
    case Type::Number:
      dumpNumber(data.asNumber());
      return;
    case Type::String:
      dumpString(data.asString());
      return;
    case Type::Table:
      dumpTable(data, indent, depth + 1);
      return;
  }
}

void Dump::dumpTable(const Data& table, int32_t indent, int32_t depth) {
  // The outermost table has depth 1, so 512 levels pass and the 513th throws. A table that
  // contains itself ends here too.
  if (depth > kMaxDepth) throw InvalidOperationError("MiniLua tables are nested deeper than 512 levels");
  out_ += "{";
  // An array is written without keys, since position gives them back: 5 and 6 under 1 and 2 become
  // "{5, 6, }" at maxIndent 0. An empty table also comes this way and gives "{}".
  if (table.ifTableIsArray()) {
    for (size_t k = 1; k <= table.Count(); ++k) {
      writeIndent(indent + 1);
      dump(table[static_cast<double>(k)], indent + 1, depth);
      out_ += ", ";
    }
  } else {
    std::vector<Data> keys = table.getKeys();
    // Sorting makes the text independent of insertion order, except among table keys: they are all
    // equivalent, and the stable sort leaves them as inserted.
    std::stable_sort(keys.begin(), keys.end(), Data::SortsBefore);
    for (const Data& key : keys) {
      writeIndent(indent + 1);
      out_ += "[";
      dump(key, indent + 1, depth);
      out_ += "] = ";
      dump(table[key], indent + 1, depth);
      out_ += ", ";
    }
  }
  // The closing brace gets its own line only if the elements, one indent deeper, got theirs.
  if (table.Count() > 0 && indent + 1 <= maxIndent_) writeIndent(indent);
  out_ += "}";
}

void Dump::dumpString(std::string_view text) { AppendLuaString(out_, text); }

void Dump::dumpNumber(double value) {
  if (!std::isfinite(value)) throw ArgumentError("MiniLua text has no literal for " + ToText(value));
  out_ += numberFormat_ ? numberFormat_->Format(value) : ToText(value);
}

void Dump::writeIndent(int32_t indent) {
  if (indent > maxIndent_) return;
  out_.push_back('\n');
  out_.append(static_cast<size_t>(indent), '\t');
}

void Dump::dumpModule(const Data& data) {
  // Fields keep insertion order here, while a nested table with keys is sorted.
  for (const Data::Entry& entry : data) {
    if (!entry.first.isString() || !IsLuaName(entry.first.asString())) {
      throw ArgumentError("a module field must be a Lua name: " + entry.first.asString());
    }
    out_ += entry.first.asString();
    out_ += " = ";
    dump(entry.second, 0);
    out_ += "\n\n";
  }
}

}  // namespace quillon::MiniLua
