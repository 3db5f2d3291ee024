#pragma once
/// A control's event as the scripts see it: `button.onClick:AddListener(f)`.

#include <string>

#include "base/Error.h"
#include "base/TypeInfo.h"
#include "platform/engine/ui/UiEvent.h"
#include "platform/lua/Binder.h"
#include "platform/lua/LuaDelegate.h"

namespace quillon::wraps {

/// The Lua name of the handle type of UiEvent<Args...>: "UiEvent" and the argument names joined by
/// underscores ("UiEvent_bool", "UiEvent_string").
template <class... Args>
std::string UiEventName() {
  return (std::string("UiEvent") + ... + ("_" + lua::DelegateArgumentName<Args>()));
}

/// Holds the control that owns the event, so the event lives as long as a script keeps the handle; once
/// the control is destroyed every call raises the destroyed-object error. A Lua function added twice is
/// two listeners, and removing it removes one, as the event itself does.
template <class... Args>
class UiEventHandle final : public Extends<UiEventHandle<Args...>, Object> {
 public:
  using Event = engine::UiEvent<Args...>;
  using Listener = typename Event::Listener;

  static const TypeInfo& StaticType() {
    static const TypeInfo type =
        ClassBuilder<UiEventHandle, Object>("Engine.UI." + UiEventName<Args...>()).Build();
    return type;
  }

  UiEventHandle(Ref<Object> owner, Event& event) : owner_(std::move(owner)), event_(&event) {}

  void AddListener(Listener listener) {
    if (listener) Live().AddListener(std::move(listener));
  }
  void RemoveListener(Listener listener) { Live().RemoveListener(listener); }
  void RemoveAllListeners() { Live().RemoveAllListeners(); }
  void Invoke(Args... arguments) { Live().Invoke(arguments...); }
  int32_t GetPersistentEventCount() { return static_cast<int32_t>(Live().GetPersistentEventCount()); }
  /// What keeps the event alive: its control, or the event itself when it is an object of its own.
  const Ref<Object>& owner() const { return owner_; }

  bool Equals(const Object& other) const override {
    auto* handle = dynamic_cast<const UiEventHandle*>(&other);
    return handle != nullptr && handle->event_ == event_;
  }

  /// Registers the handle type in the current module.
  static void Register(lua::Binder& binder) {
    binder.Class<UiEventHandle>(UiEventName<Args...>())
        .Method("AddListener", &UiEventHandle::AddListener)
        .Method("RemoveListener", &UiEventHandle::RemoveListener)
        .Method("RemoveAllListeners", &UiEventHandle::RemoveAllListeners)
        .Method("Invoke", &UiEventHandle::Invoke)
        .Method("GetPersistentEventCount", &UiEventHandle::GetPersistentEventCount)
        .End();
  }

 private:
  Event& Live() {
    if (!owner_->IsAlive()) throw NullReferenceError("The object of this event has been destroyed");
    return *event_;
  }

  Ref<Object> owner_;  // keeps the event's storage alive
  Event* event_;
};

/// The getter of a control's event member: `.Getter("onClick", &EventGetter<&Button::onClick>::Get)`.
template <auto Member>
struct EventGetter;
template <class T, class... Args, engine::UiEvent<Args...> T::*Member>
struct EventGetter<Member> {
  static Ref<UiEventHandle<Args...>> Get(T& owner) {
    return MakeRef<UiEventHandle<Args...>>(Ref<Object>(&owner), owner.*Member);
  }
};

}  // namespace quillon::wraps
