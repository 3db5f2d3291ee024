/*
 * Turns the visibility of quadtree leaves into one enter or exit reaction per object. Start builds
 * the reaction and registers with the scene manager; the tree then puts the object into leaves,
 * which record themselves here and raise or lower the visible count. Only a change between zero
 * and non-zero reaches the reaction and the script callback. Teardown does its work once, however
 * the object ends, and takes it out of its leaves before it destroys the reaction.
 */
#include "scene/streaming/SceneObject.h"

#include <algorithm>

#include "platform/engine/device/Device.h"
#include "platform/engine/object/GameObject.h"
#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneQuadNode.h"

namespace quillon {

const TypeInfo& SceneObject::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SceneObject, engine::Behaviour>("Quillon.SceneObject")
          .Field("lodLevel", &SceneObject::lodLevel)
          .Field("lodExpressType", &SceneObject::lodExpressType)
          .Field("recursive", &SceneObject::recursive)
          .Field("layerMask", &SceneObject::layerMask)
          .Field("enableInstancing", &SceneObject::enableInstancing)
          .Field("disableWhenInstancingFail", &SceneObject::disableWhenInstancingFail)
          .Field("destroyChildren", &SceneObject::destroyChildren)
          .Field("enableCustomBounds", &SceneObject::enableCustomBounds)
          .Field("bounds", &SceneObject::bounds)
          .Field("isHandled", &SceneObject::isHandled, FieldFlags::Public | FieldFlags::NonSerialized)
          .Method("InitLOD", &SceneObject::InitLOD)
          .Build();
  return type;
}

bool SceneObject::HasIncludeTag(const std::string& tag) const {
  return includeTags && std::find(includeTags->begin(), includeTags->end(), tag) != includeTags->end();
}

void SceneObject::Awake() { renderComponent = GetComponent<engine::Renderer>(); }

void SceneObject::Start() { InitLOD(); }

void SceneObject::InitLOD() {
  if (isInitialized_) return;
  isInitialized_ = true;
  if (lodLevel == SceneLODLevel::NoLOD) return;
  if (enableInstancing && !engine::Device::Facts().supportsInstancing) {
    if (disableWhenInstancingFail) {
      GetGameObject()->SetActive(false);
      return;
    }
    // Falls back to ordinary drawing: with the flag cleared the tree files this as a normal scene
    // object.
    enableInstancing = false;
  }
  // The reaction must exist before AddObject: a leaf already in view counts the object at once,
  // and the enter reaction would be lost.
  lodExpress = SceneLODExpressFactory::Create(lodExpressType);
  lodExpress->Init(Ref<SceneObject>(this));
  SceneMgr::instance()->AddObject(Ref<SceneObject>(this));
}

void SceneObject::IncVisibleCount(int32_t delta) {
  // Two visible leaves give 2; losing one gives 1 and no reaction, losing both gives 0 and the
  // exit. The clamp covers removal from a leaf whose walk hasn't counted the object yet.
  visibleCount_ = std::max(0, visibleCount_ + delta);
  const bool now = visibleCount_ > 0;
  if (now == visible_) return;
  visible_ = now;
  RefreshExpress();
}

void SceneObject::RefreshExpress() {
  // The reaction or the callback may destroy this object; keep it until both ran.
  const Ref<SceneObject> self(this);
  if (const Ref<SceneLODExpress> express = lodExpress) {
    if (visible_) {
      express->OnEnterRange();
    } else {
      express->OnExitRange();
    }
  }
  // Read after the reaction, because a teardown inside it clears the callback.
  if (const Ref<lua::LuaFunction> callback = visibleChange) callback->Invoke(visible_);
}

void SceneObject::RemoveSelfFromTree() {
  // A leaf may call back into this object; walk a copy.
  const std::vector<Ref<SceneQuadNode>> held = std::exchange(nodes_, {});
  for (const Ref<SceneQuadNode>& node : held) node->RemoveObject(*this);
}

void SceneObject::CopyFrom(const SceneObject& parent) {
  // The recursive flag isn't copied, so a child component added by the tree doesn't register its
  // own children again.
  lodLevel = parent.lodLevel;
  lodExpressType = parent.lodExpressType;
  enableInstancing = parent.enableInstancing;
  disableWhenInstancingFail = parent.disableWhenInstancingFail;
  enableCustomBounds = parent.enableCustomBounds;
  bounds = parent.bounds;
}

BoundsFast SceneObject::GetBounds() const {
  if (enableCustomBounds) {
    return BoundsFast(bounds).ApplyMatrix(GetTransform()->LocalToWorldMatrix());
  }
  if (renderComponent) return BoundsFast(renderComponent->GetBounds());
  return BoundsFast(GetTransform()->Position(), engine::Vector3::Zero());
}

void SceneObject::Destroy() {
  Teardown();
  engine::EngineObject::Destroy(Ref<SceneObject>(this));
}

void SceneObject::OnDestroy() { Teardown(); }

void SceneObject::OnDestroyed() {
  // Objects that never woke get no OnDestroy, yet leaves may hold them.
  Teardown();
  engine::Behaviour::OnDestroyed();
}

void SceneObject::Teardown() {
  if (tornDown_) return;
  tornDown_ = true;
  // Cleared before leaving the leaves, so scripts don't hear of the exit; the reaction is still
  // set then and gets its OnExitRange if the count falls to zero.
  visibleChange = nullptr;
  RemoveSelfFromTree();
  if (const Ref<SceneLODExpress> express = std::exchange(lodExpress, nullptr)) express->Destroy();
}

}  // namespace quillon
