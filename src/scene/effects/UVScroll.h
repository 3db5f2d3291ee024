#pragma once
/// Scrolls the main texture of a renderer's own material instances.

#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/material/Material.h"

namespace quillon {

/// Each material index scrolls at its own speed, in texture units per second; the offset stays in
/// [0, 1). The instances are the component's own and go with it. Main thread.
class UVScroll final : public Extends<UVScroll, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  std::vector<engine::Vector2> scrollSpeed;
  std::vector<Ref<engine::Material>> materials;

  void Start() override;
  void Update() override;

 protected:
  void OnDestroyed() override;
};

}  // namespace quillon
