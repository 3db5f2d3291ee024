/*
 * Builds the block's type description once, on first use, and returns that same object afterwards.
 */
#include "platform/engine/render/material/MaterialPropertyBlock.h"

namespace quillon::engine {

const TypeInfo& MaterialPropertyBlock::StaticType() {
  static const TypeInfo type =
      ClassBuilder<MaterialPropertyBlock, Object>("Engine.MaterialPropertyBlock").Build();
  return type;
}

}  // namespace quillon::engine
