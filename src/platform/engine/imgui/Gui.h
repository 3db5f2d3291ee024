#pragma once
/// Immediate-mode GUI controls: called from OnGUI, drawn in the repaint event, answering the input events.

#include <functional>
#include <string>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/imgui/GuiStyle.h"
#include "platform/engine/math/Rect.h"

namespace quillon::engine::Gui {

/// Rectangles are GUI pixels from the top left of the screen and are not clipped. Each control answers
/// the current event (GuiEvent::current()): in a repaint it draws into the frame's draw list, in a mouse
/// event it may take the event. A button takes a press inside it, so the first-drawn of overlapping
/// buttons gets it, and reports true once, in the release over it that follows. Main thread only.

/// The tint of everything drawn, the extra tint of text and of backgrounds; components may exceed 1.
Color& color();
Color& contentColor();
Color& backgroundColor();
/// The styles of the standard controls.
Ref<GuiSkin> skin();
void SetSkin(Ref<GuiSkin> skin);

void Label(Rect rect, std::string_view text, const GuiStyle* style = nullptr);
void Box(Rect rect, std::string_view text, const GuiStyle* style = nullptr);
bool Button(Rect rect, std::string_view text, const GuiStyle* style = nullptr);
bool Button(Rect rect, const Ref<Texture>& image, const GuiStyle* style = nullptr);
void DrawTexture(Rect rect, const Ref<Texture>& image);

/// The content of a window; controls inside it take rectangles relative to the window's top left.
using WindowFunction = std::function<void(int32_t id)>;
/// Draws a window with its title and runs `content` inside it, with the automatic layout starting in its
/// client area; returns the rectangle, moved when the content made it draggable and a drag moved it.
Rect Window(int32_t id, Rect rect, const WindowFunction& content, std::string_view title,
            const GuiStyle* style = nullptr);
/// Called at the end of a window's content: a press anywhere in the window not taken by a control
/// drags the window until the release.
void DragWindow();

/// The control that holds the pointer press, 0 for none.
int32_t hotControl();
/// A new id for the next control of the running event.
int32_t GetControlID();
/// Starts the numbering of controls over, for the next event; the GUI driver calls it.
void BeginEvent();
/// Starts the automatic layout over at the screen's top left; the frame calls it before each behaviour's
/// GUI call.
void BeginBehaviourPass();
/// Forgets the colours, the skin, the pressed control and any drag.
void Reset();

}  // namespace quillon::engine::Gui
