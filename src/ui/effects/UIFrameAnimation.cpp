/*
 * Turns the float `frame` into a list index in Update and changes the sprite only when that index
 * differs from the last.
 */
#include "ui/effects/UIFrameAnimation.h"

#include "base/Numbers.h"

namespace quillon {

const TypeInfo& UIFrameAnimation::StaticType() {
  static const TypeInfo type = ClassBuilder<UIFrameAnimation, engine::Behaviour>("Quillon.UIFrameAnimation")
                                   .Field("image", &UIFrameAnimation::image)
                                   .Field("sprites", &UIFrameAnimation::sprites)
                                   .Field("frame", &UIFrameAnimation::frame)
                                   .Build();
  return type;
}

void UIFrameAnimation::Start() {
  if (!image) image = GetGameObject()->GetComponent<engine::Image>();
  // Called outright, because Update would find frame 0 equal to the initial index 0 and never show
  // it.
  SetSprite(SaturatingCast<int32_t>(frame));
}

void UIFrameAnimation::SetSprite(int32_t i) {
  // Stored even when out of range, so Update does not retry that number every frame; the last
  // sprite stays.
  index = i;
  if (image && i >= 0 && i < static_cast<int32_t>(sprites.size()))
    image->setSprite(sprites[static_cast<size_t>(i)]);
}

void UIFrameAnimation::Update() {
  int32_t wanted = SaturatingCast<int32_t>(frame);
  if (image && wanted != index) SetSprite(wanted);
}

}  // namespace quillon
