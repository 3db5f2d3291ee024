#pragma once
/// What a scene object does when it enters or leaves range, and the kinds that do it.

#include "base/TypeInfo.h"
#include "core/loop/UpdateNode.h"
#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/renderer/Renderer.h"
#include "scene/streaming/SceneLODTypes.h"

namespace quillon {

class SceneObject;

/// Owned by its scene object; holds it weakly, so a reaction outliving it does nothing. Main thread.
class SceneLODExpress : public Extends<SceneLODExpress, Object> {
 public:
  static const TypeInfo& StaticType();

  WeakRef<SceneObject> sceneObject;

  virtual void Init(const Ref<SceneObject>& owner) { sceneObject = owner; }
  virtual void Destroy() {}
  virtual void OnEnterRange() = 0;
  virtual void OnExitRange() = 0;
  /// Never called by the system; kept for kinds that want it.
  virtual void OnDistanceChange(float distance) { (void)distance; }
};

/// Switches the object's renderer, back to the state it had at Init.
class SceneLODExpressRenderer : public Extends<SceneLODExpressRenderer, SceneLODExpress> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Renderer> renderer;
  /// The renderer's enabled state at Init.
  bool originStatus = false;

  void Init(const Ref<SceneObject>& owner) override;
  void OnEnterRange() override;
  void OnExitRange() override;
};

/// Switches the whole engine object.
class SceneLODExpressActive final : public Extends<SceneLODExpressActive, SceneLODExpress> {
 public:
  static const TypeInfo& StaticType();

  void Init(const Ref<SceneObject>& owner) override;
  void OnEnterRange() override;
  void OnExitRange() override;
};

/// Fades the renderer over one second through its own copy of the scene manager's dissolve material, and
/// switches it at once where that cannot run (low quality, no material, particles).
class SceneLODExpressDissolve final : public Extends<SceneLODExpressDissolve, SceneLODExpressRenderer> {
 public:
  static const TypeInfo& StaticType();

  SceneLODExpressDissolve();
  ~SceneLODExpressDissolve() override;

  /// The copy of the dissolve material, made at the first fade.
  Ref<engine::Material> material;
  /// The renderer's own material, put back when a fade ends.
  Ref<engine::Material> sharedMaterial;
  Ref<UpdateNode> updater;
  bool isFadeIn = false;

  void OnEnterRange() override;
  void OnExitRange() override;
  /// Stops a running fade, gives the renderer its material back and hides it, destroys the copy.
  void Destroy() override;
  bool InitMaterial();

 private:
  void OnFadeStart();
  void OnFadeUpdate();
  void OnFadeFinish();
};

/// The reaction of a type; a type outside 0 to 2 gets the renderer kind.
namespace SceneLODExpressFactory {
Ref<SceneLODExpress> Create(SceneLODExpressType type);
}

}  // namespace quillon
