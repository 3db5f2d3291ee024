/*
 * Records renderer draws in call order for a camera to run later. Release empties the list and is
 * final, as nothing sets the flag back.
 */
#include "platform/engine/render/frame/CommandBuffer.h"

#include "base/Error.h"

namespace quillon::engine {

const TypeInfo& CommandBuffer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<CommandBuffer, Object>("Engine.CommandBuffer").Field("name", &CommandBuffer::name).Build();
  return type;
}

void CommandBuffer::DrawRenderer(Ref<Renderer> renderer, Ref<Material> material, int32_t subMeshIndex,
                                 int32_t shaderPass) {
  // Both checks come before the append, so a refused call leaves the list unchanged. A null
  // material is accepted and stored as it is.
  if (released_) throw InvalidOperationError("the command buffer '" + name + "' has been released");
  if (!renderer) throw ArgumentError("DrawRenderer needs a renderer");
  commands_.push_back(
      DrawRendererCommand{std::move(renderer), std::move(material), subMeshIndex, shaderPass});
}

void CommandBuffer::Release() {
  released_ = true;
  commands_.clear();
}

}  // namespace quillon::engine
