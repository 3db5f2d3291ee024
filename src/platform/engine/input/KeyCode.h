#pragma once
/// The engine's key codes: keyboard keys, mouse buttons and joystick buttons.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/TypeInfo.h"

namespace quillon::engine {

/// The numbers are fixed: scripts and saved settings store them. The named members are the common keys;
/// every code has a name (KeyCodes::Name), including the mouse and the eight joysticks' buttons.
enum class KeyCode : int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  A = 97,
  D = 100,
  S = 115,
  W = 119,
  Z = 122,
  Delete = 127,
  KeypadEnter = 271,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Home = 278,
  End = 279,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
  Mouse0 = 323,
  Mouse6 = 329,
  JoystickButton0 = 330,
  Joystick8Button19 = 509,
};

namespace KeyCodes {
/// The 326 names of the key codes with their numbers, in ascending code order; codes 309 and 310 have
/// two names each (the Apple and the Command one).
struct Entry {
  std::string_view name;
  KeyCode code;
};
const std::vector<Entry>& All();
/// The first name of a code ("RightApple" for 309); "" for a number that is no key code.
std::string_view Name(KeyCode code);
/// A code by its exact, case-sensitive name.
std::optional<KeyCode> Parse(std::string_view name);
/// The mouse button code of button 0 to 6.
inline KeyCode MouseButton(int button) {
  return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + button);
}
}  // namespace KeyCodes

const TypeInfo& DescribeType(TypeTag<KeyCode>);

}  // namespace quillon::engine
