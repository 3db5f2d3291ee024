/*
 * Publishes the interactive UI controls to Lua, with their values, their events and the enums
 * nested under them. Register first declares the event handle types, then the controls, with
 * Selectable ahead of the classes that derive from it. Control state is reached through engine
 * getters, setters and fields, while events are handed out through EventGetter as handles. The
 * free functions cover the cases where a member pointer does not fit, such as converting a list,
 * checking an index or unwrapping an event reference.
 */
#include "base/Text.h"
#include "platform/engine/ui/controls/Button.h"
#include "platform/engine/ui/controls/Dropdown.h"
#include "platform/engine/ui/controls/InputField.h"
#include "platform/engine/ui/controls/ScrollRect.h"
#include "platform/engine/ui/controls/Slider.h"
#include "platform/engine/ui/controls/Toggle.h"
#include "platform/lua/Sequences.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/ui/UiEventHandle.h"
#include "scripting/wraps/engine/ui/UiWraps.h"

namespace quillon::wraps {

using engine::Button;
using engine::Dropdown;
using engine::InputField;
using engine::Scrollbar;
using engine::ScrollRect;
using engine::Selectable;
using engine::Slider;
using engine::Toggle;
using engine::ToggleGroup;
using engine::Vector2;

namespace {

// Reads the control's own flag. The separate IsInteractable method is bound straight to the
// engine, so the property and the method are two different calls.
bool Interactable(const Selectable& control) { return control.interactable(); }
void SetInteractable(Selectable& control, bool value) { control.setInteractable(value); }

// Passes an empty group on as it is, so assigning nil reaches the engine's setter like any other
// value.
void SetToggleGroup(Toggle& toggle, Ref<ToggleGroup> group) { toggle.setGroup(std::move(group)); }
bool AnyTogglesOn(ToggleGroup& group) { return group.AnyTogglesOn(); }
void SetAllTogglesOff(ToggleGroup& group) { group.SetAllTogglesOff(); }
// Wraps the engine's result in a host array that a script can hold. A new array is made on each
// call.
Ref<lua::HostArray<Ref<Toggle>>> ActiveToggles(ToggleGroup& group) {
  return MakeRef<lua::HostArray<Ref<Toggle>>>(group.ActiveToggles());
}

// The movement type is a plain field, reached here through a getter and setter pair, where the
// neighbouring fields are bound with Variable.
engine::ScrollRect::MovementType MovementOf(const ScrollRect& view) { return view.movementType; }
void SetMovement(ScrollRect& view, engine::ScrollRect::MovementType type) { view.movementType = type; }

// The drag handlers are public so that other controls and scripts may forward a pointer's drag.
using engine::PointerEventData;
// Unwraps the event reference, because the engine's handlers take the object itself. The handler
// works on the same event the script holds, not on a copy. Begin, drag and end are separate calls,
// so a forwarding script passes on each step itself, in that order.
void BeginDrag(ScrollRect& view, Ref<PointerEventData> data) { view.OnBeginDrag(*data); }
void Drag(ScrollRect& view, Ref<PointerEventData> data) { view.OnDrag(*data); }
void EndDrag(ScrollRect& view, Ref<PointerEventData> data) { view.OnEndDrag(*data); }
void Scroll(ScrollRect& view, Ref<PointerEventData> data) { view.OnScroll(*data); }

std::string InputText(const InputField& field) { return field.text(); }
// The string parameter is this call's own copy, so it is moved into the field instead of being
// copied again.
void SetInputText(InputField& field, std::string text) { field.setText(std::move(text)); }

// Narrows the container's size to the signed 32-bit type that the index in OptionText uses, so a
// script can count from 0 to optionCount - 1.
int32_t OptionCount(const Dropdown& dropdown) { return static_cast<int32_t>(dropdown.options().size()); }
std::string OptionText(const Dropdown& dropdown, int32_t index) {
  // Bound by reference so that fetching one text does not copy the whole option list.
  const auto& options = dropdown.options();
  // Indices start at zero, unlike Lua's own sequences. With three options, 0 to 2 pass, while -1
  // and 3 throw an IndexError, the latter reading "no option 3". An empty dropdown rejects every
  // index. The size is cast to a signed type so that both sides of the comparison are signed.
  if (index < 0 || index >= static_cast<int32_t>(options.size()))
    throw IndexError("no option " + ToText(index));
  // The cast cannot wrap, since negative values were rejected above. The text is returned by
  // value, so it stays valid if the options change later.
  return options[static_cast<size_t>(index)].text;
}

}  // namespace

void Engine_UI_ControlWrap::Register(lua::Binder& binder) {
  // One handle type for each payload an event can carry: none, bool, float, integer, string and a
  // two-part vector. A control whose event carries another type needs its own line here as well as
  // its getter.
  UiEventHandle<>::Register(binder);
  UiEventHandle<bool>::Register(binder);
  UiEventHandle<float>::Register(binder);
  UiEventHandle<int32_t>::Register(binder);
  UiEventHandle<std::string>::Register(binder);
  UiEventHandle<Vector2>::Register(binder);

  binder.Class<Selectable, engine::UIBehaviour>("Selectable")
      .Method("IsInteractable", &Selectable::IsInteractable)
      .Method("Select", &Selectable::Select)
      .Property("interactable", &Interactable, &SetInteractable)
      .Variable("targetGraphic", &Selectable::targetGraphic)
      .End();
  // Events have a getter and no setter, here and on the other controls, so a script works with the
  // existing event and cannot put another in its place.
  binder.Class<Button, Selectable>("Button").Getter("onClick", &EventGetter<&Button::onClick>::Get).End();
  // A script has two ways to change the state, the isOn property and SetIsOnWithoutNotify, and
  // each leads to its own engine setter. Slider, Scrollbar, InputField and Dropdown offer the same
  // choice for their values.
  binder.Class<Toggle, Selectable>("Toggle")
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
      .Property("isOn", &Toggle::isOn, &Toggle::setIsOn)
      .Property("group", &Toggle::group, &SetToggleGroup)
      .Variable("graphic", &Toggle::graphic)
      .Getter("onValueChanged", &EventGetter<&Toggle::onValueChanged>::Get)
      .End();
  binder.Class<ToggleGroup, engine::UIBehaviour>("ToggleGroup")
      .Method("AnyTogglesOn", &AnyTogglesOn)
      .Method("SetAllTogglesOff", &SetAllTogglesOff)
      .Method("ActiveToggles", &ActiveToggles)
      .Variable("allowSwitchOff", &ToggleGroup::allowSwitchOff)
      .End();
  // The limits, the whole-number switch and the value go through engine setters, while direction
  // and the two rects are plain fields written directly.
  binder.Class<Slider, Selectable>("Slider")
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Property("minValue", &Slider::minValue, &Slider::setMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::setMaxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
      .Property("value", &Slider::value, &Slider::setValue)
      .Property("normalizedValue", &Slider::normalizedValue, &Slider::setNormalizedValue)
      .Variable("direction", &Slider::direction)
      .Variable("fillRect", &Slider::fillRect)
      .Variable("handleRect", &Slider::handleRect)
      .Getter("onValueChanged", &EventGetter<&Slider::onValueChanged>::Get)
      .End();
  // Opens a module under the same name as the class just registered, which places the enum at
  // Slider.Direction. OpenModule and CloseModule must stay paired, or the classes that follow
  // would be registered inside this module. ScrollRect and InputField repeat the pattern.
  binder.OpenModule("Slider");
  binder.Enum<engine::SlideDirection>("Direction");
  binder.CloseModule();
  binder.Class<Scrollbar, Selectable>("Scrollbar")
      .Method("SetValueWithoutNotify", &Scrollbar::SetValueWithoutNotify)
      .Property("value", &Scrollbar::value, &Scrollbar::setValue)
      .Property("size", &Scrollbar::size, &Scrollbar::setSize)
      .Property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::setNumberOfSteps)
      .Variable("direction", &Scrollbar::direction)
      .Variable("handleRect", &Scrollbar::handleRect)
      .Getter("onValueChanged", &EventGetter<&Scrollbar::onValueChanged>::Get)
      .End();
  // The four pointer handlers keep their engine names in Lua, although the functions behind them
  // are called BeginDrag, Drag, EndDrag and Scroll. The scroll position can be set as a vector or
  // one axis at a time.
  binder.Class<ScrollRect, engine::UIBehaviour>("ScrollRect")
      .Method("StopMovement", &ScrollRect::StopMovement)
      .Method("OnBeginDrag", &BeginDrag)
      .Method("OnDrag", &Drag)
      .Method("OnEndDrag", &EndDrag)
      .Method("OnScroll", &Scroll)
      .Variable("content", &ScrollRect::content)
      .Variable("viewport", &ScrollRect::viewport)
      .Variable("horizontal", &ScrollRect::horizontal)
      .Variable("vertical", &ScrollRect::vertical)
      .Property("movementType", &MovementOf, &SetMovement)
      .Variable("elasticity", &ScrollRect::elasticity)
      .Variable("inertia", &ScrollRect::inertia)
      .Variable("decelerationRate", &ScrollRect::decelerationRate)
      .Variable("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Property("horizontalScrollbar", &ScrollRect::horizontalScrollbar, &ScrollRect::setHorizontalScrollbar)
      .Property("verticalScrollbar", &ScrollRect::verticalScrollbar, &ScrollRect::setVerticalScrollbar)
      .Property("velocity", &ScrollRect::velocity, &ScrollRect::setVelocity)
      .Property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::setNormalizedPosition)
      .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                &ScrollRect::setHorizontalNormalizedPosition)
      .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                &ScrollRect::setVerticalNormalizedPosition)
      .Getter("onValueChanged", &EventGetter<&ScrollRect::onValueChanged>::Get)
      .End();
  binder.OpenModule("ScrollRect");
  binder.Enum<ScrollRect::MovementType>("MovementType");
  binder.CloseModule();
  // The caret position can be assigned, but the two ends of the selection can only be read.
  binder.Class<InputField, Selectable>("InputField")
      .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify)
      .Method("MoveTextEnd", &InputField::MoveTextEnd)
      .Method("MoveTextStart", &InputField::MoveTextStart)
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField)
      .Property("text", &InputText, &SetInputText)
      .Variable("characterLimit", &InputField::characterLimit)
      .Variable("lineType", &InputField::lineType)
      .Variable("readOnly", &InputField::readOnly)
      .Variable("textComponent", &InputField::textComponent)
      .Variable("placeholder", &InputField::placeholder)
      .Getter("isFocused", &InputField::isFocused)
      .Property("caretPosition", &InputField::caretPosition, &InputField::setCaretPosition)
      .Getter("selectionAnchorPosition", &InputField::selectionAnchorPosition)
      .Getter("selectionFocusPosition", &InputField::selectionFocusPosition)
      .Getter("onValueChanged", &EventGetter<&InputField::onValueChanged>::Get)
      .Getter("onEndEdit", &EventGetter<&InputField::onEndEdit>::Get)
      .End();
  binder.OpenModule("InputField");
  binder.Enum<InputField::LineType>("LineType");
  binder.CloseModule();
  // Options are added and cleared through methods and read back through optionCount and
  // GetOptionText; the option list itself is not exposed as a property.
  binder.Class<Dropdown, Selectable>("Dropdown")
      .Method("AddOptions", &Dropdown::AddOptions)
      .Method("ClearOptions", &Dropdown::ClearOptions)
      .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
      .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide)
      .Method("IsShown", &Dropdown::IsShown)
      .Method("GetOptionText", &OptionText)
      .Getter("optionCount", &OptionCount)
      .Property("value", &Dropdown::value, &Dropdown::setValue)
      .Variable("captionText", &Dropdown::captionText)
      .Variable("captionImage", &Dropdown::captionImage)
      .Getter("onValueChanged", &EventGetter<&Dropdown::onValueChanged>::Get)
      .End();
}

}  // namespace quillon::wraps
