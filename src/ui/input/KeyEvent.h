#pragma once
/// The single-callback key poller: listeners by event name on a key or a named button, reporting the
/// wanted transitions to one Lua function.

#include <string>

#include "base/OrderedMap.h"
#include "base/Text.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/lua/LuaRef.h"
#include "ui/overlays/IMUIBase.h"

namespace quillon {

/// The bits of a listener's wanted transitions; any combination is a value.
enum class KeyEventState : int32_t { Down = 1, Up = 2, Press = 4, Both = 7 };

/// One listener: its event name, the wanted transitions, and a key code or an engine button name ("None"
/// for a key listener). It starts silent: not interactable.
class KeyEventKey final : public Extends<KeyEventKey, Object> {
 public:
  static const TypeInfo& StaticType();

  std::string eventName;
  KeyEventState state = KeyEventState::Down;
  engine::KeyCode code = engine::KeyCode::None;
  std::string button = "None";
  bool interactable = false;
  /// The key or button was held at the last poll.
  bool hold = false;

  void SetInteractable(bool value) { interactable = value; }
  void SetKeyButton(std::string name) { button = std::move(name); }
  void SetKeyCode(engine::KeyCode value) { code = value; }
};

/// Polls its listeners each frame while enabled and calls `callback` with (state, key name, event name),
/// the state 1 went down, 2 went up, 4 held (every frame, the press's included). With `isAnyKey`, each key
/// press in the GUI pass also reports (1, key name, "anyKey"); that needs the overlay manager visible.
/// The callback may subscribe and unsubscribe: a poll walks the listeners as they were when it began and
/// skips those removed since. Main thread only.
class KeyEvent : public Extends<KeyEvent, IMUIBase> {
 public:
  static const TypeInfo& StaticType();

  using KeyState = KeyEventState;

  OrderedMap<std::string, Ref<KeyEventKey>> listeners;
  bool isAnyKey = false;
  Ref<lua::LuaFunction> callback;
  /// For the scripts; the poller does not read it.
  bool isInputting = false;
  bool interactable = true;
  bool isShowLog = false;

  /// The code of an exact key-code name, eight more than the dispatcher's table; None with an error line
  /// when the name is missing or unknown.
  static engine::KeyCode GetKeyCode(const NullableString& name);

  /// A key listener, replacing any of that name; an unknown key name leaves it on None, never firing.
  void SubscribeKeyboard(const std::string& name, KeyState state, const NullableString& key);
  /// A listener on an engine button.
  void SubscribeButton(const std::string& name, KeyState state, const std::string& key, bool isInput);
  void Unsubscribe(const std::string& name) { listeners.erase(name); }
  /// Rebinds a listener to a button name or a key name; "anyKey" is left alone.
  void SetKeyCodeKey(const std::string& name, const std::string& key, bool isButton);
  void SetKeyInterable(const std::string& name, bool value);
  void SetKeyEventInterable(bool value);
  void SetAnyKeyboard(bool isAnykey);
  /// Releases every held listener: a listener that wants ups hears (2, ...), whether interactable or not.
  void SetAllKeyUp();
  void SetKeyUpByList(const std::string& name);

  /// Registers with the overlay manager and makes sure the GUI pass has its events to read.
  void OnEnable() override;
  void Update() override;
  void OnCustomGUI() override;

 protected:
  void OnDestroyed() override;

 private:
  void PollKey(KeyEventKey& key);
  void PollButton(KeyEventKey& key);
  void Release(KeyEventKey& key);
  void Call(int32_t state, std::string_view keyName, const std::string& eventName) const;
  bool Listed(const Ref<KeyEventKey>& key) const;
};

/// The states as the log lines print them: the names of the four declared values, else the number.
std::string KeyStateText(int32_t state);
inline bool Has(KeyEventState state, KeyEventState bit) {
  return (static_cast<int32_t>(state) & static_cast<int32_t>(bit)) != 0;
}

const TypeInfo& DescribeType(TypeTag<KeyEventState>);

}  // namespace quillon
