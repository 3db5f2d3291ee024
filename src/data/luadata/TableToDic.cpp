#include "data/luadata/TableToDic.h"

#include "base/Error.h"

namespace quillon {

namespace {
void AddPair(OrderedMap<std::string, std::string>& map, std::string& key, std::string& value) {
  if (!map.try_emplace(key, value).second) {
    throw ArgumentError("An item with the same key has already been added. Key: " + key);
  }
  key.clear();
  value.clear();
}

// Each unclosed nested part copies the rest of the text into the value before the scan goes on after its
// "{", so text full of unclosed braces would grow the values with the square of its length. Well-formed
// text copies each character at most once; far beyond that the text is no table.
size_t CopyBudget(size_t length) { return 16 * length + 4096; }
}  // namespace

OrderedMap<std::string, std::string> TableToDic::ToDic(std::string_view luaTable) {
  if (luaTable.size() < 2 || luaTable.front() != '{' || luaTable.back() != '}') {
    throw FormatError("解析lua Table失败，格式错误");
  }
  OrderedMap<std::string, std::string> map;
  std::string key;
  std::string value;
  bool inKey = true;
  size_t budget = CopyBudget(luaTable.size());
  const size_t last = luaTable.size() - 1;
  for (size_t i = 1; i < luaTable.size();) {
    const char ch = luaTable[i];
    if (i == last) {
      AddPair(map, key, value);
      return map;
    }
    if (ch == ',') {
      AddPair(map, key, value);
      inKey = true;
      ++i;
    } else if (ch == '=') {
      inKey = false;
      ++i;
    } else if (ch == '{') {
      // A nested table stays whole; unbalanced, scanning resumes after its "{".
      int depth = 0;
      size_t j = i;
      for (; j < luaTable.size(); ++j) {
        if (budget-- == 0) throw FormatError("解析lua Table失败，格式错误");
        value.push_back(luaTable[j]);
        depth += luaTable[j] == '{' ? 1 : (luaTable[j] == '}' ? -1 : 0);
        if (depth == 0) break;
      }
      i = depth == 0 ? j + 1 : i + 1;
    } else {
      (inKey ? key : value).push_back(ch);
      ++i;
    }
  }
  return map;  // a nested part took the closing "}": the pending pair is dropped
}

}  // namespace quillon
