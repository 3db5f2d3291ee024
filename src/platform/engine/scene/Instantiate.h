#pragma once

#include "platform/engine/assets/Template.h"
#include "platform/engine/object/GameObject.h"

// Copies of templates and of live objects. The copy's saved fields are set, and references inside the
// copied hierarchy point at the copies, before any of its creation calls run; an active copy runs them
// inside the call. Main thread.

namespace quillon::engine {

/// The object a template describes, made under `parent` (null: a root of the active scene). With
/// `worldPositionStays` the saved pose is a world pose, else a pose relative to the parent. Throws
/// JsonError naming the template's file and field when it does not read.
Ref<GameObject> Instantiate(const Ref<Template>& original, const Ref<Transform>& parent = nullptr,
                            bool worldPositionStays = false);

/// A copy of a live object and its children, named "<name>(Clone)". Without a parent the copy takes the
/// original's world pose.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent = nullptr,
                            bool worldPositionStays = false);

/// A copy of the component's whole object; returns the copy's counterpart of the component.
Ref<Component> Instantiate(const Ref<Component>& original, const Ref<Transform>& parent = nullptr,
                           bool worldPositionStays = false);

template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(const Ref<T>& original,
                                                            const Ref<Transform>& parent = nullptr,
                                                            bool worldPositionStays = false) {
  return Instantiate(Ref<Component>(original), parent, worldPositionStays).template As<T>();
}

}  // namespace quillon::engine
