#pragma once
/// One entry of a scene's look-preset list: one look aspect, its current value and the blend between
/// two presets' values of it.

#include <optional>
#include <string>

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "environment/caches/CacheEnviromentDataBase.h"
#include "environment/express/GlobalExpressBase.h"
#include "platform/engine/json/JsonValue.h"

namespace quillon {

/// The base kind drives nothing: it has neither cache nor expression and is kept only so that a file
/// naming it loads and saves unchanged. The begin and end caches are shared with the presets (or a
/// snapshot), so a preset removed mid-blend stays alive until the node lets go. Main thread.
class SceneEffectNode : public Extends<SceneEffectNode, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Scene path of the driven object below the scene root; null for none. The global kinds ignore it.
  std::optional<std::string> transformPath;
  /// Where this node's blend starts, as a fraction of the whole blend.
  float relativeStartTime = 0;
  /// Seconds this node's blend lasts; 0 or less runs to the end of the whole blend.
  float durationTime = 0;

  /// Makes the node's cache and expression and points the expression at `transformPath`.
  virtual void Init();
  virtual Ref<CacheEnviromentDataBase> CreateCacheData() { return nullptr; }
  virtual Ref<GlobalExpressBase> CreateExpress() { return nullptr; }
  /// The engine type of the driven object; null for the global kinds.
  virtual const TypeInfo* GetResourceType() const { return nullptr; }
  virtual Ref<Object> GetResourceObject() const { return nullptr; }
  virtual void SetResourceObject(const Ref<Object>& /*obj*/) {}
  /// Reads "id" (kept when absent) and every field named by a key.
  virtual void Load(const engine::JsonValue& json);
  /// Writes "id", "className", then the kind's fields and the base's.
  virtual void Save(engine::JsonValue& json) const;
  /// Blends begin to end at `time` into the node's cache and applies it; nothing while any is missing.
  virtual void Lerp(float time);
  virtual void Apply();
  /// Reads the scene into the node's own cache.
  virtual void Record();
  /// Copies `cache` into the node's own cache; nothing without one.
  virtual void SetCurrentCache(const Ref<CacheEnviromentDataBase>& cache);
  virtual void SetBeginCache(Ref<CacheEnviromentDataBase> cache) { beginCache_ = std::move(cache); }
  virtual void SetEndCache(Ref<CacheEnviromentDataBase> cache) { endCache_ = std::move(cache); }
  virtual ~SceneEffectNode() = default;

  int32_t id() const noexcept { return id_; }
  void SetId(int32_t value) noexcept { id_ = value; }
  const Ref<GlobalExpressBase>& express() const noexcept { return express_; }
  void set_express(Ref<GlobalExpressBase> value) { express_ = std::move(value); }
  const Ref<CacheEnviromentDataBase>& GetCurrentCache() const noexcept { return currentCache_; }
  const Ref<CacheEnviromentDataBase>& beginCache() const noexcept { return beginCache_; }
  const Ref<CacheEnviromentDataBase>& endCache() const noexcept { return endCache_; }
  /// Sets the path and lets the expression search the scene for it.
  void SetTransform(std::optional<std::string> path);
  /// This node's step of a timed blend `currentTime` seconds into one of `totalTime` seconds.
  void Update(float currentTime, float totalTime);

 protected:
  /// The kind's own persisted fields, written before the base's.
  virtual void SaveOwnFields(engine::JsonValue& /*json*/) const {}
  virtual void LoadOwnFields(const engine::JsonValue& /*json*/) {}

 private:
  int32_t id_ = 0;
  Ref<CacheEnviromentDataBase> currentCache_, beginCache_, endCache_;
  Ref<GlobalExpressBase> express_;
};

}  // namespace quillon
