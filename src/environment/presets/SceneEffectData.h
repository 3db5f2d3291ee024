#pragma once
/// One scene look preset: a value for each preset node, by node id.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "environment/caches/CacheEnviromentDataBase.h"
#include "platform/engine/json/JsonValue.h"

namespace quillon {

/// The caches are shared with the nodes blending from or to them, so a preset removed mid-blend lives
/// until the nodes let go. Main thread.
class SceneEffectData final : public Extends<SceneEffectData, Object> {
 public:
  static const TypeInfo& StaticType();
  /// The cache kind a node id needs ("Quillon.Enviroment.CacheFogData"); empty when any kind may do.
  using KindOfNode = std::function<std::string_view(int32_t id)>;

  explicit SceneEffectData(std::string presetName = {}) : name(std::move(presetName)) {}

  std::string name;
  OrderedMap<int32_t, Ref<CacheEnviromentDataBase>> dictionary;

  /// The cache for the node id, or null.
  Ref<CacheEnviromentDataBase> Get(int32_t id) const;
  void Set(int32_t id, Ref<CacheEnviromentDataBase> cache) {
    dictionary.insert_or_assign(id, std::move(cache));
  }
  void Clear() { dictionary.clear(); }
  /// Replaces the caches with those of the record's "datas"; an entry that names no cache kind, one
  /// that does not fit its node or one that cannot be read is logged and skipped.
  void Load(const engine::JsonValue& json, const KindOfNode& kindOfNode = {});
  void Save(engine::JsonValue& json) const;

 private:
  void LoadCacheData(const engine::JsonValue& json, const KindOfNode& kindOfNode);
};

}  // namespace quillon
