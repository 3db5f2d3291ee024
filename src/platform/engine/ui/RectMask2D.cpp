/*
 * Finds the clip rectangle of a graphic by walking from its own object up through its ancestors
 * and intersecting the enabled masks met on the way. Nothing is cached here; toggling a mask only
 * marks the graphics below it for a rebuild.
 */
#include "platform/engine/ui/RectMask2D.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/MaskableGraphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon::engine {

const TypeInfo& RectMask2D::StaticType() {
  static const TypeInfo type = ClassBuilder<RectMask2D, UIBehaviour>("Engine.UI.RectMask2D").Build();
  return type;
}

std::optional<Rect> RectMask2D::ClipRectFor(const Graphic& graphic) {
  std::optional<Rect> clip;
  const auto* maskable = dynamic_cast<const MaskableGraphic*>(&graphic);
  if (maskable != nullptr && !maskable->maskable()) return clip;
  for (Ref<Transform> at = graphic.GetTransform(); at; at = at->Parent()) {
    Ref<GameObject> object = at->GetGameObject();
    Ref<RectMask2D> mask = object->GetComponent<RectMask2D>();
    Ref<RectTransform> rect = object->GetComponent<RectTransform>();
    // A skipped object does not end the walk, so masks further up still count.
    if (!mask || !mask->Enabled() || !rect) continue;
    const auto corners = rect->GetWorldCorners();
    // Taking the extremes of all four corners gives an axis-aligned box, so a rotated mask clips
    // to its bounds.
    Vector2 min(corners[0]), max(corners[0]);
    for (const Vector3& corner : corners) {
      min = Vector2::Min(min, Vector2(corner));
      max = Vector2::Max(max, Vector2(corner));
    }
    Rect own = Rect::MinMaxRect(min.x, min.y, max.x, max.y);
    if (clip) {
      own = Rect::MinMaxRect(Mathf::Max(own.XMin(), clip->XMin()), Mathf::Max(own.YMin(), clip->YMin()),
                             Mathf::Min(own.XMax(), clip->XMax()), Mathf::Min(own.YMax(), clip->YMax()));
      // Masks that do not overlap leave an empty rectangle, not "no clip": x ranges 0 to 100 and
      // 150 to 200 give a width of -50, raised to 0.
      if (own.width < 0) own.width = 0;
      if (own.height < 0) own.height = 0;
    }
    clip = own;
  }
  return clip;
}

void RectMask2D::MarkBelow() {
  if (!IsAlive() || OwnerOrNull() == nullptr) return;
  for (const auto& graphic : GetComponentsInChildren<Graphic>()) graphic->SetVerticesDirty();
}

}  // namespace quillon::engine
