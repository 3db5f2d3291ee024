#pragma once
/// A lazily created plain singleton for managers that exist once and need no engine object.

#include <string>
#include <string_view>

#include "base/TypeInfo.h"

namespace quillon {

namespace detail {
void LogSingletonCreated(std::string_view className);
/// Names the generic base's entry after its type argument, as a generic type is named: for
/// "Quillon.TaskManager", "Quillon.Singleton<Quillon.TaskManager>", short name
/// "Singleton<Quillon.TaskManager>". The scripts see it under its own Lua name.
TypeInfo NamedSingletonType(TypeInfo type, std::string_view instanceTypeName);
}  // namespace detail

/// T derives from Singleton<T>, is registered (StaticType) and constructible without arguments. The
/// instance is made on first use, on the main thread, before other threads use it. Holders that run
/// callbacks keep a reference to the instance for the call, so ClearInstance from inside one is safe.
template <class T>
class Singleton : public Object {
 public:
  /// The generic base's own entry, so that bindings can name it as T's base.
  static const TypeInfo& StaticType() {
    static const TypeInfo type = detail::NamedSingletonType(
        ClassBuilder<Singleton<T>, Object>("Quillon.Singleton").Build(), T::StaticType().fullName);
    return type;
  }

  /// The instance, made (and its creation logged) when there is none.
  static Ref<T> Instance() {
    Ref<T>& slot = Slot();
    if (!slot) {
      detail::LogSingletonCreated(T::StaticType().name);
      slot = MakeRef<T>();
    }
    return slot;
  }
  static bool HasInstance() { return static_cast<bool>(Slot()); }
  /// Forgets the instance; the next Instance() makes a new one.
  static void ClearInstance() { Slot() = nullptr; }

  /// A bare base object: scripts may make one, though everything it offers is static.
  Singleton() = default;

 private:
  static Ref<T>& Slot() {
    static Ref<T> instance;
    return instance;
  }
};

}  // namespace quillon
