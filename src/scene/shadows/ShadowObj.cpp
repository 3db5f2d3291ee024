/*
 * Decides whether an object's renderers cast shadows, and prepares what command-buffer shadows
 * need. Start reads the manager's render type, fills the bounds and renderer list in that mode,
 * applies the casting level and registers. From then on the manager calls UpdateShadowCasting when
 * its level changes, while Update moves the bounds of moving casters.
 */
#include "scene/shadows/ShadowObj.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/renderer/LODGroup.h"
#include "scene/shadows/ShadowObjMgr.h"

namespace quillon {

const TypeInfo& ShadowObj::StaticType() {
  static const TypeInfo type = ClassBuilder<ShadowObj, engine::Behaviour>("Quillon.ShadowObj")
                                   .Field("renderLevel", &ShadowObj::renderLevel)
                                   .Field("isMove", &ShadowObj::isMove)
                                   .Build();
  return type;
}

bool ShadowObj::IsVisible() const { return Enabled() && GetGameObject()->ActiveInHierarchy(); }

void ShadowObj::UpdateShadowCasting() {
  Ref<ShadowObjMgr> manager = ShadowObjMgr::Instance();
  if (!manager) return;
  // Compares the enum numbers: at manager level Middle (3) a Low (2) caster casts and a VeryHigh
  // (5) one does not.
  bool cast = manager->renderLevel >= renderLevel;
  for (const auto& renderer : GetGameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    renderer->shadowCastingMode = cast ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off;
  }
}

std::vector<Ref<engine::Renderer>> ShadowObj::DrawnRenderers() const {
  // With a LOD group that has levels, only level 0 counts, less its null entries; otherwise the
  // active renderers below are taken.
  if (Ref<engine::LODGroup> group = GetGameObject()->GetComponent<engine::LODGroup>();
      group && group->LodCount() > 0) {
    std::vector<Ref<engine::Renderer>> level0;
    for (const auto& renderer : group->GetLODs()[0].renderers) {
      if (renderer) level0.push_back(renderer);
    }
    return level0;
  }
  return GetGameObject()->GetComponentsInChildren<engine::Renderer>(false);
}

void ShadowObj::ComputeBounds() {
  // Starts from a small box at the object's position, so an object without colliders or renderers
  // still has bounds, and the position lies inside them.
  bounds = engine::Bounds(GetTransform()->Position(), {0.1f, 0.1f, 0.1f});
  bool fromColliders = false;
  // One enabled collider is enough to leave the renderers out of the box.
  for (const auto& collider : GetGameObject()->GetComponentsInChildren<engine::Collider>(false)) {
    if (!collider->Enabled()) continue;
    bounds.Encapsulate(collider->GetBounds());
    fromColliders = true;
  }
  if (fromColliders) return;
  for (const auto& renderer : DrawnRenderers()) bounds.Encapsulate(renderer->GetBounds());
}

void ShadowObj::Start() {
  Ref<ShadowObjMgr> manager = ShadowObjMgr::Instance();
  if (!manager) return;
  // The mode is taken from the manager here, once, and Update relies on the flag it sets.
  if (manager->renderType == ShadowRenderType::ProjectorCommandBuff) {
    isCmdBuffRender = true;
    ComputeBounds();
    shadowRenders = DrawnRenderers();
  }
  UpdateShadowCasting();
  manager->AddObj(RefTo(this));
}

void ShadowObj::Update() {
  // Moves the centre only; the size stays as ComputeBounds left it.
  if (isMove && isCmdBuffRender) bounds.center = GetTransform()->Position();
}

void ShadowObj::OnDestroy() {
  if (Ref<ShadowObjMgr> manager = ShadowObjMgr::Instance()) manager->RemoveObj(RefTo(this));
}

}  // namespace quillon
