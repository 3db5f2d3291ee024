#pragma once
/// Automatic layout of immediate-mode controls: each control takes the next place down its group.

#include <string_view>

#include "platform/engine/imgui/GuiStyle.h"
#include "platform/engine/math/Rect.h"

namespace quillon::engine::GuiLayout {

/// Controls fill the width of their group and stack downwards from its top. The outermost group is the
/// screen, started over for each behaviour's GUI call; a window's content starts in its client area.
/// Main thread only.

/// Leaves `pixels` of vertical space.
void Space(float pixels);
/// A label as tall as its text: its lines at the largest "<size=N>" of the markup, or the style's size.
void Label(std::string_view text, const GuiStyle* style = nullptr);
/// A button of the given height; true once, in the release that completes a press on it.
bool Button(std::string_view text, float height, const GuiStyle* style = nullptr);
/// A group whose controls stack below each other; the parent goes on below its last control.
void BeginVertical();
void EndVertical();

/// The place the next control would take, with a height of 0.
Rect NextPlace();

/// The height a label of the text takes in the style.
float LabelHeight(std::string_view text, const GuiStyle& style);

/// Starts a layout area at `area` (its top left and width); the Gui calls these.
void BeginArea(Rect area);
void EndArea();
/// Drops every group and starts over at the screen.
void Reset();

}  // namespace quillon::engine::GuiLayout
