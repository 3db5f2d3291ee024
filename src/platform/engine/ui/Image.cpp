#include "platform/engine/ui/Image.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace quillon::engine {

const TypeInfo& DescribeType(TypeTag<Image::Type>) {
  static const TypeInfo type = EnumBuilder<Image::Type>("Engine.UI.Image.Type")
                                   .Value("Simple", Image::Type::Simple)
                                   .Value("Sliced", Image::Type::Sliced)
                                   .Value("Tiled", Image::Type::Tiled)
                                   .Value("Filled", Image::Type::Filled)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<Image::FillMethod>) {
  static const TypeInfo type = EnumBuilder<Image::FillMethod>("Engine.UI.Image.FillMethod")
                                   .Value("Horizontal", Image::FillMethod::Horizontal)
                                   .Value("Vertical", Image::FillMethod::Vertical)
                                   .Value("Radial90", Image::FillMethod::Radial90)
                                   .Value("Radial180", Image::FillMethod::Radial180)
                                   .Value("Radial360", Image::FillMethod::Radial360)
                                   .Build();
  return type;
}

const TypeInfo& Image::StaticType() {
  static const TypeInfo type =
      ClassBuilder<Image, MaskableGraphic>("Engine.UI.Image")
          .Field("sprite", &Image::sprite_, FieldFlags::SerializeField)
          .Field("type", &Image::type_, FieldFlags::SerializeField)
          .Field("preserveAspect", &Image::preserveAspect_, FieldFlags::SerializeField)
          .Field("fillCenter", &Image::fillCenter_, FieldFlags::SerializeField)
          .Field("fillMethod", &Image::fillMethod_, FieldFlags::SerializeField)
          .Field("fillAmount", &Image::fillAmount_, FieldFlags::SerializeField)
          .Field("fillClockwise", &Image::fillClockwise_, FieldFlags::SerializeField)
          .Field("fillOrigin", &Image::fillOrigin_, FieldFlags::SerializeField)
          .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier_, FieldFlags::SerializeField)
          .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
          .Build();
  return type;
}

void Image::setSprite(Ref<Sprite> sprite) {
  if (sprite.Get() == sprite_.Get()) return;
  sprite_ = std::move(sprite);
  SetAllDirty();
}

void Image::setOverrideSprite(Ref<Sprite> sprite) {
  if (sprite.Get() == overrideSprite_.Get()) return;
  overrideSprite_ = std::move(sprite);
  SetAllDirty();
}

Ref<Sprite> Image::activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

void Image::setFillMethod(FillMethod method) {
  if (method == fillMethod_) return;
  fillMethod_ = method;
  fillOrigin_ = 0;
  SetVerticesDirty();
}

void Image::setPixelsPerUnitMultiplier(float value) {
  if (value > 0.0f) Change(pixelsPerUnitMultiplier_, value);
}

float Image::pixelsPerUnit() const {
  Ref<Sprite> active = activeSprite();
  const float spritePixels = active ? active->pixelsPerUnit() : 100.0f;
  Ref<Canvas> owner = canvas();
  const float reference =
      owner && owner->referencePixelsPerUnit > 0.0f ? owner->referencePixelsPerUnit : 100.0f;
  return spritePixels / reference * pixelsPerUnitMultiplier_;
}

Ref<Texture> Image::mainTexture() const {
  Ref<Sprite> active = activeSprite();
  return active ? Ref<Texture>(active->texture()) : nullptr;
}

void Image::SetNativeSize() {
  Ref<Sprite> active = activeSprite();
  Ref<RectTransform> rect = rectTransform();
  if (!active || !rect) return;
  const Vector2 size = active->rect().Size() / pixelsPerUnit();
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(size);
  SetAllDirty();
}

float Image::preferredWidth() const {
  Ref<Sprite> active = activeSprite();
  if (!active) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled)
    return (active->border().x + active->border().z) / pixelsPerUnit();
  return active->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  Ref<Sprite> active = activeSprite();
  if (!active) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled)
    return (active->border().y + active->border().w) / pixelsPerUnit();
  return active->rect().height / pixelsPerUnit();
}

