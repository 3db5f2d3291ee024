#pragma once
/// Maps named game actions to keys and calls one Lua function per action when its key changes.

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/Sequences.h"
#include "ui/overlays/IMUIBase.h"

namespace quillon {

/// The bits of an action's wanted transitions; any combination is a value.
enum class KeyDispatchState : int32_t { Down = 1, Up = 2, Press = 4, Both = 7 };

/// One subscribed action: the key's code (None when the bound name is no key name), the bound name (a key
/// name, an engine button, "anyKey" or "None"), the wanted transitions and the action's function.
class KeyListenerNode final : public Extends<KeyListenerNode, Object> {
 public:
  static const TypeInfo& StaticType();

  engine::KeyCode key = engine::KeyCode::None;
  std::string name;
  std::string keyString = "None";
  KeyDispatchState state = KeyDispatchState::Down;
  Ref<lua::LuaFunction> callback;
  bool isKeyboard = true;
  bool isAnyKey = false;
  bool interable = true;

  void setKey(engine::KeyCode code);
  void setKeyString(std::string keyName);
  void setInterable(bool value) { interable = value; }
};

/// Actions are bound to key names first (addListenKey), then subscribed with a mask and a function,
/// which is called with (state, key name, action name): 1 went down, 2 went up, 4 held. Keys are polled
/// once a frame; an any-key action also hears mouse presses (as 4, by `mouseList` name), the shift keys,
/// and, in each GUI pass while the overlay manager is visible, key presses (1, key name: two arguments)
/// and the scroll wheel. Subscriptions and removals made during a pass are queued and applied when it
/// ends, additions before removals. Main thread only.
class KeyEventDispatcher : public Extends<KeyEventDispatcher, IMUIBase> {
 public:
  static const TypeInfo& StaticType();
  using KeyState = KeyDispatchState;

  /// Mouse button names by index, shared by every dispatcher; the scripts may replace it.
  static Ref<lua::HostList<std::string>>& mouseList();
  static void setMouseList(Ref<lua::HostList<std::string>> list) { mouseList() = std::move(list); }

  OrderedMap<std::string, Ref<KeyListenerNode>> listeners;
  OrderedMap<std::string, std::string> keyCodes;
  bool isUpdating = false;
  std::vector<Ref<KeyListenerNode>> pendingAdd;
  std::vector<std::string> pendingRemove;

  /// Binds an action to a key name; "anyKey" is always bound to "anyKey". No key keeps the binding.
  void addListenKey(const std::string& name, const NullableString& key);
  void removeListenKey(const std::string& name);
  void subscribe(const std::string& name, KeyState state, const Ref<lua::LuaFunction>& callback,
                 bool isKeyboard, bool isAnyKey);
  void subscribeKeyboard(const std::string& name, KeyState state, const Ref<lua::LuaFunction>& callback) {
    subscribe(name, state, callback, true, false);
  }
  void subscribeButton(const std::string& name, KeyState state, const Ref<lua::LuaFunction>& callback) {
    subscribe(name, state, callback, false, false);
  }
  void subScribeAnyKeyboard(const std::string& name, KeyState state, const Ref<lua::LuaFunction>& callback) {
    subscribe(name, state, callback, true, true);
  }
  void unsubscribe(const std::string& name);
  void setKeyInterable(const std::string& name, bool interable);
  /// Rebinds an action, and its subscribed node when there is one.
  void setKeyCodeKeyboard(const std::string& name, const std::string& key);

  /// Registers with the overlay manager and makes sure the GUI pass has its events to read.
  void OnEnable() override;
  void Update() override;
  void OnCustomGUI() override;

 private:
  static void Bind(KeyListenerNode& node, const std::string& keyName);
  void Flush();
  template <class Poll>
  void Pass(Poll poll);
  void FramePoll(KeyListenerNode& node);
  void GuiPoll(KeyListenerNode& node);
};

const TypeInfo& DescribeType(TypeTag<KeyDispatchState>);

}  // namespace quillon
