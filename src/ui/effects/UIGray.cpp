/*
 * Records each graphic's material once in Init, so that SetGray can switch between it and the grey
 * one.
 */
#include "ui/effects/UIGray.h"

#include "platform/engine/log/Debug.h"

namespace quillon {

const TypeInfo& UIGray::StaticType() {
  static const TypeInfo type =
      ClassBuilder<UIGray, engine::Behaviour>("Quillon.UIGray").Field("grayMat", &UIGray::grayMat).Build();
  return type;
}

void UIGray::Init() {
  if (isInit) return;
  isInit = true;
  graphics = GetGameObject()->GetComponentsInChildren<engine::Graphic>(true);
  originalMats.clear();
  // Pushed in the order of `graphics`: SetGray relies on index i meaning the same graphic in both
  // lists.
  for (const auto& graphic : graphics) originalMats.push_back(graphic->material());
  if (initState) {
    initState = false;
    SetGray(saveState);
  }
}

void UIGray::SetGray(bool state) {
  if (!isInit) {
    engine::Debug::Log("UIGray is not init!");
    // Only the latest early request is kept; Init replays it after setting isInit.
    saveState = state;
    initState = true;
    return;
  }
  for (size_t i = 0; i < graphics.size(); ++i) {
    if (graphics[i]) graphics[i]->setMaterial(state ? grayMat : originalMats[i]);
  }
}

}  // namespace quillon
