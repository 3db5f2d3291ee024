/*
 * Keeps two maps by action name, `keyCodes` for the bound key names and `listeners` for the
 * subscribed nodes, and calls a node's function when its input changes. An action must be bound
 * before subscribe, which turns the bound name into a key code or leaves it as text. Update and
 * OnCustomGUI both walk the nodes through Pass, with FramePoll and GuiPoll deciding what to
 * report. During a pass `isUpdating` sends subscriptions and removals to two queues, so that
 * callbacks making them do not change the map being walked.
 */
#include "ui/input/KeyEventDispatcher.h"

#include "base/Text.h"
#include "platform/engine/imgui/GuiDriver.h"
#include "platform/engine/imgui/GuiEvent.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/log/Debug.h"
#include "ui/input/KeyCodeEnum.h"

namespace quillon {

using engine::Input;
using engine::KeyCode;

namespace {
bool Has(KeyDispatchState state, KeyDispatchState bit) {
  return (static_cast<int32_t>(state) & static_cast<int32_t>(bit)) != 0;
}
void NotRegistered(const std::string& name) {
  engine::Debug::LogError(Format("EEROR:{0}的功能按键未注册", name));
}
/// Calls the node's function, held through the call: it may unsubscribe its own action.
template <class... Args>
void Call(const KeyListenerNode& node, const Args&... args) {
  Ref<lua::LuaFunction> function = node.callback;
  if (function) function->Invoke(args...);
}
}  // namespace

const TypeInfo& DescribeType(TypeTag<KeyDispatchState>) {
  static const TypeInfo type = EnumBuilder<KeyDispatchState>("Quillon.KeyEventDispatcher.KeyState")
                                   .Value("Down", KeyDispatchState::Down)
                                   .Value("Up", KeyDispatchState::Up)
                                   .Value("Press", KeyDispatchState::Press)
                                   .Value("Both", KeyDispatchState::Both)
                                   .Build();
  return type;
}

const TypeInfo& KeyListenerNode::StaticType() {
  static const TypeInfo type = ClassBuilder<KeyListenerNode, Object>("Quillon.KeyListenerNode")
                                   .Field("key", &KeyListenerNode::key)
                                   .Field("name", &KeyListenerNode::name)
                                   .Field("keyString", &KeyListenerNode::keyString)
                                   .Field("state", &KeyListenerNode::state)
                                   .Field("isKeyboard", &KeyListenerNode::isKeyboard)
                                   .Field("isAnyKey", &KeyListenerNode::isAnyKey)
                                   .Field("interable", &KeyListenerNode::interable)
                                   .Build();
  return type;
}

// Code and text change together, because the input is read by code while the function is given the
// text.
void KeyListenerNode::setKey(KeyCode code) {
  key = code;
  keyString = std::string(engine::KeyCodes::Name(code));
}

void KeyListenerNode::setKeyString(std::string keyName) {
  keyString = std::move(keyName);
  key = KeyCode::None;
}

const TypeInfo& KeyEventDispatcher::StaticType() {
  static const TypeInfo type =
      ClassBuilder<KeyEventDispatcher, IMUIBase>("Quillon.KeyEventDispatcher").Build();
  return type;
}

Ref<lua::HostList<std::string>>& KeyEventDispatcher::mouseList() {
  // The position in the list is the mouse button's index, so reordering the names changes which
  // button each one stands for.
  static Ref<lua::HostList<std::string>> list = MakeRef<lua::HostList<std::string>>(
      std::vector<std::string>{"Mouse0", "Mouse1", "Mouse2", "Mouse3", "Mouse4", "Mouse5", "Mouse6"});
  return list;
}

void KeyEventDispatcher::addListenKey(const std::string& name, const NullableString& key) {
  if (name == "anyKey") {
    keyCodes.insert_or_assign(name, "anyKey");
    return;
  }
  // Changes the binding alone: a node already subscribed keeps its key until setKeyCodeKeyboard or
  // a new subscribe.
  if (key) {
    keyCodes.insert_or_assign(name, *key);
  } else if (!keyCodes.contains(name)) {
    engine::Debug::LogError("EEROR:key值为空");
  }
}

void KeyEventDispatcher::removeListenKey(const std::string& name) {
  // During a pass the node stays until the end while the binding goes at once, so a later
  // subscribe in that pass fails unless the action is bound again.
  unsubscribe(name);
  keyCodes.erase(name);
}

// A name that KeyCodeEnum resolves to None is kept as text. The text "None" switches the node off,
// as both polls skip it.
void KeyEventDispatcher::Bind(KeyListenerNode& node, const std::string& keyName) {
  const KeyCode code = KeyCodeEnum::getEnum(keyName);
  if (code != KeyCode::None) {
    node.setKey(code);
  } else {
    node.setKeyString(keyName);  // "anyKey" and engine button names stay text
  }
}

void KeyEventDispatcher::subscribe(const std::string& name, KeyState state,
                                   const Ref<lua::LuaFunction>& callback, bool isKeyboard, bool isAnyKey) {
  Ref<KeyListenerNode> node = MakeRef<KeyListenerNode>();
  node->name = name;
  node->state = state;
  node->callback = callback;
  node->isKeyboard = isKeyboard;
  node->isAnyKey = isAnyKey;
  auto bound = keyCodes.find(name);
  // Without a binding the new node is dropped, and an earlier subscription of that name stays in
  // place.
  if (bound == keyCodes.end()) {
    NotRegistered(name);
    return;
  }
  Bind(*node, bound->second);
  if (isUpdating) {
    pendingAdd.push_back(std::move(node));
  } else {
    listeners.insert_or_assign(name, std::move(node));
  }
}

void KeyEventDispatcher::unsubscribe(const std::string& name) {
  if (isUpdating) {
    pendingRemove.push_back(name);
  } else {
    listeners.erase(name);
  }
}

// Looks in `listeners` alone, so a node still queued by the running pass is reported as not
// registered.
void KeyEventDispatcher::setKeyInterable(const std::string& name, bool interable) {
  auto found = listeners.find(name);
  if (found == listeners.end()) {
    NotRegistered(name);
    return;
  }
  found->second->setInterable(interable);
}

// An unbound action is left alone without a message. Otherwise the binding is stored first, so a
// later subscribe uses the new key even when no node exists now and the error is logged.
void KeyEventDispatcher::setKeyCodeKeyboard(const std::string& name, const std::string& key) {
  auto bound = keyCodes.find(name);
  if (bound == keyCodes.end()) return;
  bound->second = key;
  auto found = listeners.find(name);
  if (found == listeners.end()) {
    NotRegistered(name);
    return;
  }
  Bind(*found->second, key);
}

// A name subscribed and then unsubscribed in one pass goes in with the first loop and out with the
// second, leaving no listener.
void KeyEventDispatcher::Flush() {
  if (!pendingAdd.empty()) {
    for (Ref<KeyListenerNode>& node : pendingAdd) listeners.insert_or_assign(node->name, std::move(node));
    pendingAdd.clear();
  }
  if (!pendingRemove.empty()) {
    for (const std::string& name : pendingRemove) listeners.erase(name);
    pendingRemove.clear();
  }
}

template <class Poll>
void KeyEventDispatcher::Pass(Poll poll) {
  Flush();
  // With the flag set, subscribe and unsubscribe leave the map's size and order alone, which the
  // index loop relies on. An action removed during the pass can therefore still be called until it
  // ends.
  isUpdating = true;
  // Nothing is added or removed during the pass; a node is held while its function runs.
  for (size_t i = 0; i < listeners.size(); ++i) {
    Ref<KeyListenerNode> node = listeners.EntryAt(i).second;
    poll(*node);
  }
  isUpdating = false;
  Flush();
}

void KeyEventDispatcher::OnEnable() {
  IMUIBase::OnEnable();
  engine::GuiDriver::Ensure();
}

void KeyEventDispatcher::Update() {
  Pass([this](KeyListenerNode& node) { FramePoll(node); });
}

void KeyEventDispatcher::OnCustomGUI() {
  Pass([this](KeyListenerNode& node) { GuiPoll(node); });
}

void KeyEventDispatcher::FramePoll(KeyListenerNode& node) {
  if (!node.interable || node.keyString == "None") return;
  if (!node.isKeyboard) {
    // A reference to the node's text: if the down callback rebinds the action, the checks after it
    // read the new name.
    const std::string& button = node.keyString;
    if (Has(node.state, KeyState::Down) && Input::GetButtonDown(button)) Call(node, 1, button, node.name);
    if (Has(node.state, KeyState::Up) && Input::GetButtonUp(button)) Call(node, 2, button, node.name);
    if (Has(node.state, KeyState::Press) && Input::GetButton(button)) Call(node, 4, button, node.name);
    return;
  }
  if (!node.isAnyKey) {
    if (Has(node.state, KeyState::Down) && Input::GetKeyDown(node.key))
      Call(node, 1, node.keyString, node.name);
    if (Has(node.state, KeyState::Up) && Input::GetKeyUp(node.key)) Call(node, 2, node.keyString, node.name);
    if (Has(node.state, KeyState::Press) && Input::GetKey(node.key)) Call(node, 4, node.keyString, node.name);
    return;
  }
  // The list may be replaced by the function it calls: hold it through the walk.
  Ref<lua::HostList<std::string>> mice = mouseList();
  // The list's length also limits the walk: with three names, buttons 0 to 2 are read. The node's
  // mask is not consulted, so a press reports 4 even for a node that wants Down alone.
  for (size_t i = 0; mice && i < mice->values.size() && i < 7; ++i) {  // the mouse has seven buttons
    if (Input::GetMouseButtonDown(static_cast<int>(i)))
      Call(node, 4, std::string(mice->values[i]), node.name);
  }
  // Unlike the mouse buttons above, the shift keys do need the Down bit.
  if (Has(node.state, KeyState::Down)) {
    if (Input::GetKeyDown(KeyCode::LeftShift)) Call(node, 1, std::string("LeftShift"), node.name);
    if (Input::GetKeyDown(KeyCode::RightShift)) Call(node, 1, std::string("RightShift"), node.name);
  }
}

// The node's mask plays no part in this pass; being interactable, bound and an any-key node is
// enough.
void KeyEventDispatcher::GuiPoll(KeyListenerNode& node) {
  if (!node.interable || node.keyString == "None" || !node.isAnyKey) return;
  if (Input::anyKeyDown()) {
    Ref<engine::GuiEvent> event = engine::GuiEvent::current();
    // No current event, or one that is not a key event, gives an empty name and so no call.
    const std::string_view name = event && event->isKey() ? engine::KeyCodes::Name(event->keyCode) : "";
    if (!name.empty() && name != "None") Call(node, 1, std::string(name));
  }
  // Outside the key check, since the wheel can turn with no key going down. Both directions report
  // the same arguments.
  if (Input::GetAxis("Mouse ScrollWheel") != 0) Call(node, 4, std::string("MouseScrollWheel"), node.name);
}

}  // namespace quillon
