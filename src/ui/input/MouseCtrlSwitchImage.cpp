/*
 * Switches the sprites, colours, scales and visibility of a configured list of components between
 * an enter look and an exit look. The pointer events keep two flags, isMouseEnter and isMouseDown,
 * which decide when the exit look may be applied. Both looks go through Apply, which matches the
 * serialised lists by index. Drags play no part in the look and are handed on to the scroll view
 * and the scrollbar.
 */
#include "ui/input/MouseCtrlSwitchImage.h"

#include "core/extensions/ComponentExtension.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Image.h"

namespace quillon {

namespace {
// The size test comes first, so a flag list shorter than `variables` is never read out of bounds:
// with two flags, index 2 gives false.
bool Flag(const std::vector<BoolElement>& flags, size_t i) { return i < flags.size() && flags[i]; }
}  // namespace

const TypeInfo& DescribeType(TypeTag<MouseCtrlSwitchImage::VariableInfo>) {
  using Info = MouseCtrlSwitchImage::VariableInfo;
  static const TypeInfo type = StructBuilder<Info>("Quillon.MouseCtrlSwitchImage.VariableInfo")
                                   .Field("type", &Info::type)
                                   .Field("value", &Info::value)
                                   .Build();
  return type;
}

// The two pointer flags are not registered here: they are runtime state, not serialised fields.
const TypeInfo& MouseCtrlSwitchImage::StaticType() {
  using M = MouseCtrlSwitchImage;
  static const TypeInfo type = ClassBuilder<M, engine::Behaviour>("Quillon.MouseCtrlSwitchImage")
                                   .Field("scrollRect", &M::scrollRect, FieldFlags::SerializeField)
                                   .Field("scrollbar", &M::scrollbar, FieldFlags::SerializeField)
                                   .Field("variables", &M::variables, FieldFlags::SerializeField)
                                   .Field("useImageChanges", &M::useImageChanges, FieldFlags::SerializeField)
                                   .Field("enterSprites", &M::enterSprites, FieldFlags::SerializeField)
                                   .Field("exitSprites", &M::exitSprites, FieldFlags::SerializeField)
                                   .Field("useColorChanges", &M::useColorChanges, FieldFlags::SerializeField)
                                   .Field("enterColors", &M::enterColors, FieldFlags::SerializeField)
                                   .Field("exitColors", &M::exitColors, FieldFlags::SerializeField)
                                   .Field("useScaleChanges", &M::useScaleChanges, FieldFlags::SerializeField)
                                   .Field("enterScales", &M::enterScales, FieldFlags::SerializeField)
                                   .Field("exitScales", &M::exitScales, FieldFlags::SerializeField)
                                   .Field("useShowOrHides", &M::useShowOrHides, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

void MouseCtrlSwitchImage::Apply(const std::vector<Ref<engine::Sprite>>& sprites,
                                 const std::vector<engine::Color>& colors,
                                 const std::vector<engine::Vector3>& scales, bool show) {
  // One index ties the lists together: entry 2 takes flag 2, sprite 2, colour 2 and scale 2.
  // Removing or reordering an entry therefore means doing the same in each parallel list.
  for (size_t i = 0; i < variables.size(); ++i) {
    const VariableInfo& entry = variables[i];
    if (!entry.value) continue;
    // The type string decides which cast is tried. With a string other than "Image" or "Text",
    // only scale and visibility can change.
    Ref<engine::Image> image = entry.type == "Image" ? entry.value.As<engine::Image>() : nullptr;
    // A null sprite in the list leaves the image's current one in place.
    if (Flag(useImageChanges, i) && image && i < sprites.size() && sprites[i]) image->setSprite(sprites[i]);
    if (Flag(useColorChanges, i) && i < colors.size()) {
      if (image) {
        image->setColor(colors[i]);
      } else if (auto text = entry.type == "Text" ? entry.value.As<engine::Text>() : nullptr) {
        text->setColor(colors[i]);
      }
    }
    if (Flag(useScaleChanges, i) && i < scales.size()) entry.value->GetTransform()->SetLocalScale(scales[i]);
    if (Flag(useShowOrHides, i)) ComponentExtension::SetActive(entry.value, show);
  }
}

void MouseCtrlSwitchImage::OnPointerEnter(engine::PointerEventData&) {
  isMouseEnter = true;
  Apply(enterSprites, enterColors, enterScales, true);
}

void MouseCtrlSwitchImage::OnPointerExit(engine::PointerEventData&) {
  isMouseEnter = false;
  // While a press is held the enter look stays. Press, leave, release: nothing changes here, then
  // OnPointerUp finds isMouseEnter false and applies the exit look. Released inside, the flag is
  // still true and the enter look remains.
  if (!isMouseDown) ApplyExit();
}

void MouseCtrlSwitchImage::OnPointerUp(engine::PointerEventData&) {
  isMouseDown = false;
  if (!isMouseEnter) ApplyExit();
}

void MouseCtrlSwitchImage::OnBeginDrag(engine::PointerEventData& eventData) {
  if (scrollRect) scrollRect->OnBeginDrag(eventData);
  if (scrollbar) scrollbar->OnBeginDrag(eventData);
}

void MouseCtrlSwitchImage::OnDrag(engine::PointerEventData& eventData) {
  if (scrollRect) scrollRect->OnDrag(eventData);
  if (scrollbar) scrollbar->OnDrag(eventData);
}

void MouseCtrlSwitchImage::OnEndDrag(engine::PointerEventData& eventData) {
  // Only the scroll view is told of the end; the scrollbar gets just the begin and the moves.
  if (scrollRect) scrollRect->OnEndDrag(eventData);
}

void MouseCtrlSwitchImage::OnDestroyed() {
  scrollRect = nullptr;
  scrollbar = nullptr;
  variables.clear();
  enterSprites.clear();
  exitSprites.clear();
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
