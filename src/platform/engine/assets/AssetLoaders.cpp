/*
 * Turns the bytes of one bundle entry into an asset through a table that pairs a type with a
 * loader function. Find picks the loader for a type, and the loader gets what it needs in an
 * AssetSource. The built-in loaders cover text, images, templates and data assets; the last two
 * parse JSON and take the source's bundle along for references. An image in no known format ends
 * in an exception.
 */
#include "platform/engine/assets/AssetLoaders.h"

#include <span>
#include <vector>

#include "base/Error.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetReferences.h"
#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/assets/ImageConversion.h"
#include "platform/engine/assets/Template.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/TextureFile.h"
#include "platform/engine/assets/TgaFile.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/ui/Sprite.h"

namespace quillon::engine::AssetLoaders {
namespace {

struct Entry {
  const TypeInfo* type;
  AssetLoader loader;
};

// Labels an entry for JSON errors and reference warnings: ui/updater.prefab in a bundle named core
// gives core:ui/updater.prefab; without a bundle the entry name stands alone.
std::string FileNameFor(const AssetSource& source) {
  return (source.bundle ? source.bundle->Name() + ":" : std::string()) + std::string(source.name);
}

Ref<Asset> LoadText(const AssetSource& source) {
  // The bytes are copied into a string because the view ends with the call.
  return MakeRef<TextAsset>(AssetLoaders::NameOf(source.name), std::string(source.bytes));
}

/// The texture of an image file, told apart by its first bytes; TGA files, which have no mark of their
/// own, by their extension.
Ref<Texture2D> DecodeImage(const AssetSource& source) {
  const std::string_view bytes = source.bytes;
  if (bytes.starts_with("QLTX")) return DecodeTextureFile(bytes);
  if (bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8\xFF")) {
    Ref<Texture2D> texture =
        ImageConversion::LoadImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // LoadImage answers a file it refuses with null; throwing here lets LoadTexture use the result
    // unchecked.
    if (!texture) throw FormatError("damaged or oversized PNG or JPEG file");
    return texture;
  }
  // The test is case-sensitive, which fits the lower-case names that BundleWriter stores.
  if (source.name.ends_with(".tga")) return DecodeTgaFile(bytes);
  throw FormatError("not an image file (PNG, JPEG, TGA)");
}

/// An image is also a sprite of the whole picture, pivot in its centre, as widgets and templates take it.
Ref<Asset> LoadTexture(const AssetSource& source) {
  Ref<Texture2D> texture = DecodeImage(source);
  texture->SetName(AssetLoaders::NameOf(source.name));
  if (source.subAssets != nullptr) {
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    source.subAssets->push_back(Sprite::Create(texture, whole, Vector2(0.5f, 0.5f)));
  }
  return texture;
}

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
  // Fields are read against the entry's own type, not DataAsset, so a subclass gets its own fields
  // although Find reached this loader through the base.
  ReadJsonFields(document, source.type, FieldOwner(*asset), JsonFieldContext{fileName, &references});
  // Must come after the fields are read, since it runs OnEnable.
  asset->FinishLoading();
  return asset;
}

// The table is built on first use, so a Register call finds the built-in loaders in place however
// early it runs.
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
    // Types are compared by address, as StaticType returns the same object each time.
    if (entry.type == &type) {
      entry.loader = std::move(loader);
      return;
    }
  }
  Table().push_back(Entry{&type, std::move(loader)});
}

// The result points into the table, so use it before a Register call that adds a type.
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
