#pragma once
/// Applies a scene's settings document to the running scene, section by section.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object/Transform.h"
#include "scene/settings/ISceneSerializer.h"

namespace quillon {

/// The lazily made singleton that owns the fixed, ordered list of section serializers: root, camera,
/// colour grading, light, ambient, fog, grid level of detail, misc and post-processing. Every refresh,
/// load, reload and clear runs in that order; a section that fails ends the operation with its error.
/// There is no whole-document save: callers save section by section. Main thread.
class SceneSetting : public Extends<SceneSetting, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Stores itself as the singleton, replacing an earlier one.
  SceneSetting();

  /// The singleton, made and initialised on first use.
  static Ref<SceneSetting> instance();
  static bool HasInstance();

  /// The serializers in their fixed order; empty before Init.
  const std::vector<Ref<ISceneSerializer>>& serializers() const noexcept { return serializers_; }
  const std::string& sceneName() const noexcept { return sceneName_; }
  /// The top-level object "scene_config" that the current load made; null before the first refresh.
  Ref<engine::Transform> rootTransform;
  bool isIntitialized() const noexcept { return initialized_; }

  /// Builds a fresh list of serializers and initialises each; nothing when initialised already.
  virtual void Init();
  /// Tells every serializer it is done; the list stays until the next Init.
  virtual void Fini();

  /// The first serializer of the type or one derived from it, or null.
  Ref<ISceneSerializer> GetSerializer(const TypeInfo* type) const;
  template <class T>
  Ref<T> GetSerializer() const {
    return GetSerializer(&T::StaticType()).template As<T>();
  }

  void SetSceneName(std::string name) { sceneName_ = std::move(name); }
  /// False, changing nothing, when the file has no text; a document that does not parse throws a
  /// FormatError naming the file, before anything in the scene changes.
  bool LoadFromFile(const std::string& fileName);
  /// Refreshes every section, then loads each from the document.
  bool LoadFromData(const Ref<JsonData>& sceneData);
  void Refresh();
  void ReloadData();
  void Clear();

 private:
  std::vector<Ref<ISceneSerializer>> serializers_;
  std::string sceneName_;
  bool initialized_ = false;
};

}  // namespace quillon
