#pragma once
/// The hidden object that carries the engine's UI, input and GUI drivers.

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

/// The driver of type T on the host object of the running world, made with the host when missing; null
/// when no world runs. The host survives scene loads and dies with its world, and so do its drivers.
template <class T>
Ref<T> UiDriverOf();

/// The host object itself, or null when no world runs.
Ref<GameObject> UiHostObject();

template <class T>
Ref<T> UiDriverOf() {
  Ref<GameObject> host = UiHostObject();
  return host ? host->GetOrAddComponent<T>() : nullptr;
}

}  // namespace quillon::engine
