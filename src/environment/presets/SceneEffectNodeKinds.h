#pragma once
/// The scene effect node kinds, one per look aspect, and the table that names them in files.

#include <string_view>

#include "environment/presets/SceneEffectNode.h"

namespace quillon {

/// The engine's ambient colours and the global colour values.
class SceneEffectAmbient final : public Extends<SceneEffectAmbient, SceneEffectNode> {
 public:
  static const TypeInfo& StaticType();
  Ref<CacheEnviromentDataBase> CreateCacheData() override;
  Ref<GlobalExpressBase> CreateExpress() override;
};

/// The engine's fog.
class SceneEffectFog final : public Extends<SceneEffectFog, SceneEffectNode> {
 public:
  static const TypeInfo& StaticType();
  Ref<CacheEnviromentDataBase> CreateCacheData() override;
  Ref<GlobalExpressBase> CreateExpress() override;
};

/// The global ice refraction colour.
class SceneEffectIce final : public Extends<SceneEffectIce, SceneEffectNode> {
 public:
  static const TypeInfo& StaticType();
  Ref<CacheEnviromentDataBase> CreateCacheData() override;
  Ref<GlobalExpressBase> CreateExpress() override;
};

/// The light at `transformPath`; `flag` says which of its values the node's caches apply.
class SceneEffectLight final : public Extends<SceneEffectLight, SceneEffectNode> {
 public:
  static const TypeInfo& StaticType();
  /// Light flags: Normal 1, Range 2, Position 4, Rotation 8, All 255.
  int32_t flag = 255;
  Ref<CacheEnviromentDataBase> CreateCacheData() override;
  Ref<GlobalExpressBase> CreateExpress() override;
  const TypeInfo* GetResourceType() const override;
  Ref<Object> GetResourceObject() const override;
  /// Drives `obj`, a light, and takes its scene path.
  void SetResourceObject(const Ref<Object>& obj) override;

 protected:
  void SaveOwnFields(engine::JsonValue& json) const override;
  void LoadOwnFields(const engine::JsonValue& json) override;
};

/// The global lightmap values.
class SceneEffectLightMap final : public Extends<SceneEffectLightMap, SceneEffectNode> {
 public:
  static const TypeInfo& StaticType();
  Ref<CacheEnviromentDataBase> CreateCacheData() override;
  Ref<GlobalExpressBase> CreateExpress() override;
};

/// The own active flag of the scene object at `transformPath`.
class SceneEffectObjectActive final : public Extends<SceneEffectObjectActive, SceneEffectNode> {
 public:
  static const TypeInfo& StaticType();
  SceneEffectObjectActive() { durationTime = 0.1f; }
  Ref<CacheEnviromentDataBase> CreateCacheData() override;
  Ref<GlobalExpressBase> CreateExpress() override;
  const TypeInfo* GetResourceType() const override;
  Ref<Object> GetResourceObject() const override;
  /// Drives `obj`, a scene object or null, and takes its scene path (null with it).
  void SetResourceObject(const Ref<Object>& obj) override;
};

/// The skybox material of the renderer at `transformPath`.
class SceneEffectSkybox final : public Extends<SceneEffectSkybox, SceneEffectNode> {
 public:
  static const TypeInfo& StaticType();
  SceneEffectSkybox() { durationTime = 1; }
  Ref<CacheEnviromentDataBase> CreateCacheData() override;
  Ref<GlobalExpressBase> CreateExpress() override;
  const TypeInfo* GetResourceType() const override;
  Ref<Object> GetResourceObject() const override;
  /// Drives the material of `obj`, a renderer or null, and takes its scene path.
  void SetResourceObject(const Ref<Object>& obj) override;
};

namespace SceneEffectNodeTypes {
using MakeNode = Ref<SceneEffectNode> (*)();
/// The node kind of a record's "className", or null for a name that is no node kind.
MakeNode Find(std::string_view className);
}  // namespace SceneEffectNodeTypes

}  // namespace quillon