Rect Image::DrawingRect(const Sprite* sprite) const {
  Rect rect = GetPixelAdjustedRect();
  if (!preserveAspect_ || sprite == nullptr || sprite->rect().height <= 0.0f || rect.height <= 0.0f)
    return rect;
  const float spriteRatio = sprite->rect().width / sprite->rect().height;
  const float rectRatio = rect.width / rect.height;
  Ref<RectTransform> own = rectTransform();
  const Vector2 pivot = own ? own->Pivot() : Vector2(0.5f, 0.5f);
  if (spriteRatio > rectRatio) {
    const float height = rect.width / spriteRatio;
    rect.y += (rect.height - height) * pivot.y;
    rect.height = height;
  } else {
    const float width = rect.height * spriteRatio;
    rect.x += (rect.width - width) * pivot.x;
    rect.width = width;
  }
  return rect;
}

void Image::OnPopulateMesh(VertexHelper& mesh) {
  mesh.Clear();
  Ref<Sprite> active = activeSprite();
  const Color32 tint(color_);
  if (!active) {
    Graphic::OnPopulateMesh(mesh);
    return;
  }
  const Vector4 outer = active->outerUV();
  const Vector4 inner = active->innerUV();
  const float unit = pixelsPerUnit();
  const Vector4 border = active->border() / (unit > 0.0f ? unit : 1.0f);
  switch (type_) {
    case Type::Simple:
      ImageMesh::Simple(mesh, DrawingRect(active.Get()), outer, tint);
      break;
    case Type::Sliced:
      if (border == Vector4::Zero()) {
        ImageMesh::Simple(mesh, GetPixelAdjustedRect(), outer, tint);
      } else {
        ImageMesh::Sliced(mesh, GetPixelAdjustedRect(), border, outer, inner, fillCenter_, tint);
      }
      break;
    case Type::Tiled: {
      // Tile sizes follow the sprite's texels, not its pixels per unit.
      const Vector2 tile(active->rect().width - active->border().x - active->border().z,
                         active->rect().height - active->border().y - active->border().w);
      ImageMesh::Tiled(mesh, GetPixelAdjustedRect(), border, outer, inner, tile, fillCenter_, tint);
      break;
    }
    case Type::Filled:
      ImageMesh::Filled(mesh, DrawingRect(active.Get()), outer, fillMethod_, fillOrigin_, fillAmount_,
                        fillClockwise_, tint);
      break;
  }
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Component>& eventCamera) const {
  if (alphaHitTestMinimumThreshold <= 0.0f) return true;
  if (alphaHitTestMinimumThreshold > 1.0f) return false;
  Ref<Sprite> active = activeSprite();
  Ref<RectTransform> rect = rectTransform();
  if (!active || !rect) return true;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, eventCamera, local))
    return false;
  const Rect area = GetPixelAdjustedRect();
  if (area.width <= 0.0f || area.height <= 0.0f) return false;
  // Map the point to the sprite's texels; for sliced images the border keeps its own size.
  Vector2 texel = Vector2::Scale(Rect::PointToNormalized(area, local), active->rect().Size());
  if (type_ == Type::Sliced && !(active->border() == Vector4::Zero())) {
    const Vector4 b = active->border();
    const Vector4 scaled = b / pixelsPerUnit();
    for (int axis = 0; axis < 2; ++axis) {
      const float position = local[axis] - area.Min()[axis];
      const float size = area.Size()[axis];
      const float low = scaled[axis], high = scaled[axis + 2];
      const float spriteSize = active->rect().Size()[axis];
      if (position < low) {
        texel[axis] = position * pixelsPerUnit();
      } else if (position > size - high) {
        texel[axis] = spriteSize - (size - position) * pixelsPerUnit();
      } else {
        const float middle = size - low - high;
        const float t = middle > 0.0f ? (position - low) / middle : 0.0f;
        texel[axis] = b[axis] + t * (spriteSize - b[axis] - b[axis + 2]);
      }
    }
  }
  float alpha = 0;
  if (!active->TryReadAlpha(texel, alpha)) return true;  // an unreadable texture cannot be tested: hit
  return alpha >= alphaHitTestMinimumThreshold;
}

void Image::OnDestroyed() {
  sprite_ = nullptr;
  overrideSprite_ = nullptr;
  Graphic::OnDestroyed();
}

}  // namespace quillon::engine
