#pragma once
/// Shows one sprite of a list, chosen by a frame number an animation can drive.

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Image.h"

namespace quillon {

/// The sprite follows `frame` whenever its whole part changes; numbers outside the list are ignored.
/// Main thread only.
class UIFrameAnimation final : public Extends<UIFrameAnimation, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Image> image;
  std::vector<Ref<engine::Sprite>> sprites;
  float frame = 0;
  int32_t index = 0;

  void SetSprite(int32_t i);

  void Start() override;
  void Update() override;
};

}  // namespace quillon
