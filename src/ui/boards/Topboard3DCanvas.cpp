/*
 * Gives a world-space canvas its camera at start. Boards read the camera and base width from this
 * component, not from the canvas.
 */
#include "ui/boards/Topboard3DCanvas.h"

#include "runtime/root/GameRuntime.h"

namespace quillon {

const TypeInfo& Topboard3DCanvas::StaticType() {
  static const TypeInfo type = ClassBuilder<Topboard3DCanvas, engine::Behaviour>("Quillon.Topboard3DCanvas")
                                   .Field("viewSpacleWidth", &Topboard3DCanvas::viewSpacleWidth)
                                   .Field("worldCamera", &Topboard3DCanvas::worldCamera)
                                   .Build();
  return type;
}

void Topboard3DCanvas::Start() {
  canvas = GetGameObject()->GetComponent<engine::Canvas>();
  // A camera set beforehand wins; without one and without a runtime, the canvas is given null.
  if (!worldCamera) {
    if (Ref<GameRuntime> runtime = GameRuntime::instance()) worldCamera = runtime->mainCamera;
  }
  if (canvas) canvas->worldCamera = worldCamera;
}

}  // namespace quillon
