/*
 * Keeps the list of enabled raycasters and tests the graphics of one canvas tree against a pointer
 * position. Raycast walks the sorting canvases in the registry's order, keeps those that are its
 * own canvas or lie below it, and puts each collected graphic through Hits. Hits pile up in draw
 * order in a scratch vector and are appended to the caller's results in reverse, so what the
 * caller already gathered stays in place. Enabling and disabling edit the shared list, which All
 * exposes by reference.
 */
#include "platform/engine/input/GraphicRaycaster.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/ScreenCamera.h"

namespace quillon::engine {

namespace {

std::vector<Ref<GraphicRaycaster>>& Live() {
  static std::vector<Ref<GraphicRaycaster>> raycasters;
  return raycasters;
}

// Runs the flag and rectangle checks before the graphic's own Raycast. `world` may be written even
// when the answer is false, so read it only after a true result.
bool Hits(const Graphic& graphic, Vector2 point, const Ref<Component>& camera, bool ignoreReversed,
          Vector3& world) {
  if (!graphic.raycastTarget || !graphic.IsActive()) return false;
  Ref<RectTransform> rect = graphic.rectTransform();
  if (!rect) return false;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, point, camera, local)) return false;
  if (!rect->GetRect().Contains(local)) return false;
  world = graphic.GetTransform()->TransformPoint(Vector3(local.x, local.y, 0));
  if (const ScreenCamera* projector = AsScreenCamera(camera)) {
    const Vector3 facing = graphic.GetTransform()->Rotation() * Vector3::Forward();
    const Vector3 forward = projector->CameraRotation() * Vector3::Forward();
    if (ignoreReversed && Vector3::Dot(facing, forward) <= 0.0f) return false;
  } else if (auto clip = RectMask2D::ClipRectFor(graphic); clip && !clip->Contains(point)) {
    return false;
  }
  return graphic.Raycast(point, camera);
}

}  // namespace

const TypeInfo& GraphicRaycaster::StaticType() {
  static const TypeInfo type = ClassBuilder<GraphicRaycaster, UIBehaviour>("Engine.UI.GraphicRaycaster")
                                   .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics)
                                   .Build();
  return type;
}

const std::vector<Ref<GraphicRaycaster>>& GraphicRaycaster::All() { return Live(); }

void GraphicRaycaster::OnEnable() { Live().push_back(RefTo(this)); }

// Finds the entry by identity. A raycaster that is enabled again goes to the end of the list,
// which changes its place in All.
void GraphicRaycaster::OnDisable() {
  std::erase_if(Live(), [this](const Ref<GraphicRaycaster>& known) { return known.Get() == this; });
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Ref<Canvas> canvas = GetComponent<Canvas>();
  Ref<CanvasUpdateRegistry> registry = CanvasUpdateRegistry::Instance();
  if (!canvas || !canvas->IsActive() || !registry) return;
  const Ref<Component> camera = canvas->EventCamera();
  const ScreenCamera* projector = AsScreenCamera(camera);
  std::vector<RaycastResult>& own = own_;
  std::vector<Ref<Graphic>>& graphics = graphics_;
  own.clear();
  registry->SortingCanvases(sorting_);
  for (const auto& sorting : sorting_) {
    const bool mine =
        sorting.Get() == canvas.Get() || sorting->GetTransform()->IsChildOf(*canvas->GetTransform());
    if (!mine) continue;
    graphics.clear();
    CanvasUpdateRegistry::CollectGraphics(*sorting, graphics);
    for (size_t i = 0; i < graphics.size(); ++i) {
      Vector3 world;
      if (!Hits(*graphics[i], eventData.position, camera, ignoreReversedGraphics, world)) continue;
      RaycastResult hit;
      hit.gameObject = graphics[i]->GetGameObject();
      hit.module = RefTo<Component>(this);
      hit.sortingOrder = sorting->sortingOrder;
      // The depth is the index within this sorting canvas and starts again at 0 for the next one,
      // so depths compare only between hits of the same canvas.
      hit.depth = static_cast<int32_t>(i);
      hit.screenPosition = eventData.position;
      hit.worldPosition = world;
      hit.eventCamera = camera;
      if (projector != nullptr) {
        const Vector3 forward = projector->CameraRotation() * Vector3::Forward();
        // Distance is measured along the camera's forward direction, not straight to the point:
        // with the camera at (0, 0, -10) and forward (0, 0, 1), a hit at (3, 0, 5) gets 15. A
        // negative value lies behind the camera and is dropped.
        hit.distance = Vector3::Dot(world - projector->CameraPosition(), forward);
        if (hit.distance < 0.0f) continue;
      }
      own.push_back(hit);
    }
  }
  // Later-drawn graphics are in front.
  results.insert(results.end(), own.rbegin(), own.rend());
  // Clearing keeps the capacity but lets go of the references, so the scratch vectors keep no
  // object alive between calls.
  own.clear();
  graphics.clear();
  sorting_.clear();
}

}  // namespace quillon::engine
