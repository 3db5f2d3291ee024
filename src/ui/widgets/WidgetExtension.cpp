/*
 * Gives scripts one-call access to widget events, texts, positions and alpha. Most listener
 * setters share one path that clears the event and then adds a wrapper around the Lua function,
 * which checks again on each call that the function still lives. The placement functions turn a
 * wanted corner or centre into the pivot's local position, because the pivot is the point that a
 * transform's position moves. The two shortening functions cut text in UTF-16 units and convert
 * back to UTF-8, one by what the widget can show and the other by character weight. Nothing is
 * stored here between calls.
 */
#include "ui/widgets/WidgetExtension.h"

#include <algorithm>
#include <utility>

#include "base/Unicode.h"
#include "platform/engine/text/TextMesh.h"
#include "ui/text/CharacterWeight.h"

namespace quillon::WidgetExtension {

using engine::RectTransform;
using engine::Vector2;

namespace {

/// A listener that calls the Lua function with the event's arguments, while the function lives.
template <class... Args>
Delegate<void(Args...)> CallOf(const Ref<lua::LuaFunction>& fun) {
  // The lambda holds its own reference to the function, so the wrapper outlives the caller's.
  // Liveness is tested at call time because the function can die after the listener was added.
  return Delegate<void(Args...)>::FromCallable([fun](Args... args) {
    if (fun->IsLive()) fun->Invoke(args...);
  });
}

template <class... Args>
void Replace(engine::UiEvent<Args...>& event, const Ref<lua::LuaFunction>& fun) {
  // Clearing comes before the check, so a null or dead function still removes the old listeners.
  event.RemoveAllListeners();
  if (fun && fun->IsLive()) event.AddListener(CallOf<Args...>(fun));
}

// Also sets the local z to 0, whatever it was before.
void Place(const Ref<RectTransform>& t, float x, float y) { t->GetTransform()->SetLocalPosition({x, y, 0}); }

/// The units of `text` before `count`, never ending between the halves of a pair.
std::u16string Prefix(const std::u16string& text, size_t count) {
  count = std::min(count, text.size());
  // If the last kept unit is a high surrogate, its partner is being cut off, so it goes too: for
  // "a" plus one emoji (three units), a count of 2 becomes 1. A count that takes in the whole text
  // needs no such step.
  if (count > 0 && count < text.size() && text[count - 1] >= 0xD800 && text[count - 1] <= 0xDBFF) --count;
  return text.substr(0, count);
}

}  // namespace

void SetClickListener(const Ref<engine::Button>& button, const Ref<lua::LuaFunction>& fun) {
  Replace(button->onClick, fun);
}
void SetEndEditListener(const Ref<engine::InputField>& inputField, const Ref<lua::LuaFunction>& fun) {
  Replace(inputField->onEndEdit, fun);
}
void SetValueChangedListener(const Ref<engine::InputField>& inputField, const Ref<lua::LuaFunction>& fun) {
  Replace(inputField->onValueChanged, fun);
}
void SetValueChangedListener(const Ref<engine::Slider>& slider, const Ref<lua::LuaFunction>& fun) {
  Replace(slider->onValueChanged, fun);
}
void SetValueChangedListener(const Ref<engine::Scrollbar>& scrollbar, const Ref<lua::LuaFunction>& fun) {
  Replace(scrollbar->onValueChanged, fun);
}
// Does not go through Replace, because the event carries one vector and the Lua function is given
// two numbers.
void SetValueChangedListener(const Ref<engine::ScrollRect>& scrollRect, const Ref<lua::LuaFunction>& fun) {
  scrollRect->onValueChanged.RemoveAllListeners();
  if (!fun || !fun->IsLive()) return;
  scrollRect->onValueChanged.AddListener(Delegate<void(Vector2)>::FromCallable([fun](Vector2 position) {
    if (fun->IsLive()) fun->Invoke(position.x, position.y);
  }));
}
void SetValueChangedListener(const Ref<engine::Dropdown>& dropdown, const Ref<lua::LuaFunction>& fun) {
  Replace(dropdown->onValueChanged, fun);
}
void SetValueChangedListener(const Ref<engine::Toggle>& toggle, const Ref<lua::LuaFunction>& fun) {
  Replace(toggle->onValueChanged, fun);
}

// Writes both kinds of label, so a button with either one, or with both, shows the new text. A
// button with neither is left as it is.
void SetText(const Ref<engine::Button>& button, const std::string& text) {
  if (Ref<engine::Text> widget = button->GetComponentInChildren<engine::Text>()) widget->setText(text);
  SetMeshText(button, text);
}

void SetMeshText(const Ref<engine::Button>& button, const std::string& text) {
  if (Ref<engine::TextMesh> label = button->GetComponentInChildren<engine::TextMesh>()) label->text = text;
}

std::string GetText(const Ref<engine::Button>& button) {
  if (Ref<engine::Text> widget = button->GetComponentInChildren<engine::Text>()) return widget->text();
  if (Ref<engine::TextMesh> label = button->GetComponentInChildren<engine::TextMesh>()) return label->text;
  return "";
}

Ref<engine::Text> GetTextComponent(const Ref<engine::Button>& button) {
  return button->GetComponentInChildren<engine::Text>();
}

void AddOption(const Ref<engine::Dropdown>& dropdown, const std::string& text,
               const Ref<engine::Sprite>& image) {
  // Edits a separate list and hands it back through the setter, so the dropdown gets the whole new
  // list in one assignment.
  std::vector<engine::DropdownOption> options = dropdown->options();
  options.push_back({text, image});
  dropdown->setOptions(std::move(options));
}

// The pivot lies p.x of the width right of the left edge and (1 - p.y) of the height below the top
// edge. For a 100 by 40 rectangle with a centred pivot, putting the corner on (0, 0) places the
// pivot at (50, -20).
void SetLeftTopPos(const Ref<RectTransform>& t, float x, float y) {
  const engine::Rect r = t->GetRect();
  const Vector2 p = t->Pivot();
  Place(t, x + r.width * p.x, y - (1 - p.y) * r.height);
}
void SetLeftBottomPos(const Ref<RectTransform>& t, float x, float y) {
  const engine::Rect r = t->GetRect();
  const Vector2 p = t->Pivot();
  Place(t, x + r.width * p.x, y + r.height * p.y);
}
void SetRightTopPos(const Ref<RectTransform>& t, float x, float y) {
  const engine::Rect r = t->GetRect();
  const Vector2 p = t->Pivot();
  Place(t, x - (1 - p.x) * r.width, y - (1 - p.y) * r.height);
}
// Right edges subtract the width beyond the pivot and bottom edges add the height below it: a 100
// by 40 rectangle with pivot (0.5, 0.5) and its corner on (0, 0) has its pivot at (-50, 20).
void SetRightBottomPos(const Ref<RectTransform>& t, float x, float y) {
  const engine::Rect r = t->GetRect();
  const Vector2 p = t->Pivot();
  Place(t, x - (1 - p.x) * r.width, y + r.height * p.y);
}
void SetCenterPos(const Ref<RectTransform>& t, float x, float y) {
  const engine::Rect r = t->GetRect();
  const Vector2 p = t->Pivot();
  // A centred pivot needs no offset. With pivot (0, 0) and a size of 100 by 40, the position is (x
  // - 50, y - 20).
  Place(t, x + (p.x - 0.5f) * r.width, y - (0.5f - p.y) * r.height);
}

void SetRect(const Ref<RectTransform>& t, engine::Rect rect) {
  const Vector2 p = t->Pivot();
  t->SetSizeDelta(rect.Size());
  // The offset uses the size passed in, not GetRect as the corner setters do.
  Place(t, rect.XMin() + p.x * rect.width, rect.YMin() + p.y * rect.height);
}

float GetWidth(const Ref<RectTransform>& t) { return t->GetRect().width; }
float GetHeight(const Ref<RectTransform>& t) { return t->GetRect().height; }
// The width and height setters write the size delta and keep its other axis, while the getters
// read the resulting rectangle.
void SetWidth(const Ref<RectTransform>& t, float value) { t->SetSizeDelta({value, t->SizeDelta().y}); }
void SetHeight(const Ref<RectTransform>& t, float value) { t->SetSizeDelta({t->SizeDelta().x, value}); }

Ref<RectTransform> rectTransform(const Ref<engine::Component>& component) {
  return component ? RectTransform::Find(*component) : nullptr;
}

void SetTextWithEllipsis(const Ref<engine::Text>& textComponent, const std::string& str, int32_t cullCount,
                         const std::string& replace) {
  Ref<RectTransform> rect = textComponent->rectTransform();
  // Without a rectangle transform the text is measured against a zero extent.
  const Vector2 extents = rect ? rect->GetRect().Size() : Vector2(0, 0);
  const int32_t visible = textComponent->VisibleCharacterCount(str, extents);
  const std::u16string units = ToUtf16(str);
  if (visible >= static_cast<int32_t>(units.size())) {
    textComponent->setText(str);
    return;
  }
  // With 10 visible units and a cullCount of 3, 7 units are kept, leaving room for "...". With 2
  // visible the count stops at 0 and only the replacement shows.
  const int32_t kept = std::max(visible - cullCount, 0);
  textComponent->setText(ToUtf8(Prefix(units, static_cast<size_t>(kept))) + replace);
}

void SetDescWithSuffix(const Ref<engine::Text>& textComponent, const NullableString& srcText, int32_t numShow,
                       const std::string& suffix) {
  // Null and empty text both clear the widget, without a suffix.
  if (!srcText || srcText->empty()) {
    textComponent->setText("");
    return;
  }
  const std::u16string units = ToUtf16(*srcText);
  const size_t fitting = CharacterWeight::FittingUnits(units, numShow);
  // Text that fits whole is set unchanged; the suffix marks only a real cut.
  if (fitting == units.size()) {
    textComponent->setText(*srcText);
    return;
  }
  textComponent->setText(ToUtf8(std::u16string_view(units).substr(0, fitting)) + suffix);
}

float GetAlpha(const Ref<engine::Graphic>& image) { return image->color().a; }

float SetAlpha(const Ref<engine::Graphic>& image, float alpha) {
  // The colour is changed as a copy and passed to setColor, so the widget receives the change
  // through its setter.
  engine::Color color = image->color();
  const float before = color.a;
  color.a = alpha;
  image->setColor(color);
  return before;
}

float GetAlpha(const Ref<engine::CanvasGroup>& group) { return group->alpha; }

float SetAlpha(const Ref<engine::CanvasGroup>& group, float alpha) {
  return std::exchange(group->alpha, alpha);
}

}  // namespace quillon::WidgetExtension
