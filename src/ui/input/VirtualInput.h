#pragma once
/// Named virtual axes and buttons, answered either from on-screen controls or from the engine's input.

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Ref.h"
#include "base/Text.h"
#include "platform/engine/math/Vector3.h"

namespace quillon {

/// A named axis that on-screen controls write. Main thread only.
class VirtualAxis final : public Extends<VirtualAxis, Object> {
 public:
  static const TypeInfo& StaticType();
  /// Makes the axis and registers it with the active input at once.
  static Ref<VirtualAxis> Create(std::string name, bool matchWithInputManager = true);

  std::string name;
  float m_Value = 0;
  bool matchWithInputManager = true;

  /// Unregisters the axis's name, whoever holds it.
  void Remove();
  void Update(float value) { m_Value = value; }
  float GetValue() const { return m_Value; }
  float GetValueRaw() const { return m_Value; }
};

/// A named button that on-screen controls press. A press or release reads as down or up during the frame
/// after the one in which it was recorded. Main thread only.
class VirtualButton final : public Extends<VirtualButton, Object> {
 public:
  static const TypeInfo& StaticType();
  /// Makes the button; it is not registered.
  explicit VirtualButton(std::string buttonName, bool match = true)
      : name(std::move(buttonName)), matchWithInputManager(match) {}

  std::string name;
  int64_t lastPressedFrame = -5;
  int64_t releasedFrame = -5;
  bool pressed = false;
  bool matchWithInputManager = true;

  void Pressed();
  void Released();
  /// Unregisters the button's name, whoever holds it.
  void Remove();
  bool GetButton() const { return pressed; }
  bool GetButtonDown() const;
  bool GetButtonUp() const;
};

/// The registry both kinds of input share; the queries differ. Main thread only.
class VirtualInput {
 public:
  virtual ~VirtualInput() = default;

  OrderedMap<std::string, Ref<VirtualAxis>> virtualAxes;
  OrderedMap<std::string, Ref<VirtualButton>> virtualButtons;
  std::vector<std::string> alwaysUseVirtual;
  engine::Vector3 virtualMousePosition;

  virtual float GetAxis(const std::string& name, bool raw) = 0;
  virtual bool GetButton(const std::string& name) = 0;
  virtual bool GetButtonDown(const std::string& name) = 0;
  virtual bool GetButtonUp(const std::string& name) = 0;
  virtual void SetButtonDown(const std::string& name) = 0;
  virtual void SetButtonUp(const std::string& name) = 0;
  virtual void SetAxisPositive(const std::string& name) = 0;
  virtual void SetAxisNegative(const std::string& name) = 0;
  virtual void SetAxisZero(const std::string& name) = 0;
  virtual void SetAxis(const std::string& name, float value) = 0;
  virtual engine::Vector3 MousePosition() = 0;

  /// A second control of the same name is refused with an error line; the first stays.
  void RegisterVirtualAxis(const Ref<VirtualAxis>& axis);
  void RegisterVirtualButton(const Ref<VirtualButton>& button);
  void UnRegisterVirtualAxis(const std::string& name) { virtualAxes.erase(name); }
  void UnRegisterVirtualButton(const std::string& name) { virtualButtons.erase(name); }
  Ref<VirtualAxis> VirtualAxisReference(const std::string& name) const;
  void SetVirtualMousePositionX(float x) { virtualMousePosition.x = x; }
  void SetVirtualMousePositionY(float y) { virtualMousePosition.y = y; }
  void SetVirtualMousePositionZ(float z) { virtualMousePosition.z = z; }
};

/// Values from the virtual controls; reads of unknown axes give 0, sets create what is missing.
class MobileInput final : public VirtualInput {
 public:
  float GetAxis(const std::string& name, bool raw) override;
  bool GetButton(const std::string& name) override;
  bool GetButtonDown(const std::string& name) override;
  bool GetButtonUp(const std::string& name) override;
  void SetButtonDown(const std::string& name) override;
  /// Throws when the name was never registered.
  void SetButtonUp(const std::string& name) override;
  void SetAxisPositive(const std::string& name) override { SetAxis(name, 1); }
  void SetAxisNegative(const std::string& name) override { SetAxis(name, -1); }
  void SetAxisZero(const std::string& name) override { SetAxis(name, 0); }
  void SetAxis(const std::string& name, float value) override;
  engine::Vector3 MousePosition() override { return virtualMousePosition; }

