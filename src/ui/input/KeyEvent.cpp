/*
 * Polls named listeners in Update and passes their down, up and held transitions to one script
 * function. Subscribing puts a listener into `listeners`; Update copies that map and hands the
 * entries to PollKey or PollButton, which read the input and report through Call. Both also record
 * in `hold` whether the input is down, and SetAllKeyUp and SetKeyUpByList use that flag to report
 * ups that the input itself has not produced. OnCustomGUI is a separate path that needs no
 * listener and reports key presses under the event name anyKey.
 */
#include "ui/input/KeyEvent.h"

#include "core/pools/ListPool.h"
#include "platform/engine/imgui/GuiDriver.h"
#include "platform/engine/imgui/GuiEvent.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

using engine::Input;
using engine::KeyCode;

const TypeInfo& DescribeType(TypeTag<KeyEventState>) {
  static const TypeInfo type = EnumBuilder<KeyEventState>("Quillon.KeyEvent.KeyState")
                                   .Value("Down", KeyEventState::Down)
                                   .Value("Up", KeyEventState::Up)
                                   .Value("Press", KeyEventState::Press)
                                   .Value("Both", KeyEventState::Both)
                                   .Build();
  return type;
}

// A combination without a name prints as its number: Down with Up is 3 and prints 3.
std::string KeyStateText(int32_t state) {
  switch (state) {
    case 1:
      return "Down";
    case 2:
      return "Up";
    case 4:
      return "Press";
    case 7:
      return "Both";
    default:
      return ToText(state);
  }
}

const TypeInfo& KeyEventKey::StaticType() {
  static const TypeInfo type = ClassBuilder<KeyEventKey, Object>("Quillon.Key")
                                   .Field("eventName", &KeyEventKey::eventName)
                                   .Field("state", &KeyEventKey::state)
                                   .Field("code", &KeyEventKey::code)
                                   .Field("button", &KeyEventKey::button)
                                   .Field("interactable", &KeyEventKey::interactable)
                                   .Field("hold", &KeyEventKey::hold)
                                   .Build();
  return type;
}

