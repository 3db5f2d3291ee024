#pragma once
/// Changes the look of a list of objects while the mouse is over a control, and passes drags on to a
/// scroll view.

#include <string>
#include <vector>

#include "base/TypeInfoContainers.h"
#include "platform/engine/input/EventInterfaces.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/controls/ScrollRect.h"
#include "platform/engine/ui/controls/Slider.h"

namespace quillon {

/// Entering applies the enter look; leaving applies the exit look unless a press is held, in which case
/// the release outside applies it. Per index of `variables`, each `use…` flag (false when missing) says
/// which change applies: sprite ("Image" entries), colour ("Image" and "Text" entries), local scale and
/// visibility. Entries of the wrong kind, and looks missing for a flagged index, are skipped. Main thread
/// only.
class MouseCtrlSwitchImage : public Extends<MouseCtrlSwitchImage, engine::Behaviour>,
                             public engine::IPointerUpHandler,
                             public engine::IPointerDownHandler,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler {
 public:
  static const TypeInfo& StaticType();

  /// One object to change: "Image", "Text" or anything else, and the component itself.
  struct VariableInfo {
    std::string type;
    Ref<engine::Component> value;
  };

  Ref<engine::ScrollRect> scrollRect;
  Ref<engine::Scrollbar> scrollbar;
  std::vector<VariableInfo> variables;
  std::vector<BoolElement> useImageChanges;
  std::vector<Ref<engine::Sprite>> enterSprites, exitSprites;
  std::vector<BoolElement> useColorChanges;
  std::vector<engine::Color> enterColors, exitColors;
  std::vector<BoolElement> useScaleChanges;
  std::vector<engine::Vector3> enterScales, exitScales;
  std::vector<BoolElement> useShowOrHides;
  bool isMouseDown = false;
  bool isMouseEnter = false;

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData&) override { isMouseDown = true; }
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnDisable() override { ApplyExit(); }

 protected:
  void OnDestroyed() override;

 private:
  void Apply(const std::vector<Ref<engine::Sprite>>& sprites, const std::vector<engine::Color>& colors,
             const std::vector<engine::Vector3>& scales, bool show);
  void ApplyExit() { Apply(exitSprites, exitColors, exitScales, false); }
};

const TypeInfo& DescribeType(TypeTag<MouseCtrlSwitchImage::VariableInfo>);

}  // namespace quillon
