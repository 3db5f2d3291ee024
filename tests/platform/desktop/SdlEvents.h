/*
 * Builds zeroed SDL events by hand, so that a test can feed button, motion and key input to the
 * translator without opening a window.
 */
#pragma once
/// SDL events as the window would deliver them, for the desktop tests.

#include <SDL2/SDL.h>

#include <cstdint>

namespace quillon::desktop {

inline SDL_Event Button(Uint32 type, Uint8 button, int32_t x, int32_t y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

inline SDL_Event Motion(Uint32 state, int32_t x, int32_t y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.state = state;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// A nonzero repeat marks the auto-repeat of a held key; the default is a fresh press.
inline SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.repeat = repeat;
  return event;
}

}  // namespace quillon::desktop
