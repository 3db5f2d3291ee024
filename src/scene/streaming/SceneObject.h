#pragma once
/// The component that puts a piece of scene content under streaming: its tree, its reaction and the count
/// of visible leaves holding it.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/renderer/Renderer.h"
#include "platform/lua/LuaRef.h"
#include "scene/geometry/BoundsFast.h"
#include "scene/streaming/SceneLODExpress.h"
#include "scene/streaming/SceneQuadNode.h"

namespace quillon {

/// Enters range when its first visible leaf appears and leaves it when the last one goes. Initialises at
/// its start and registers with the scene manager, which ignores an object it has handled already.
/// Main thread.
class SceneObject final : public Extends<SceneObject, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  SceneLODLevel lodLevel = SceneLODLevel::Low;
  SceneLODExpressType lodExpressType = SceneLODExpressType::HideRender;
  Ref<SceneLODExpress> lodExpress;
  /// The object's own renderer, or null.
  Ref<engine::Renderer> renderComponent;
  /// Register the child renderers too.
  bool recursive = false;
  /// Layers of the children that are registered.
  int32_t layerMask = -1;
  bool enableInstancing = false;
  /// Without instancing support, hide rather than draw normally.
  bool disableWhenInstancingFail = false;
  /// With instancing, destroy the child objects once they are registered.
  bool destroyChildren = false;
  bool enableCustomBounds = false;
  /// The custom box, in the object's local space.
  engine::Bounds bounds;
  /// The manager has taken (or refused) the object.
  bool isHandled = false;
  /// When set, only children with one of these tags are registered.
  std::optional<std::vector<std::string>> includeTags;
  /// Called after every change of `visible`, with the new value.
  Ref<lua::LuaFunction> visibleChange;

  /// The leaves that hold the object, in insertion order; a dropped leaf stays until the object leaves.
  const std::vector<Ref<SceneQuadNode>>& Nodes() const noexcept { return nodes_; }
  bool IsInitialized() const noexcept { return isInitialized_; }
  int32_t VisibleCount() const noexcept { return visibleCount_; }
  bool visible() const noexcept { return visible_; }
  bool HasIncludeTag(const std::string& tag) const;

  /// Once: makes the reaction and registers with the scene manager.
  void InitLOD();
  void IncVisibleCount(int32_t delta);
  void RefreshExpress();
  void RecordNode(const Ref<SceneQuadNode>& node) { nodes_.push_back(node); }
  void RemoveSelfFromTree();
  /// Copies the level, the reaction kind, the instancing flags and the custom box.
  void CopyFrom(const SceneObject& parent);
  BoundsFast GetBounds() const;
  /// Leaves the tree, stops the reaction and destroys the component.
  void Destroy();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  void OnDestroyed() override;

 private:
  void Teardown();

  std::vector<Ref<SceneQuadNode>> nodes_;
  bool isInitialized_ = false;
  bool tornDown_ = false;
  int32_t visibleCount_ = 0;
  bool visible_ = false;
};

}  // namespace quillon
