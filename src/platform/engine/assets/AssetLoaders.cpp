#include "platform/engine/assets/AssetLoaders.h"

#include <vector>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetReferences.h"
#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/assets/Template.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/TextureFile.h"
#include "platform/engine/json/JsonReader.h"

namespace quillon::engine::AssetLoaders {
namespace {

struct Entry {
  const TypeInfo* type;
  AssetLoader loader;
};

std::string FileNameFor(const AssetSource& source) {
  return (source.bundle ? source.bundle->Name() + ":" : std::string()) + std::string(source.name);
}

Ref<Asset> LoadText(const AssetSource& source) {
  return MakeRef<TextAsset>(AssetLoaders::NameOf(source.name), std::string(source.bytes));
}

Ref<Asset> LoadTexture(const AssetSource& source) { return DecodeTextureFile(source.bytes); }

Ref<Asset> LoadTemplate(const AssetSource& source) {
  const std::string fileName = FileNameFor(source);
  return MakeRef<Template>(AssetLoaders::NameOf(source.name), fileName, ParseJson(source.bytes, fileName),
                           RefTo(source.bundle));
}

/// A data asset of the entry's own type, its fields read from JSON.
Ref<Asset> LoadData(const AssetSource& source) {
  if (source.type.create == nullptr) throw ArgumentError(source.type.fullName + " cannot be created");
  const std::string fileName = FileNameFor(source);
  const JsonValue document = ParseJson(source.bytes, fileName);
  Ref<DataAsset> asset = source.type.create().Cast<DataAsset>();
  AssetReferenceReader references(fileName, source.bundle);
  ReadJsonFields(document, source.type, FieldOwner(*asset), JsonFieldContext{fileName, &references});
  asset->FinishLoading();
  return asset;
}

std::vector<Entry>& Table() {
  static std::vector<Entry> table{{&TextAsset::StaticType(), &LoadText},
                                  {&Texture2D::StaticType(), &LoadTexture},
                                  {&Template::StaticType(), &LoadTemplate},
                                  {&DataAsset::StaticType(), &LoadData}};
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
