/*
 * Captures the renderers below the component into one InstancingGroup at Start and draws that
 * group from LateUpdate when it passes the camera test. The root runtime supplies the camera once,
 * at Start, and its target again on each targetChangeEvent; the target reaches the units through
 * the shared config. Both teardown hooks undo the subscription and destroy the group's units.
 */
#include "scene/instancing/InstancingBehaviour.h"

#include <algorithm>

#include "core/extensions/TransformExtension.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/Time.h"
#include "runtime/root/GameRuntime.h"

namespace quillon {

const TypeInfo& InstancingBehaviour::StaticType() {
  static const TypeInfo type =
      ClassBuilder<InstancingBehaviour, engine::Behaviour>("Quillon.InstancingBehaviour")
          .Field("config", &InstancingBehaviour::config, FieldFlags::SerializeField)
          .Field("destroyChildren", &InstancingBehaviour::destroyChildren, FieldFlags::SerializeField)
          .Build();
  return type;
}

const TypeInfo& Vegetations::StaticType() {
  static const TypeInfo type = ClassBuilder<Vegetations, InstancingBehaviour>("Quillon.Vegetations").Build();
  return type;
}

void InstancingBehaviour::Start() {
  // The config must exist, with its support flag set, before the group is made: the group and its
  // units read this same object.
  if (!config) config = MakeRef<InstancingConfig>();
  config->isGPUInstancingSupported = engine::Device::Facts().supportsInstancing;
  group = MakeRef<InstancingGroup>(config);
  if (config->isGPUInstancingSupported) group->AddNodeRecursive(GetTransform());
  group->UpdateDebugData();
  // Only after the capture, since AddNodeRecursive reads matrices, meshes and materials from these
  // children.
  if (destroyChildren) TransformExtension::RemoveAllChildren(GetTransform());
  if (const Ref<GameRuntime> runtime = GameRuntime::instance()) {
    runtime->targetChangeEvent.Add(
        Delegate<void()>::Bind<&InstancingBehaviour::OnTargetChange>(Ref<InstancingBehaviour>(this)));
    subscribed_ = true;
    mainCamera = runtime->mainCamera;
    // Called once by hand, so the target is set without waiting for a change.
    OnTargetChange();
  }
}

void InstancingBehaviour::OnTargetChange() {
  const Ref<GameRuntime> runtime = GameRuntime::instance();
  config->target = runtime ? runtime->target : nullptr;
}

void InstancingBehaviour::LateUpdate() {
  if (!group || !config->isGPUInstancingSupported) return;
  // Without a camera there is no culling and the group is drawn every time.
  if (mainCamera) {
    frustum->Init(*mainCamera);
    const engine::Vector3 half = group->bounds.extents();
    if (!frustum->IsSphereVisible(group->bounds.center(), std::max({half.x, half.y, half.z}))) {
      isCulled = true;
      return;
    }
    isCulled = !frustum->IsBoundsVisible(group->bounds);
    if (isCulled) return;
  }
  group->ManualUpdate(engine::Time::DeltaTime());
}

void InstancingBehaviour::Unsubscribe() {
  // The flag makes the second teardown call a no-op, and skips the removal when Start found no
  // runtime.
  if (!subscribed_) return;
  subscribed_ = false;
  if (const Ref<GameRuntime> runtime = GameRuntime::instance()) {
    // The delegate is built from the same method and object as the one added in Start.
    runtime->targetChangeEvent.Remove(
        Delegate<void()>::Bind<&InstancingBehaviour::OnTargetChange>(Ref<InstancingBehaviour>(this)));
  }
}

void InstancingBehaviour::OnDestroy() {
  Unsubscribe();
  if (group) group->Destroy();
}

void InstancingBehaviour::OnDestroyed() {
  Unsubscribe();
  if (group) group->Destroy();
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
