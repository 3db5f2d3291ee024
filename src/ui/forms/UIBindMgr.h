#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "ui/forms/UIBindAttribute.h"

namespace quillon {

class Form;

/// Fills the declared fields of forms with their children, found by name. Declarations are kept per
/// class in the order the class gives them; a class's list is followed by its base classes' lists.
/// Main thread.
namespace UIBindMgr {

/// A form's name index: child name (case-sensitive) to the last transform of that name.
using TransformMap = OrderedMap<std::string, Ref<engine::Transform>>;

/// Declares the bound fields of `type` itself (not its bases), replacing an earlier declaration.
void Declare(const TypeInfo& type, std::vector<UIBindAttribute> attributes);
/// Binds every declared field of the form's concrete class; failures are logged per field.
void BindUI(Form& form);
/// The declarations of a class and its bases, collected once; null when it has none.
const std::vector<UIBindAttribute>* GetUIAttributes(const TypeInfo& type);
/// The declaration made for one field, or none.
std::optional<UIBindAttribute> FindAttribute(const FieldInfo& field);
/// Adds the descendants of `parent` to `map`, depth-first; a name that does not begin with an ASCII
/// letter, digit or "_" keeps its own sub-tree out, and empty names are skipped with their sub-trees.
void DumpTransform(const engine::Transform& parent, TransformMap& map);
/// Forgets the collected declarations; the next bind collects them again.
void ClearCache();

}  // namespace UIBindMgr
}  // namespace quillon
