/*
 * Converts rectangles between the local spaces of rect transforms and world space, and writes
 * rectangles back as size delta and anchored position. Every conversion goes through one
 * corner-mapping step; copying a rectangle converts it to the target's space, then aligns the
 * target to it. The colour and clipboard functions are thin wrappers that share nothing with the
 * rest.
 */
#include "ui/widgets/UITool.h"

#include "platform/engine/device/Clipboard.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/text/RichText.h"

namespace quillon::UITool {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

Rect TransformRect(const engine::Matrix4x4& matrix, Rect rect) {
  // The size is the difference of the mapped corners, so a mirroring matrix gives a negative one:
  // x from 0 to 10 under a scale of -1 gives width -10.
  const Vector3 p1 = matrix.MultiplyPoint({rect.XMin(), rect.YMin(), 0});
  const Vector3 p2 = matrix.MultiplyPoint({rect.XMax(), rect.YMax(), 0});
  return Rect(p1.x, p1.y, p2.x - p1.x, p2.y - p1.y);
}

Rect RectTransformToScreenSpace(const Ref<engine::RectTransform>& transform) {
  return TransformRect(transform->GetTransform()->LocalToWorldMatrix(), transform->GetRect());
}

Rect RectTransformToTargetSpace(const Ref<engine::RectTransform>& source,
                                const Ref<engine::RectTransform>& target) {
  const engine::Matrix4x4 matrix =
      target->GetTransform()->WorldToLocalMatrix() * source->GetTransform()->LocalToWorldMatrix();
  return TransformRect(matrix, source->GetRect());
}

namespace {
// A pivot of (0.5, 0) in a 100 by 40 rectangle at (10, 20) gives (60, 20).
Vector2 PivotPoint(const engine::RectTransform& transform, Rect rect) {
  const Vector2 p = transform.Pivot();
  return {rect.XMin() + p.x * rect.width, rect.YMin() + p.y * rect.height};
}
}  // namespace

void RectTransformSetRect(const Ref<engine::RectTransform>& transform, Rect rect) {
  transform->SetSizeDelta(rect.Size());
  transform->SetAnchoredPosition(PivotPoint(*transform, rect));
}

void RectTransformAlignToRect(const Ref<engine::RectTransform>& transform, Rect rect) {
  transform->SetSizeDelta(rect.Size());
  transform->SetAnchoredPosition(transform->AnchoredPosition() + PivotPoint(*transform, rect));
}

void RectTransformCopyRect(const Ref<engine::RectTransform>& source,
                           const Ref<engine::RectTransform>& target) {
  // The rectangle is computed before the target changes, since the target's own matrix takes part
  // in it.
  RectTransformAlignToRect(target, RectTransformToTargetSpace(source, target));
}

engine::Color ParseHexColorString(const std::string& colorStr) {
  return engine::ParseHtmlColor(colorStr).value_or(engine::Color::White());
}

void CopyTextContent(const std::string& text) { engine::Clipboard::SetText(text); }

}  // namespace quillon::UITool
