#pragma once
/// The table of key names the key-action dispatcher accepts, with their key codes.

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/input/KeyCode.h"

namespace quillon {

/// Every name of the engine's key codes except eight it never listed: Percent, LeftCurlyBracket, Pipe,
/// RightCurlyBracket, Tilde and Joystick8Button17 to 19 (318 names). Filled at first use, exact and
/// case-sensitive. Main thread only.
class KeyCodeEnum {
 public:
  static const std::unordered_map<std::string, engine::KeyCode>& keyCodes();
  /// The code of a name in the table, or None.
  static engine::KeyCode getEnum(std::string_view name);
};

}  // namespace quillon
