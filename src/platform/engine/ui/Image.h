#pragma once
/// A graphic that draws a sprite: whole, nine-sliced, tiled or partly filled.

#include "platform/engine/ui/MaskableGraphic.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/layout/LayoutInterfaces.h"

namespace quillon::engine {

/// The sprite drawn is the override sprite when set, else the sprite; without either the rectangle is
/// drawn in the colour alone. Pointers hit only where the sprite's alpha reaches the hit threshold, when
/// one is set and the texture is readable. Main thread only.
class Image : public Extends<Image, MaskableGraphic>, public ILayoutElement, public ICanvasRaycastFilter {
 public:
  static const TypeInfo& StaticType();

  enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod : int32_t {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
  };
  /// Origins: Horizontal Left 0, Right 1; Vertical Bottom 0, Top 1; Radial90 BottomLeft 0, TopLeft 1,
  /// TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2, Right 3; Radial360 Bottom 0, Right 1,
  /// Top 2, Left 3.
  using FillOrigin = int32_t;

  Ref<Sprite> sprite() const { return sprite_; }
  void setSprite(Ref<Sprite> sprite);
  Ref<Sprite> overrideSprite() const { return overrideSprite_; }
  void setOverrideSprite(Ref<Sprite> sprite);
  /// The override sprite when it is alive, else the sprite.
  Ref<Sprite> activeSprite() const;

  Type type() const { return type_; }
  void setType(Type type) { Change(type_, type); }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool value) { Change(preserveAspect_, value); }
  bool fillCenter() const { return fillCenter_; }
  void setFillCenter(bool value) { Change(fillCenter_, value); }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method);
  /// 0 to 1: how much of a filled image shows.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) { Change(fillAmount_, Mathf::Clamp01(amount)); }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool value) { Change(fillClockwise_, value); }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(FillOrigin origin) { Change(fillOrigin_, origin); }
  /// Scales the sprite's pixels per unit for sliced and tiled drawing; values not above zero are refused.
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void setPixelsPerUnitMultiplier(float value);
  /// Sprite pixels per canvas unit: the sprite's own over the canvas's reference, times the multiplier.
  float pixelsPerUnit() const;
  /// The least sprite alpha that a pointer hits; 0 hits everywhere in the rectangle.
  float alphaHitTestMinimumThreshold = 0;

  Ref<Texture> mainTexture() const override;
  /// Makes the rectangle the sprite's size in canvas units.
  void SetNativeSize();

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

  bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Component>& eventCamera) const override;

 protected:
  void OnPopulateMesh(VertexHelper& mesh) override;
  void OnDestroyed() override;

 private:
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
  }
  /// The sprite's rectangle fitted into ours, keeping its aspect when asked.
  Rect DrawingRect(const Sprite* sprite) const;

  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  FillOrigin fillOrigin_ = 0;
  float pixelsPerUnitMultiplier_ = 1;
};

/// The mesh builders behind Image; each writes into an emptied builder. Positions are in the rectangle's
/// space, UVs within the sprite's outer (and inner) UV rectangles.
namespace ImageMesh {
void Simple(VertexHelper& mesh, Rect rect, Vector4 uv, Color32 color);
/// Nine quads; `border` is left, bottom, right, top in rectangle units, shrunk to fit a small rectangle.
void Sliced(VertexHelper& mesh, Rect rect, Vector4 border, Vector4 outerUV, Vector4 innerUV, bool fillCenter,
            Color32 color);
/// The centre repeats at `tileSize`; with a border, the edges repeat along their length. The tile counts
/// keep their proportions within the vertex limit, each at least 1.
void Tiled(VertexHelper& mesh, Rect rect, Vector4 border, Vector4 outerUV, Vector4 innerUV, Vector2 tileSize,
           bool fillCenter, Color32 color);
void Filled(VertexHelper& mesh, Rect rect, Vector4 uv, Image::FillMethod method, int32_t origin, float amount,
            bool clockwise, Color32 color);
}  // namespace ImageMesh

const TypeInfo& DescribeType(TypeTag<Image::Type>);
const TypeInfo& DescribeType(TypeTag<Image::FillMethod>);

}  // namespace quillon::engine
