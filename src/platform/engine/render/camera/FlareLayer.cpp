/*
 * Registers FlareLayer once, on first use, as a Behaviour without fields of its own.
 */
#include "platform/engine/render/camera/FlareLayer.h"

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

const TypeInfo& FlareLayer::StaticType() {
  static const TypeInfo type = ClassBuilder<FlareLayer, Behaviour>("Engine.FlareLayer").Build();
  return type;
}

}  // namespace quillon::engine
