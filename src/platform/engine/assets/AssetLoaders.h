#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "platform/engine/assets/Asset.h"

namespace quillon::engine {

class AssetBundle;

/// One asset's bytes as a bundle holds them, handed to the loader of its type.
struct AssetSource {
  std::string_view name;   ///< the entry's name, "ui/updater.prefab"
  std::string_view bytes;  ///< valid only during the call
  const TypeInfo& type;    ///< the registered type the bundle names for the entry
  AssetBundle* bundle;     ///< the bundle being read, for references into it; may be null
  /// Where a loader puts the further assets that the same bytes make, such as an image's sprite; the
  /// entry answers for them by type. May be null when nobody asks for them.
  std::vector<Ref<Asset>>* subAssets = nullptr;
};

/// Makes an asset from its bytes; returns null or throws when the bytes are not such an asset.
using AssetLoader = std::function<Ref<Asset>(const AssetSource& source)>;

/// The loaders of asset types by registered type. A type without a loader of its own uses its nearest
/// base's, so every data-asset subclass loads through the data-asset loader. Later areas add theirs
/// (materials, clips, sounds). Main thread.
namespace AssetLoaders {
/// Sets the loader of `type`, replacing an earlier one.
void Register(const TypeInfo& type, AssetLoader loader);
/// The loader for `type` or its nearest base; null when none.
const AssetLoader* Find(const TypeInfo& type);
/// The name an asset takes from its entry: the file name without folders and extension.
std::string NameOf(std::string_view entryName);
}  // namespace AssetLoaders

}  // namespace quillon::engine
