/*
 * Builds the reflection data of the shortcut-key component and its enum: both key lists are
 * registered as fields, while the link to the skill button is not and comes from the lookup in
 * Start.
 */
#include "gameplay/skills/SkillShortcutKey.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

// Built on the first call and returned by reference afterwards, so callers share one description.
const TypeInfo& DescribeType(TypeTag<ShortcutKeyType>) {
  static const TypeInfo type = EnumBuilder<ShortcutKeyType>("ShortcutKeyType")
                                   .Value("None", ShortcutKeyType::None)
                                   .Value("Click", ShortcutKeyType::Click)
                                   .Value("DownAndUp", ShortcutKeyType::DownAndUp)
                                   .Build();
  return type;
}

const TypeInfo& SkillShortcutKey::StaticType() {
  static const TypeInfo type = ClassBuilder<SkillShortcutKey, engine::Behaviour>("SkillShortcutKey")
                                   .Field("shortcutKeys", &SkillShortcutKey::shortcutKeys)
                                   .Field("shortcutKeyTypes", &SkillShortcutKey::shortcutKeyTypes)
                                   .Build();
  return type;
}

}  // namespace quillon
