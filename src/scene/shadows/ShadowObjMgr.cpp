/*
 * Holds the render type and level for the scene and passes changes on to the registered lights and
 * casters. Awake claims a single weak slot that Instance reads, so it must run before the casters
 * and lights start. They add themselves in Start and remove themselves in OnDestroy.
 */
#include "scene/shadows/ShadowObjMgr.h"

#include <algorithm>

#include "base/Error.h"
#include "scene/shadows/ShadowLight.h"
#include "scene/shadows/ShadowObj.h"

namespace quillon {

namespace {
// Weak, so the slot does not keep a destroyed manager alive.
WeakRef<ShadowObjMgr>& Registered() {
  static WeakRef<ShadowObjMgr> slot;
  return slot;
}

// Erases one entry per call; an item that never registered is simply not found.
template <class T>
void RemoveFirst(std::vector<Ref<T>>& list, const Ref<T>& item) {
  auto at = std::find(list.begin(), list.end(), item);
  if (at != list.end()) list.erase(at);
}
}  // namespace

const TypeInfo& ShadowObjMgr::StaticType() {
  static const TypeInfo type = ClassBuilder<ShadowObjMgr, engine::Behaviour>("Quillon.ShadowObjMgr")
                                   .Field("renderType", &ShadowObjMgr::renderType)
                                   .Field("renderLevel", &ShadowObjMgr::renderLevel)
                                   .Build();
  return type;
}

Ref<ShadowObjMgr> ShadowObjMgr::Instance() { return Registered().Lock(); }

void ShadowObjMgr::Awake() {
  // Thrown before the slot is written, which keeps the first manager registered.
  if (Ref<ShadowObjMgr> other = Instance(); other && other.Get() != this) {
    throw InvalidOperationError("ShadowObjMgr can only have one instance.");
  }
  Registered() = RefTo(this);
  objList.clear();
  objList.reserve(500);
  lightList.clear();
  lightList.reserve(2);
  // Replaces whatever values the two fields held before Awake.
  renderType = ShadowRenderType::ShadowMap;
  renderLevel = ShadowRenderLevel::Middle;
}

void ShadowObjMgr::SetRenderType(ShadowRenderType type) {
  renderType = type;
  // Iterates over a copy, so a light added or removed during the calls cannot invalidate the loop.
  for (const auto& light : std::vector<Ref<ShadowLight>>(lightList)) {
    if (light) light->UpdateLightShadows();
  }
}

void ShadowObjMgr::SetRenderLevel(ShadowRenderLevel level) {
  renderLevel = level;
  for (const auto& obj : std::vector<Ref<ShadowObj>>(objList)) {
    if (obj) obj->UpdateShadowCasting();
  }
}

void ShadowObjMgr::RemoveObj(const Ref<ShadowObj>& obj) { RemoveFirst(objList, obj); }
void ShadowObjMgr::RemoveLight(const Ref<ShadowLight>& light) { RemoveFirst(lightList, light); }

void ShadowObjMgr::OnDestroyed() {
  // A rejected second manager must not clear the slot of the first, hence the identity check.
  if (Registered().Lock().Get() == this) Registered() = nullptr;
  objList.clear();
  lightList.clear();
  Behaviour::OnDestroyed();
}

}  // namespace quillon
