#pragma once
/// What the window's events mean to the engine's input. Private to the desktop layer.

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "platform/engine/input/Input.h"

namespace quillon::desktop {

/// The engine's key for an SDL key, or none for a key the engine has no code for.
std::optional<engine::KeyCode> KeyCodeOf(SDL_Keycode key);

/// Turns one window event into engine input: the left mouse button acts as finger 0 (begin, move while
/// held, end), which the engine also reads as the primary mouse button; the other buttons, motion without
/// a button and the wheel are mouse events; keys (not their repeats) and typed text pass as they are.
/// Window positions run from the top left, the engine's from the bottom left of a screen `screenHeight`
/// pixels high. Appends to `into`; other events add nothing.
void TranslateEvent(const SDL_Event& event, int32_t screenHeight, std::vector<engine::InputEvent>& into);

}  // namespace quillon::desktop
