/*
 * Registers the event and its type with the reflection system and holds the one event that the GUI
 * pass is handling. SetCurrent replaces it and current() hands out a reference to the same object,
 * so when one control uses the event, controls asking later see that.
 */
#include "platform/engine/imgui/GuiEvent.h"

namespace quillon::engine {

namespace {

Ref<GuiEvent>& Running() {
  static Ref<GuiEvent> event;
  return event;
}

}  // namespace

const TypeInfo& DescribeType(TypeTag<GuiEventType>) {
  static const TypeInfo type = EnumBuilder<GuiEventType>("Engine.EventType")
                                   .Value("MouseDown", GuiEventType::MouseDown)
                                   .Value("MouseUp", GuiEventType::MouseUp)
                                   .Value("MouseMove", GuiEventType::MouseMove)
                                   .Value("MouseDrag", GuiEventType::MouseDrag)
                                   .Value("KeyDown", GuiEventType::KeyDown)
                                   .Value("KeyUp", GuiEventType::KeyUp)
                                   .Value("ScrollWheel", GuiEventType::ScrollWheel)
                                   .Value("Repaint", GuiEventType::Repaint)
                                   .Value("Layout", GuiEventType::Layout)
                                   .Value("Used", GuiEventType::Used)
                                   .Build();
  return type;
}

const TypeInfo& GuiEvent::StaticType() {
  static const TypeInfo type = ClassBuilder<GuiEvent, Object>("Engine.Event")
                                   .Field("type", &GuiEvent::type)
                                   .Field("mousePosition", &GuiEvent::mousePosition)
                                   .Field("delta", &GuiEvent::delta)
                                   .Field("button", &GuiEvent::button)
                                   .Field("keyCode", &GuiEvent::keyCode)
                                   .Build();
  return type;
}

Ref<GuiEvent> GuiEvent::current() {
  if (!Running()) {
    // Lets callers use the result without a null check. The object is shared between calls and may
    // have been marked Used, so its type is set back each time.
    static Ref<GuiEvent> outside = MakeRef<GuiEvent>();
    outside->type = GuiEventType::Repaint;
    return outside;
  }
  return Running();
}

// Null ends the pass, and current() then falls back to its repaint. Whoever kept the previous
// event still holds it through their own reference.
void GuiEvent::SetCurrent(Ref<GuiEvent> event) { Running() = std::move(event); }

}  // namespace quillon::engine
