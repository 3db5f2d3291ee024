/*
 * Builds the type record of each script handle on first use and returns that same record on later
 * calls.
 */
#include "scripting/wraps/ScriptHandles.h"

namespace quillon {

const TypeInfo& ScriptStream::StaticType() {
  static const TypeInfo type = ClassBuilder<ScriptStream, Object>("Quillon.ScriptStream").Build();
  return type;
}

const TypeInfo& ScriptTokens::StaticType() {
  static const TypeInfo type = ClassBuilder<ScriptTokens, Object>("Quillon.ScriptTokens").Build();
  return type;
}

}  // namespace quillon
