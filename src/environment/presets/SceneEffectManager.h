#pragma once
/// The scene's look presets: loads the active scene's preset file, switches the look to a preset at
/// once, or blends the preset nodes from one preset (or the current look) to another.

#include <cstdint>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/bundles/AssetBundleInfo.h"
#include "core/singleton/Singleton.h"
#include "data/json/JsonData.h"
#include "environment/presets/SceneEffectData.h"
#include "environment/presets/SceneEffectNode.h"

namespace quillon {

/// Nodes and presets are shared with whatever still blends from them, so removing or reloading
/// mid-blend leaves nothing dangling. A malformed file is reported and leaves the loaded presets and the
/// look as they were. Main thread.
class SceneEffectManager final : public Extends<SceneEffectManager, Singleton<SceneEffectManager>> {
 public:
  static const TypeInfo& StaticType();
  /// Points the environment's scene-preset nodes at this manager's instance.
  static void InstallBlendProvider();

  SceneEffectManager() { InstallBlendProvider(); }

  /// The scene's nodes in file order.
  std::vector<Ref<SceneEffectNode>> envNodes;
  /// The preset switched to after the scene's file is loaded.
  std::string defaultEffect;
  /// The last blend position: the factor of Lerp, or the elapsed share of Update.
  float progress = 0;

  bool isLoaded() const noexcept { return isLoaded_; }
  const Ref<SceneEffectData>& currentEffect() const noexcept { return currentEffect_; }
  const std::string& beginEffect() const noexcept { return beginEffect_; }
  const std::string& endEffect() const noexcept { return endEffect_; }
  const std::string& sceneName() const noexcept { return sceneName_; }
  int32_t idCounter() const noexcept { return idCounter_; }

  /// Forgets the nodes, the presets and the scene; the counter and the effect names stay.
  void Clear();
  /// Loads a file of the layered file system; false, with everything cleared, when there is none, and
  /// false, with everything kept, when it cannot be read.
  bool Load(const std::string& fileName);
  bool LoadFromData(const Ref<JsonData>& json);
  bool LoadFromValue(const engine::JsonValue& json);
  /// A node of the record's kind, loaded and initialised; null for a kind that is no node kind.
  Ref<SceneEffectNode> LoadEnvNode(const engine::JsonValue& nodeData);
  /// Loads "sceneeffect/{scene}.cfg" of the active scene, unless it is loaded already, and switches to
  /// its default preset.
  bool TryLoadCurrentSceneData();
  /// Writes the presets, indented, to a full path of the caller's choice.
  bool Save(const std::string& fullPath);
  bool SaveToData(const Ref<JsonData>& json);
  engine::JsonValue SaveToValue() const;

  /// Blends every node between its begin and end caches by one factor.
  void Lerp(float time);
  /// Every node's own step of a timed blend `currentTime` seconds into `totalTime`.
  void Update(float currentTime, float totalTime);
  /// Copies every node's current value into the preset.
  void Snapshot(const Ref<SceneEffectData>& effectData);
  void ReadFromScene();
  void ApplyToScene();
  void SetCurrentEffect(const std::string& name);
  void SetLerpBegin(const std::string& name);
  void SetLerpEnd(const std::string& name);
  /// Starts a blend from the current look to the preset.
  void FadeToEffect(const std::string& name);

  void AddNode(const Ref<SceneEffectNode>& node, int32_t index);
  void RemoveNode(const Ref<SceneEffectNode>& node);
  void RemoveNode(int32_t id);
  Ref<SceneEffectNode> FindNode(int32_t id) const;
  Ref<SceneEffectNode> FindNodeByPath(const std::string& transformPath) const;
  Ref<SceneEffectNode> FindNodeByResource(const Ref<Object>& obj) const;
  /// The first node of this kind or one derived from it.
  Ref<SceneEffectNode> FindNodeByType(const TypeInfo& type) const;
  template <class Kind>
  Ref<Kind> FindNodeByType() const {
    return FindNodeByType(Kind::StaticType()).template As<Kind>();
  }

  Ref<SceneEffectData> CreateEffectData(const std::string& name);
  Ref<SceneEffectData> FindEffectData(const std::string& name) const;
  void RemoveEffectData(const std::string& name);
  std::vector<std::string> GetAllEffectNames() const;

  /// Loads a texture asset for a preset's cache; the callback gets the texture, or null.
  void LoadTexture(const std::string& texturePath, AssetCallback callback);

 private:
  /// The preset, or null after logging that it is missing.
  Ref<SceneEffectData> FindOrReport(const std::string& name) const;
  /// The cache kind of the node with this id, empty when there is none.
  std::string_view CacheKindOf(int32_t id) const;

  OrderedMap<std::string, Ref<SceneEffectData>> effectDatas_;
  int32_t idCounter_ = 0;
  bool isLoaded_ = false;
  Ref<SceneEffectData> currentEffect_;
  std::string beginEffect_, endEffect_, sceneName_;
};

}  // namespace quillon
