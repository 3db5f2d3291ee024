#pragma once
/// A list of draws that a camera runs at a chosen point of its frame.

#include <cstdint>
#include <string>
#include <vector>

#include "base/TypeInfo.h"
#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon::engine {

/// Commands stay until cleared; every camera the buffer is attached to records them each frame. After
/// Release the buffer holds nothing and refuses new commands. Main thread.
class CommandBuffer final : public Extends<CommandBuffer, Object> {
 public:
  static const TypeInfo& StaticType();

  /// One recorded draw of a renderer's mesh with another material.
  struct DrawRendererCommand {
    Ref<Renderer> renderer;
    Ref<Material> material;
    int32_t subMeshIndex = 0;
    int32_t shaderPass = -1;
  };

  std::string name;

  /// Draws `renderer`'s mesh where the renderer is, with `material`; throws ArgumentError for a null
  /// renderer and InvalidOperationError after Release.
  void DrawRenderer(Ref<Renderer> renderer, Ref<Material> material, int32_t subMeshIndex = 0,
                    int32_t shaderPass = -1);
  void Clear() { commands_.clear(); }
  void Release();
  bool IsReleased() const noexcept { return released_; }
  const std::vector<DrawRendererCommand>& Commands() const noexcept { return commands_; }

 private:
  std::vector<DrawRendererCommand> commands_;
  bool released_ = false;
};

}  // namespace quillon::engine
