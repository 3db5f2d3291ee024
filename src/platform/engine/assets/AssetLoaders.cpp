#include "platform/engine/assets/AssetLoaders.h"

#include <vector>

namespace quillon::engine::AssetLoaders {
namespace {

struct Entry {
  const TypeInfo* type;
  AssetLoader loader;
};

std::vector<Entry>& Table() {
  static std::vector<Entry> table;
  return table;
}

}  // namespace

void Register(const TypeInfo& type, AssetLoader loader) {
  for (Entry& entry : Table()) {
    if (entry.type == &type) {
      entry.loader = std::move(loader);
      return;
    }
  }
  Table().push_back(Entry{&type, std::move(loader)});
}

const AssetLoader* Find(const TypeInfo& type) {
  for (const TypeInfo* at = &type; at != nullptr; at = at->Base()) {
    for (const Entry& entry : Table()) {
      if (entry.type == at) return &entry.loader;
    }
  }
  return nullptr;
}

std::string NameOf(std::string_view entryName) {
  const size_t slash = entryName.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? entryName : entryName.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

}  // namespace quillon::engine::AssetLoaders
