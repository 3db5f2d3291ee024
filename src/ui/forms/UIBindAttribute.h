#pragma once

#include <string>

#include "base/TypeInfo.h"

namespace quillon {

/// Declares that a field of a form is filled from the descendant named `uiName` when the form binds.
/// An empty `uiName` stands for the field's own name. Main thread.
struct UIBindAttribute {
  std::string field;                     ///< the field's name in the class's registry description
  std::string uiName;                    ///< the child's name; filled with `field` when collected empty
  const FieldInfo* fieldInfo = nullptr;  ///< resolved when the class's declarations are collected
};

}  // namespace quillon
