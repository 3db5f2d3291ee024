/*
 * Describes the abstract handler type to the type system, once, on the first StaticType call.
 */
#include "platform/engine/web/DownloadHandlerScript.h"

namespace quillon::engine {

const TypeInfo& DownloadHandlerScript::StaticType() {
  static const TypeInfo type =
      ClassBuilder<DownloadHandlerScript, Object>("Engine.DownloadHandlerScript").Build();
  return type;
}

}  // namespace quillon::engine
