/*
 * Turns the runtime's quality level into an on or off state for the object or the listed
 * components. Start applies the current level and then subscribes OnQualityChanged, which handles
 * later changes until Unsubscribe removes it.
 */
#include "scene/quality/QualityAdapter.h"

#include "core/extensions/ComponentExtension.h"
#include "runtime/root/GameRuntime.h"

namespace quillon {

const TypeInfo& QualityAdapter::StaticType() {
  static const TypeInfo type =
      ClassBuilder<QualityAdapter, engine::Behaviour>("Quillon.QualityAdapter")
          .Field("qualityThreshold", &QualityAdapter::qualityThreshold, FieldFlags::SerializeField)
          .Field("visible", &QualityAdapter::visible, FieldFlags::SerializeField)
          .Field("components", &QualityAdapter::components, FieldFlags::SerializeField)
          .Build();
  return type;
}

void QualityAdapter::Start() {
  const Ref<GameRuntime> runtime = GameRuntime::instance();
  if (!runtime) return;
  // Applied by hand so that the object is right from the start, before a change event arrives.
  // Without a runtime, Start leaves everything as it is.
  OnQualityChanged(runtime->qualityLevel);
  runtime->qualityChangeEvent.Add(
      Delegate<void(int32_t)>::Bind<&QualityAdapter::OnQualityChanged>(Ref<QualityAdapter>(this)));
  subscribed_ = true;
}

void QualityAdapter::OnQualityChanged(int32_t quality) {
  // `visible` flips the comparison. With threshold 2, level 2 gives true and level 1 false; with
  // `visible` set, level 2 gives false and level 1 true.
  const bool active = (quality >= qualityThreshold) != visible;
  if (!components.empty()) {
    for (const Ref<engine::Behaviour>& component : components) {
      if (component) component->SetEnabled(active);
    }
    return;
  }
  ComponentExtension::SetActive(Ref<QualityAdapter>(this), active);
}

void QualityAdapter::Unsubscribe() {
  // Both destroy callbacks come through here; the flag lets only the first one remove the
  // delegate.
  if (!subscribed_) return;
  subscribed_ = false;
  if (const Ref<GameRuntime> runtime = GameRuntime::instance()) {
    runtime->qualityChangeEvent.Remove(
        Delegate<void(int32_t)>::Bind<&QualityAdapter::OnQualityChanged>(Ref<QualityAdapter>(this)));
  }
}

void QualityAdapter::OnDestroy() { Unsubscribe(); }

void QualityAdapter::OnDestroyed() {
  Unsubscribe();
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
