#pragma once
/// A shadow caster: its renderers cast while the manager's level reaches the caster's own.

#include <vector>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/Renderer.h"
#include "scene/shadows/ShadowTypes.h"

namespace quillon {

/// Registers with the manager at start (never, when there is none then). In command-buffer mode it
/// keeps its world bounds, from its colliders when it has any, and the renderers drawn into the shadow
/// texture. Main thread.
class ShadowObj final : public Extends<ShadowObj, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  ShadowRenderLevel renderLevel = ShadowRenderLevel::VeryHigh;
  engine::Bounds bounds;
  std::vector<Ref<engine::Renderer>> shadowRenders;
  /// The caster moves: its bounds follow its position each frame.
  bool isMove = false;
  bool isCmdBuffRender = false;

  /// Enabled and active in the hierarchy.
  bool IsVisible() const;
  /// Switches shadow casting on every renderer below, inactive ones included.
  void UpdateShadowCasting();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ComputeBounds();
  std::vector<Ref<engine::Renderer>> DrawnRenderers() const;
};

}  // namespace quillon
