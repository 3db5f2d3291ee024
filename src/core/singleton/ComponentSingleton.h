#pragma once
/// A base for engine components that exist once: the first one found or created is the instance, a
/// second one destroys itself.

#include <string>

#include "platform/engine/log/Debug.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

/// T derives from ComponentSingleton<T> and is registered. Main thread only.
template <class T>
class ComponentSingleton : public engine::Behaviour {
 public:
  /// The live component, found among the loaded objects when none is held; it never makes one. The
  /// first one found is initialised once.
  static Ref<T> Instance() {
    if (!Slot()) {
      Slot() = engine::EngineObject::FindObjectOfType<T>();
      if (Slot() && !Initialized()) {
        Initialized() = true;
        Slot()->Init();
      }
    }
    return Slot() ? Slot() : nullptr;
  }

  /// A flag that callers may set and read; nothing here uses it.
  static bool& IsTemporaryInstance() {
    static bool temporary = false;
    return temporary;
  }

  /// The place for a subclass's one-time set-up.
  virtual void Init() {}

  /// Becomes the instance, or logs an error and destroys itself at once when another one lives.
  void Awake() override {
    if (!Slot()) {
      Slot() = Ref<T>(static_cast<T*>(this));
    } else if (Slot().Get() != this) {
      engine::Debug::LogError("Another instance of" + T::StaticType().fullName +
                              " is already exist! Destroying self...");
      engine::EngineObject::DestroyImmediate(RefTo(this));
      return;
    }
    if (!Initialized()) {
      engine::EngineObject::DontDestroyOnLoad(GetGameObject());
      Initialized() = true;
      Slot()->Init();
    }
  }

  void OnApplicationQuit() override { Slot() = nullptr; }

 private:
  static Ref<T>& Slot() {
    static Ref<T> instance;
    return instance;
  }
  static bool& Initialized() {
    static bool initialized = false;
    return initialized;
  }
};

}  // namespace quillon