 private:
  Ref<VirtualButton> ButtonOf(const std::string& name);
};

/// Values from the engine's axes, buttons and mouse; every set operation throws.
class StandaloneInput final : public VirtualInput {
 public:
  float GetAxis(const std::string& name, bool raw) override;
  bool GetButton(const std::string& name) override;
  bool GetButtonDown(const std::string& name) override;
  bool GetButtonUp(const std::string& name) override;
  void SetButtonDown(const std::string&) override { Refuse(); }
  void SetButtonUp(const std::string&) override { Refuse(); }
  void SetAxisPositive(const std::string&) override { Refuse(); }
  void SetAxisNegative(const std::string&) override { Refuse(); }
  void SetAxisZero(const std::string&) override { Refuse(); }
  void SetAxis(const std::string&, float) override { Refuse(); }
  engine::Vector3 MousePosition() override;

 private:
  [[noreturn]] static void Refuse();
};

/// The one process-wide registry. The active input is chosen at first use, from the PC switch of the game
/// configuration, and never replaced. Main thread only.
class VirtualInputManager {
 public:
  /// True unless the PC switch was on at first use; writing it later changes nothing that is active.
  static bool isMobileInput();
  static void setIsMobileInput(bool value);
  static VirtualInput& virtualInput();

  static void RegisterVirtualAxis(const Ref<VirtualAxis>& axis) { virtualInput().RegisterVirtualAxis(axis); }
  static void RegisterVirtualButton(const Ref<VirtualButton>& button) {
    virtualInput().RegisterVirtualButton(button);
  }
  /// Throws ArgumentError for no name.
  static void UnRegisterVirtualAxis(const NullableString& name);
  static void UnRegisterVirtualButton(const std::string& name) {
    virtualInput().UnRegisterVirtualButton(name);
  }
  static Ref<VirtualAxis> VirtualAxisReference(const std::string& name) {
    return virtualInput().VirtualAxisReference(name);
  }
  static float GetAxis(const std::string& name) { return virtualInput().GetAxis(name, false); }
  static float GetAxisRaw(const std::string& name) { return virtualInput().GetAxis(name, true); }
  static bool GetButton(const std::string& name) { return virtualInput().GetButton(name); }
  static bool GetButtonDown(const std::string& name) { return virtualInput().GetButtonDown(name); }
  static bool GetButtonUp(const std::string& name) { return virtualInput().GetButtonUp(name); }
  static void SetButtonDown(const std::string& name) { virtualInput().SetButtonDown(name); }
  static void SetButtonUp(const std::string& name) { virtualInput().SetButtonUp(name); }
  static void SetAxisPositive(const std::string& name) { virtualInput().SetAxisPositive(name); }
  static void SetAxisNegative(const std::string& name) { virtualInput().SetAxisNegative(name); }
  static void SetAxisZero(const std::string& name) { virtualInput().SetAxisZero(name); }
  static void SetAxis(const std::string& name, float value) { virtualInput().SetAxis(name, value); }
  static engine::Vector3 mousePosition() { return virtualInput().MousePosition(); }
  static void SetVirtualMousePositionX(float x) { virtualInput().SetVirtualMousePositionX(x); }
  static void SetVirtualMousePositionY(float y) { virtualInput().SetVirtualMousePositionY(y); }
  static void SetVirtualMousePositionZ(float z) { virtualInput().SetVirtualMousePositionZ(z); }
};

}  // namespace quillon
