/*
 * Draws a texture region as a single simple mesh over the graphic's rectangle. The setters ignore
 * unchanged values and otherwise mark what must be rebuilt; the mesh is then filled from the
 * current region and colour.
 */
#include "platform/engine/ui/RawImage.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon::engine {

const TypeInfo& RawImage::StaticType() {
  static const TypeInfo type = ClassBuilder<RawImage, MaskableGraphic>("Engine.UI.RawImage")
                                   .Field("texture", &RawImage::texture_, FieldFlags::SerializeField)
                                   .Field("uvRect", &RawImage::uvRect_, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

void RawImage::setTexture(Ref<Texture> texture) {
  if (texture.Get() == texture_.Get()) return;
  texture_ = std::move(texture);
  // A new texture needs the material refreshed as well as the mesh, whereas a new region changes
  // only the vertices' texture coordinates.
  SetVerticesDirty();
  SetMaterialDirty();
}

void RawImage::setUvRect(Rect rect) {
  if (rect == uvRect_) return;
  uvRect_ = rect;
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  Ref<RectTransform> rect = rectTransform();
  if (!texture_ || !rect) return;
  // With both anchors equal the parent adds nothing to the size, so the size delta is the whole
  // size: a 512 by 256 texture with a region 0.5 wide and 1 high gives 256 by 256.
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(Vector2(static_cast<float>(texture_->width()) * uvRect_.width,
                             static_cast<float>(texture_->height()) * uvRect_.height));
}

void RawImage::OnPopulateMesh(VertexHelper& mesh) {
  mesh.Clear();
  ImageMesh::Simple(mesh, GetPixelAdjustedRect(),
                    Vector4(uvRect_.XMin(), uvRect_.YMin(), uvRect_.XMax(), uvRect_.YMax()), Color32(color_));
}

void RawImage::OnDestroyed() {
  texture_ = nullptr;
  Graphic::OnDestroyed();
}

}  // namespace quillon::engine
