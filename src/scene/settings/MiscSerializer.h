#pragma once
/// The document's top-level strings: the default lightmap name and three scene-object templates.

#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "scene/settings/ISceneSerializer.h"

namespace quillon {

/// What the misc section loaded, kept on "scene_config". Main thread.
class MiscSerializerObject final : public Extends<MiscSerializerObject, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  std::string default_lightmap;
  std::string collisionPrefabPath;
  std::string audioPrefabPath;
  std::string footstepPrefabPath;
};

/// Loads the collision, audio and footstep templates asynchronously and places each, once, under the
/// "scene_config" of the load that asked for it; one arriving after that load was cleared or replaced
/// is dropped. Main thread.
class MiscSerializer : public Extends<MiscSerializer, ISceneSerializer> {
 public:
  static const TypeInfo& StaticType();

  Ref<MiscSerializerObject> miscObject;

  void Refresh() override;
  void Load(const Ref<JsonData>& sceneData) override;
  void Save(const Ref<JsonData>& sceneData) override;
  /// Nothing for an empty path; otherwise loads the template and places it as `nodeName`.
  virtual void ReloadPrefab(const std::string& nodeName, const std::string& filePath);
};

}  // namespace quillon
