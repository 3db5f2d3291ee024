/*
 * Answers queries for named axes and buttons, either from state that on-screen controls write or
 * from the engine's own input. The static manager forwards to a single input object, built on the
 * first call. Controls are registered, looked up and removed by name, and the first holder of a
 * name keeps it. Mobile writes change the stored control that later reads consult, while
 * standalone reads go to the engine. Button edges are kept as frame numbers, so no per-frame step
 * has to clear them.
 */
#include "ui/input/VirtualInput.h"

#include <memory>

#include "base/Error.h"
#include "core/config/GameConfig.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

const TypeInfo& VirtualAxis::StaticType() {
  static const TypeInfo type = ClassBuilder<VirtualAxis, Object>("Quillon.VirtualInputManager.VirtualAxis")
                                   .Field("name", &VirtualAxis::name)
                                   .Field("m_Value", &VirtualAxis::m_Value)
                                   .Field("matchWithInputManager", &VirtualAxis::matchWithInputManager)
                                   .Build();
  return type;
}

// When the name is already taken, registration only logs, yet the new axis is still returned.
// Updates to that axis then never reach GetAxis, which reads the first holder.
Ref<VirtualAxis> VirtualAxis::Create(std::string name, bool matchWithInputManager) {
  Ref<VirtualAxis> axis = MakeRef<VirtualAxis>();
  axis->name = std::move(name);
  axis->matchWithInputManager = matchWithInputManager;
  VirtualInputManager::RegisterVirtualAxis(axis);
  return axis;
}

void VirtualAxis::Remove() { VirtualInputManager::virtualInput().UnRegisterVirtualAxis(name); }

const TypeInfo& VirtualButton::StaticType() {
  static const TypeInfo type =
      ClassBuilder<VirtualButton, Object>("Quillon.VirtualInputManager.VirtualButton")
          .Field("name", &VirtualButton::name)
          .Field("pressed", &VirtualButton::pressed)
          .Build();
  return type;
}

void VirtualButton::Pressed() {
  // A button already held keeps its first press frame. Without this, a control that reports the
  // press every frame would read as newly down every frame.
  if (pressed) return;
  pressed = true;
  lastPressedFrame = engine::Time::FrameCount();
}

void VirtualButton::Released() {
  pressed = false;
  releasedFrame = engine::Time::FrameCount();
}

void VirtualButton::Remove() { VirtualInputManager::UnRegisterVirtualButton(name); }
// A press recorded in frame 10 reads as down throughout frame 11 and no longer in frame 12, so the
// answer does not depend on whether the reader runs before or after the control. The initial -5
// matches no frame count from 0 upwards.
bool VirtualButton::GetButtonDown() const { return lastPressedFrame == engine::Time::FrameCount() - 1; }
bool VirtualButton::GetButtonUp() const { return releasedFrame == engine::Time::FrameCount() - 1; }

void VirtualInput::RegisterVirtualAxis(const Ref<VirtualAxis>& axis) {
  // The check must come first, because insert_or_assign would replace the existing axis.
  if (virtualAxes.contains(axis->name)) {
    engine::Debug::LogError("There is already a virtual axis named " + axis->name + " registered.");
    return;
  }
  virtualAxes.insert_or_assign(axis->name, axis);
  if (!axis->matchWithInputManager) alwaysUseVirtual.push_back(axis->name);
}

void VirtualInput::RegisterVirtualButton(const Ref<VirtualButton>& button) {
  if (virtualButtons.contains(button->name)) {
    engine::Debug::LogError("There is already a virtual button named " + button->name + " registered.");
    return;
  }
  virtualButtons.insert_or_assign(button->name, button);
  if (!button->matchWithInputManager) alwaysUseVirtual.push_back(button->name);
}

Ref<VirtualAxis> VirtualInput::VirtualAxisReference(const std::string& name) const {
  auto found = virtualAxes.find(name);
  return found == virtualAxes.end() ? nullptr : found->second;
}

float MobileInput::GetAxis(const std::string& name, bool) {
  auto found = virtualAxes.find(name);
  return found == virtualAxes.end() ? 0.0f : found->second->GetValue();
}

void MobileInput::SetAxis(const std::string& name, float value) {
  // Create registers with the manager's active input, not with this object directly, so the lookup
  // below relies on this object being the active one.
  if (!virtualAxes.contains(name)) VirtualAxis::Create(name);
  virtualAxes.at(name)->Update(value);
}

Ref<VirtualButton> MobileInput::ButtonOf(const std::string& name) {
  // Queries come through here too, so merely asking about an unknown button registers it as
  // unpressed. A later SetButtonUp for that name then finds it and does not throw.
  if (!virtualButtons.contains(name)) RegisterVirtualButton(MakeRef<VirtualButton>(name));
  return virtualButtons.at(name);
}

bool MobileInput::GetButton(const std::string& name) { return ButtonOf(name)->GetButton(); }
bool MobileInput::GetButtonDown(const std::string& name) { return ButtonOf(name)->GetButtonDown(); }
bool MobileInput::GetButtonUp(const std::string& name) { return ButtonOf(name)->GetButtonUp(); }
void MobileInput::SetButtonDown(const std::string& name) { ButtonOf(name)->Pressed(); }

void MobileInput::SetButtonUp(const std::string& name) {
  auto found = virtualButtons.find(name);
  if (found == virtualButtons.end())
    throw ArgumentError("No virtual button named " + name + " is registered.");
  found->second->Released();
}

// The virtual axes are not consulted here: a control can still register under standalone input,
// but its value does not affect the result.
float StandaloneInput::GetAxis(const std::string& name, bool raw) {
  return raw ? engine::Input::GetAxisRaw(name) : engine::Input::GetAxis(name);
}
bool StandaloneInput::GetButton(const std::string& name) { return engine::Input::GetButton(name); }
bool StandaloneInput::GetButtonDown(const std::string& name) { return engine::Input::GetButtonDown(name); }
bool StandaloneInput::GetButtonUp(const std::string& name) { return engine::Input::GetButtonUp(name); }
engine::Vector3 StandaloneInput::MousePosition() { return engine::Input::mousePosition(); }

void StandaloneInput::Refuse() {
  throw InvalidOperationError(
      " This is not possible to be called for standalone input. Please check your platform and code where "
      "this "
      "is called");
}

namespace {
struct Registry {
  bool isMobileInput;
  std::unique_ptr<VirtualInput> input;
};
Registry& TheRegistry() {
  static Registry registry = [] {
    // Read once, when the static is initialised, so the configuration must be settled before the
    // first call to the manager, including the one made by creating an axis.
    bool mobile = !GameConfig::enablePCScript;
    std::unique_ptr<VirtualInput> input;
    if (mobile) {
      input = std::make_unique<MobileInput>();
    } else {
      input = std::make_unique<StandaloneInput>();
    }
    return Registry{mobile, std::move(input)};
  }();
  return registry;
}
}  // namespace

bool VirtualInputManager::isMobileInput() { return TheRegistry().isMobileInput; }
void VirtualInputManager::setIsMobileInput(bool value) { TheRegistry().isMobileInput = value; }
VirtualInput& VirtualInputManager::virtualInput() { return *TheRegistry().input; }

void VirtualInputManager::UnRegisterVirtualAxis(const NullableString& name) {
  if (!name) throw ArgumentError("Value cannot be null. Parameter name: _name");
  virtualInput().UnRegisterVirtualAxis(*name);
}

}  // namespace quillon
