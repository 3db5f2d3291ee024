#pragma once
/// The keyboard-shortcut companion of a skill button.

#include <vector>

#include "gameplay/skills/SkillJoystick.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// How a shortcut key drives its skill button.
enum class ShortcutKeyType : int32_t { None = 0, Click = 1, DownAndUp = 2 };
const TypeInfo& DescribeType(TypeTag<ShortcutKeyType>);

/// Keeps the link to the skill button on its object and the lists of keys and their kinds. Keys drive
/// nothing yet: `AddShortcutKey` records nothing and the lists stay as the content set them, which games
/// already rely on. Main thread.
class SkillShortcutKey final : public Extends<SkillShortcutKey, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  std::vector<engine::KeyCode> shortcutKeys;
  std::vector<ShortcutKeyType> shortcutKeyTypes;
  /// The skill button on the same object, found at start.
  Ref<SkillJoystick> skillJoystick;

  void AddShortcutKey(engine::KeyCode key, ShortcutKeyType type) {
    (void)key;
    (void)type;
  }

  void Start() override { skillJoystick = GetComponent<SkillJoystick>(); }
};

}  // namespace quillon
