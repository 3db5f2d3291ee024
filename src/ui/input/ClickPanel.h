#pragma once
/// An invisible UI surface that catches left clicks for one Lua function.

#include "platform/engine/input/EventInterfaces.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Draws nothing but stays a pointer target. Other buttons than the left one do nothing. Main thread only.
class ClickPanel : public Extends<ClickPanel, engine::Graphic>, public engine::IPointerClickHandler {
 public:
  static const TypeInfo& StaticType();

  Ref<lua::LuaFunction> clickCallback;

  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& mesh) override { mesh.Clear(); }
  void OnDestroyed() override;
};

}  // namespace quillon
