/*
 * Describes the common asset type to the type system, deriving from EngineObject.
 */
#include "platform/engine/assets/Asset.h"

namespace quillon::engine {

const TypeInfo& Asset::StaticType() {
  static const TypeInfo type = ClassBuilder<Asset, EngineObject>("Engine.Asset").Build();
  return type;
}

}  // namespace quillon::engine
