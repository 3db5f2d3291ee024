/*
 * Clips a texel rectangle to its texture once, at creation, and derives texture coordinates and
 * alpha readings from the stored result on request. The readers rely on that clamped rect but
 * check for the texture again, since a default-constructed or destroyed sprite has none. In that
 * state the coordinate getters answer with the full 0 to 1 square and the alpha read fails.
 */
#include "platform/engine/ui/Sprite.h"

#include "base/Error.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

const TypeInfo& Sprite::StaticType() {
  static const TypeInfo type =
      ClassBuilder<Sprite, Asset>("Engine.Sprite")
          .Field("texture", &Sprite::texture_, FieldFlags::SerializeField)
          .Field("rect", &Sprite::rect_, FieldFlags::SerializeField)
          .Field("pivot", &Sprite::pivot_, FieldFlags::SerializeField)
          .Field("border", &Sprite::border_, FieldFlags::SerializeField)
          .Field("pixelsPerUnit", &Sprite::pixelsPerUnit_, FieldFlags::SerializeField)
          .Field("packed", &Sprite::packed_, FieldFlags::SerializeField)
          .Build();
  return type;
}

Ref<Sprite> Sprite::Create(const Ref<Texture2D>& texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                           Vector4 border, bool packed) {
  if (!texture) throw ArgumentError("a sprite needs a texture");
  const float width = static_cast<float>(texture->width());
  const float height = static_cast<float>(texture->height());
  // The clamped minimum also serves as the lower bound of the maximum, which therefore can't fall
  // below it: on a texture 64 texels wide, 50 to 80 becomes 50 to 64, and 70 to 80 collapses to 64
  // to 64.
  const float xMin = Mathf::Clamp(rect.XMin(), 0.0f, width);
  const float yMin = Mathf::Clamp(rect.YMin(), 0.0f, height);
  Ref<Sprite> sprite = MakeRef<Sprite>();
  sprite->texture_ = texture;
  sprite->rect_ = Rect::MinMaxRect(xMin, yMin, Mathf::Clamp(rect.XMax(), xMin, width),
                                   Mathf::Clamp(rect.YMax(), yMin, height));
  // Scaled by the clamped size, not the requested one: 0.5 of those 14 texels gives 7.
  sprite->pivot_ = Vector2::Scale(pivot, sprite->rect_.Size());
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  sprite->border_ = border;
  sprite->packed_ = packed;
  sprite->SetName(texture->Name());
  return sprite;
}

Vector4 Sprite::outerUV() const {
  if (!texture_) return Vector4(0, 0, 1, 1);
  const float width = static_cast<float>(texture_->width());
  const float height = static_cast<float>(texture_->height());
  if (width <= 0.0f || height <= 0.0f) return Vector4(0, 0, 1, 1);
  return Vector4(rect_.XMin() / width, rect_.YMin() / height, rect_.XMax() / width, rect_.YMax() / height);
}

Vector4 Sprite::innerUV() const {
  if (!texture_) return Vector4(0, 0, 1, 1);
  const float width = static_cast<float>(texture_->width());
  const float height = static_cast<float>(texture_->height());
  if (width <= 0.0f || height <= 0.0f) return Vector4(0, 0, 1, 1);
  // Each side of the border moves its edge inward: a rect from 0 to 64 with 8-texel sides on a
  // width of 128 gives 0.0625 to 0.4375.
  return Vector4((rect_.XMin() + border_.x) / width, (rect_.YMin() + border_.y) / height,
                 (rect_.XMax() - border_.z) / width, (rect_.YMax() - border_.w) / height);
}

bool Sprite::TryReadAlpha(Vector2 texelInRect, float& alpha) const {
  if (!texture_ || !texture_->isReadable()) return false;
  // Floor, unlike a cast, sends -0.3 to -1, so a point just before the texture's first texel is
  // refused instead of reading texel 0.
  const int32_t x = Mathf::FloorToInt(rect_.x + texelInRect.x);
  const int32_t y = Mathf::FloorToInt(rect_.y + texelInRect.y);
  if (x < 0 || y < 0 || x >= texture_->width() || y >= texture_->height()) return false;
  alpha = texture_->GetPixel(x, y).a;
  return true;
}

void Sprite::OnDestroyed() {
  texture_ = nullptr;
  Asset::OnDestroyed();
}

}  // namespace quillon::engine