const TypeInfo& KeyEvent::StaticType() {
  static const TypeInfo type = ClassBuilder<KeyEvent, IMUIBase>("Quillon.KeyEvent")
                                   .Field("isAnyKey", &KeyEvent::isAnyKey, FieldFlags::SerializeField)
                                   .Field("interactable", &KeyEvent::interactable, FieldFlags::SerializeField)
                                   .Field("isShowLog", &KeyEvent::isShowLog, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

// A missing name and an unknown one take the same path: an error line showing the name, empty when
// missing, then a plain line with the reason.
KeyCode KeyEvent::GetKeyCode(const NullableString& name) {
  std::optional<KeyCode> code = name ? engine::KeyCodes::Parse(*name) : std::nullopt;
  if (code) return *code;
  const std::string shown = name.value_or("");
  engine::Debug::LogError("Invalid keycode:" + shown);
  engine::Debug::Log(name ? "Requested value '" + shown + "' was not found." : "Value cannot be null.");
  return KeyCode::None;
}

// The new object starts with `interactable` and `hold` false, so subscribing again under a name in
// use silences it until SetKeyInterable turns it on.
void KeyEvent::SubscribeKeyboard(const std::string& name, KeyState state, const NullableString& key) {
  Ref<KeyEventKey> listener = MakeRef<KeyEventKey>();
  listener->eventName = name;
  listener->state = state;
  listener->code = GetKeyCode(key);
  listeners.insert_or_assign(name, std::move(listener));
}

// The code stays None, which is how Update knows to poll the button name. The last argument is
// ignored.
void KeyEvent::SubscribeButton(const std::string& name, KeyState state, const std::string& key, bool) {
  Ref<KeyEventKey> listener = MakeRef<KeyEventKey>();
  listener->eventName = name;
  listener->state = state;
  listener->button = key;
  listeners.insert_or_assign(name, std::move(listener));
}

void KeyEvent::SetKeyCodeKey(const std::string& name, const std::string& key, bool isButton) {
  if (name == "anyKey") return;
  engine::Debug::Log("SetKeyCodeKey name:" + name);
  auto found = listeners.find(name);
  if (found == listeners.end()) {
    engine::Debug::Log(Format("<color=red>WARNING:{0}的功能按键未注册,无法修改key</color>", name));
    return;
  }
  if (isButton) {
    found->second->button = key;
  } else {
    found->second->code = GetKeyCode(key);
  }
}

// A listener is polled when both this flag and the component's own `interactable` are true.
// Clearing it leaves `hold` as last polled, so SetAllKeyUp can still report the up.
void KeyEvent::SetKeyInterable(const std::string& name, bool value) {
  if (name == "anyKey") return;
  auto found = listeners.find(name);
  if (found == listeners.end()) {
    engine::Debug::Log(Format("<color=red>WARNING:{0}的功能按键未注册,无法修改key</color>", name));
    return;
  }
  if (isShowLog) engine::Debug::Log(Format("[KeyEvent] SetKeyInterable:{0}, {1}", name, value));
  found->second->interactable = value;
}

void KeyEvent::SetKeyEventInterable(bool value) {
  if (isShowLog) engine::Debug::Log(Format("[KeyEvent] SetKeyEventInterable:{0}", value));
  interactable = value;
}

void KeyEvent::SetAnyKeyboard(bool isAnykey) {
  if (isShowLog) engine::Debug::Log(Format("[KeyEvent] SetAnyKeyboard:{0}", isAnykey));
  isAnyKey = isAnykey;
}

// Compares the object and not just the name, so a listener replaced under the same name during a
// poll counts as removed.
bool KeyEvent::Listed(const Ref<KeyEventKey>& key) const {
  auto found = listeners.find(key->eventName);
  return found != listeners.end() && found->second.Get() == key.Get();
}

void KeyEvent::Call(int32_t state, std::string_view keyName, const std::string& eventName) const {
  // Held through the call: the function may replace itself.
  Ref<lua::LuaFunction> function = callback;
  if (function) function->Invoke(state, std::string(keyName), eventName);
}

void KeyEvent::OnEnable() {
  IMUIBase::OnEnable();
  engine::GuiDriver::Ensure();
}

void KeyEvent::Update() {
  // While this returns early, `hold` is not refreshed and keeps the value of the last poll.
  if (!callback || !interactable) return;
  // The callback may subscribe or unsubscribe: walk the listeners as they are now, skipping removed ones.
  auto snapshot = ListPool<Ref<KeyEventKey>>::Get();
  // The copied references keep a listener alive when its own callback unsubscribes it; the poll
  // goes on reading it after the call.
  for (const auto& [name, key] : listeners) snapshot->push_back(key);
  for (const Ref<KeyEventKey>& key : *snapshot) {
    if (!key->interactable || !Listed(key)) continue;
    if (key->code != KeyCode::None) {
      PollKey(*key);
    } else if (key->button != "None") {
      PollButton(*key);
    }
  }
  ListPool<Ref<KeyEventKey>>::Release(std::move(snapshot));
}

void KeyEvent::PollKey(KeyEventKey& key) {
  const std::string_view name = engine::KeyCodes::Name(key.code);
  // Set before the calls below, so a down callback that runs SetAllKeyUp finds this key held.
  key.hold = Input::GetKey(key.code);
  // The three checks are independent: with Both, the frame of a press calls with 1 and then with
  // 4.
  if (Has(key.state, KeyState::Down) && Input::GetKeyDown(key.code)) {
    if (isShowLog) {
      engine::Debug::Log(Format("[KeyEvent] UpdateKeyboard Down eventName:{0}, keyState:{1}, keyCode:{2}",
                                key.eventName, KeyStateText(static_cast<int32_t>(key.state)), name));
    }
    Call(1, name, key.eventName);
  }
  if (Has(key.state, KeyState::Up) && Input::GetKeyUp(key.code)) {
    if (isShowLog) {
      engine::Debug::Log(Format("[KeyEvent] UpdateKeyboard Up eventName:{0}, keyState:{1}, keyCode:{2}",
                                key.eventName, KeyStateText(static_cast<int32_t>(key.state)), name));
    }
    // Cleared before the call, so a SetAllKeyUp made from this callback does not report the same
    // up again.
    key.hold = false;
    Call(2, name, key.eventName);
  }
  if (Has(key.state, KeyState::Press) && Input::GetKey(key.code)) Call(4, name, key.eventName);
}

// Works as PollKey does, with the button's name as the callback's second argument.
void KeyEvent::PollButton(KeyEventKey& key) {
  key.hold = Input::GetButton(key.button);
  if (Has(key.state, KeyState::Down) && Input::GetButtonDown(key.button)) {
    if (isShowLog) {
      engine::Debug::Log(Format("[KeyEvent] UpdateButton Down eventName:{0}, keyState:{1}, keyString:{2}",
                                key.eventName, KeyStateText(static_cast<int32_t>(key.state)), key.button));
    }
    Call(1, key.button, key.eventName);
  }
  if (Has(key.state, KeyState::Up) && Input::GetButtonUp(key.button)) {
    key.hold = false;
    Call(2, key.button, key.eventName);
  }
  if (Has(key.state, KeyState::Press) && Input::GetButton(key.button)) Call(4, key.button, key.eventName);
}

void KeyEvent::OnCustomGUI() {
  if (!callback || !interactable || !isAnyKey || !Input::anyKeyDown()) return;
  Ref<engine::GuiEvent> event = engine::GuiEvent::current();
  // A key going down is not enough: the current GUI event must be a key event too, since the key's
  // name is taken from it.
  if (!event || !event->isKey()) return;
  const std::string_view name = engine::KeyCodes::Name(event->keyCode);
  if (name.empty() || name == "None") return;
  Call(1, name, "anyKey");
}

// `hold` drops before the callback runs, so a nested release request does not report this listener
// twice. Without the Up bit the listener is released silently.
void KeyEvent::Release(KeyEventKey& key) {
  key.hold = false;
  if (!Has(key.state, KeyState::Up)) return;
  if (key.code != KeyCode::None) {
    Call(2, engine::KeyCodes::Name(key.code), key.eventName);
  } else if (key.button != "None") {
    Call(2, key.button, key.eventName);
  }
}

// The input itself is not touched: a key still down is marked held again at its next poll, and its
// real release then reports another up.
void KeyEvent::SetAllKeyUp() {
  if (isShowLog) engine::Debug::Log("[KeyEvent] SetAllKeyUp");
  auto snapshot = ListPool<Ref<KeyEventKey>>::Get();
  for (const auto& [name, key] : listeners) snapshot->push_back(key);
  for (const Ref<KeyEventKey>& key : *snapshot) {
    // `hold` is tested when the listener's turn comes, so one already released by an earlier
    // callback of this walk is skipped.
    if (key->hold && Listed(key)) Release(*key);
  }
  ListPool<Ref<KeyEventKey>>::Release(std::move(snapshot));
}

void KeyEvent::SetKeyUpByList(const std::string& name) {
  if (isShowLog) engine::Debug::Log("[KeyEvent] SetKeyUpByList");
  auto found = listeners.find(name);
  if (found == listeners.end() || !found->second->hold) return;
  // Keeps the listener alive through its callback, which may unsubscribe it.
  Ref<KeyEventKey> key = found->second;
  Release(*key);
}

void KeyEvent::OnDestroyed() {
  // With the function gone, Update returns at once and Call does nothing.
  callback = nullptr;
  IMUIBase::OnDestroyed();
}

}  // namespace quillon
