#pragma once
/// Small functions the scripts call as methods of the engine's UI widgets.

#include <string>

#include "platform/engine/text/Text.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/controls/Button.h"
#include "platform/engine/ui/controls/Dropdown.h"
#include "platform/engine/ui/controls/InputField.h"
#include "platform/engine/ui/controls/ScrollRect.h"
#include "platform/engine/ui/controls/Slider.h"
#include "platform/engine/ui/controls/Toggle.h"
#include "platform/lua/LuaRef.h"

/// The listener setters replace every listener added at run time (those saved with the scene stay) with
/// one call of the given Lua function; no function only clears. Positions are local positions in the
/// parent's space, for rectangles neither rotated nor scaled against it. Main thread only.
namespace quillon::WidgetExtension {

void SetClickListener(const Ref<engine::Button>& button, const Ref<lua::LuaFunction>& fun);
/// The function gets the text.
void SetEndEditListener(const Ref<engine::InputField>& inputField, const Ref<lua::LuaFunction>& fun);
void SetValueChangedListener(const Ref<engine::InputField>& inputField, const Ref<lua::LuaFunction>& fun);
/// The function gets the value.
void SetValueChangedListener(const Ref<engine::Slider>& slider, const Ref<lua::LuaFunction>& fun);
void SetValueChangedListener(const Ref<engine::Scrollbar>& scrollbar, const Ref<lua::LuaFunction>& fun);
/// The function gets x and y of the normalised position.
void SetValueChangedListener(const Ref<engine::ScrollRect>& scrollRect, const Ref<lua::LuaFunction>& fun);
/// The function gets the selected index.
void SetValueChangedListener(const Ref<engine::Dropdown>& dropdown, const Ref<lua::LuaFunction>& fun);
/// The function gets the new state.
void SetValueChangedListener(const Ref<engine::Toggle>& toggle, const Ref<lua::LuaFunction>& fun);

/// The first text widget and the first text-mesh label on the button's object or its active descendants
/// take the text.
void SetText(const Ref<engine::Button>& button, const std::string& text);
/// Only the first text-mesh label takes the text.
void SetMeshText(const Ref<engine::Button>& button, const std::string& text);
/// The first text widget's text, else the first label's, else "".
std::string GetText(const Ref<engine::Button>& button);
Ref<engine::Text> GetTextComponent(const Ref<engine::Button>& button);

/// Appends an option; the shown value is not refreshed.
void AddOption(const Ref<engine::Dropdown>& dropdown, const std::string& text,
               const Ref<engine::Sprite>& image = nullptr);

/// Places a corner or the centre of the rectangle on (x, y).
void SetLeftTopPos(const Ref<engine::RectTransform>& t, float x, float y);
void SetLeftBottomPos(const Ref<engine::RectTransform>& t, float x, float y);
void SetRightTopPos(const Ref<engine::RectTransform>& t, float x, float y);
void SetRightBottomPos(const Ref<engine::RectTransform>& t, float x, float y);
void SetCenterPos(const Ref<engine::RectTransform>& t, float x, float y);
/// Size delta = the rect's size; local position = the rect's corner plus the pivot's share of its size.
void SetRect(const Ref<engine::RectTransform>& t, engine::Rect rect);
float GetWidth(const Ref<engine::RectTransform>& t);
float GetHeight(const Ref<engine::RectTransform>& t);
void SetWidth(const Ref<engine::RectTransform>& t, float value);
void SetHeight(const Ref<engine::RectTransform>& t, float value);
/// The component's rectangle transform, or null when its transform is a plain one.
Ref<engine::RectTransform> rectTransform(const Ref<engine::Component>& component);

/// `str`, or when it does not all show in the widget's rectangle, its first (visible − cullCount) units
/// followed by `replace`.
void SetTextWithEllipsis(const Ref<engine::Text>& textComponent, const std::string& str,
                         int32_t cullCount = 3, const std::string& replace = "...");
/// `srcText` cut before the first unit that takes its character weight past `numShow`, then `suffix`.
void SetDescWithSuffix(const Ref<engine::Text>& textComponent, const NullableString& srcText, int32_t numShow,
                       const std::string& suffix = "...");

float GetAlpha(const Ref<engine::Graphic>& image);
/// Sets the alpha, keeping the colour; returns the alpha before.
float SetAlpha(const Ref<engine::Graphic>& image, float alpha);
float GetAlpha(const Ref<engine::CanvasGroup>& group);
float SetAlpha(const Ref<engine::CanvasGroup>& group, float alpha);

}  // namespace quillon::WidgetExtension
