/*
 * Translates SDL events into the engine's input events. TranslateEvent picks the case by event
 * type and appends at most one InputEvent, flipping pointer positions to a bottom-left origin on
 * the way. Keys go through KeyCodeOf, which takes small key numbers over directly and looks the
 * others up by name. No state is kept between calls: whether a finger is down is read from the
 * motion event itself.
 */
#include "platform/desktop/SdlInput.h"

#include <string_view>

#include "platform/engine/input/KeyCode.h"

namespace quillon::desktop {

namespace {

using engine::InputEvent;

/// Keys outside the printable range, by the engine's names for them.
std::string_view NameOf(SDL_Keycode key) {
  // The strings have to be spelled as KeyCodes::Parse knows them, since KeyCodeOf hands them
  // straight to it.
  switch (key) {
    case SDLK_KP_0:
      return "Keypad0";
    case SDLK_KP_1:
      return "Keypad1";
    case SDLK_KP_2:
      return "Keypad2";
    case SDLK_KP_3:
      return "Keypad3";
    case SDLK_KP_4:
      return "Keypad4";
    case SDLK_KP_5:
      return "Keypad5";
    case SDLK_KP_6:
      return "Keypad6";
    case SDLK_KP_7:
      return "Keypad7";
    case SDLK_KP_8:
      return "Keypad8";
    case SDLK_KP_9:
      return "Keypad9";
    case SDLK_KP_PERIOD:
      return "KeypadPeriod";
    case SDLK_KP_DIVIDE:
      return "KeypadDivide";
    case SDLK_KP_MULTIPLY:
      return "KeypadMultiply";
    case SDLK_KP_MINUS:
      return "KeypadMinus";
    case SDLK_KP_PLUS:
      return "KeypadPlus";
    case SDLK_KP_ENTER:
      return "KeypadEnter";
    case SDLK_KP_EQUALS:
      return "KeypadEquals";
    case SDLK_UP:
      return "UpArrow";
    case SDLK_DOWN:
      return "DownArrow";
    case SDLK_RIGHT:
      return "RightArrow";
    case SDLK_LEFT:
      return "LeftArrow";
    case SDLK_INSERT:
      return "Insert";
    case SDLK_HOME:
      return "Home";
    case SDLK_END:
      return "End";
    case SDLK_PAGEUP:
      return "PageUp";
    case SDLK_PAGEDOWN:
      return "PageDown";
    case SDLK_F1:
      return "F1";
    case SDLK_F2:
      return "F2";
    case SDLK_F3:
      return "F3";
    case SDLK_F4:
      return "F4";
    case SDLK_F5:
      return "F5";
    case SDLK_F6:
      return "F6";
    case SDLK_F7:
      return "F7";
    case SDLK_F8:
      return "F8";
    case SDLK_F9:
      return "F9";
    case SDLK_F10:
      return "F10";
    case SDLK_F11:
      return "F11";
    case SDLK_F12:
      return "F12";
    case SDLK_NUMLOCKCLEAR:
      return "Numlock";
    case SDLK_CAPSLOCK:
      return "CapsLock";
    case SDLK_SCROLLLOCK:
      return "ScrollLock";
    case SDLK_RSHIFT:
      return "RightShift";
    case SDLK_LSHIFT:
      return "LeftShift";
    case SDLK_RCTRL:
      return "RightControl";
    case SDLK_LCTRL:
      return "LeftControl";
    case SDLK_RALT:
      return "RightAlt";
    case SDLK_LALT:
      return "LeftAlt";
    case SDLK_LGUI:
      return "LeftWindows";
    case SDLK_RGUI:
      return "RightWindows";
    case SDLK_HELP:
      return "Help";
    case SDLK_PRINTSCREEN:
      return "Print";
    case SDLK_SYSREQ:
      return "SysReq";
    case SDLK_PAUSE:
      return "Pause";
    case SDLK_MENU:
      return "Menu";
    // The empty view tells KeyCodeOf that the key is not in the table.
    default:
      return {};
  }
}

// The extra 1 keeps the result within the pixel rows 0 to screenHeight - 1: on a screen 600 high,
// y 0 becomes 599 and y 599 becomes 0.
engine::Vector2 FromTopLeft(int32_t x, int32_t y, int32_t screenHeight) {
  return engine::Vector2(static_cast<float>(x), static_cast<float>(screenHeight - 1 - y));
}

// Finger 0 is set on mouse events too; the event type is what tells a touch from a mouse button or
// a plain move.
InputEvent Pointer(InputEvent::Type type, engine::Vector2 position, int32_t button = 0) {
  InputEvent event;
  event.type = type;
  event.position = position;
  event.button = button;
  event.fingerId = 0;
  return event;
}

/// SDL's buttons are left 1, middle 2, right 3; the engine's left 0, right 1, middle 2.
int32_t ButtonOf(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    // Left and the extra buttons just shift down by one: 1 becomes 0 and 4 becomes 3. Only middle
    // and right swap their order, which is why they have cases of their own.
    default:
      return button - 1;
  }
}

}  // namespace

// SDL gives keys that produce a character that character's code, so SDLK_a is 97, while arrows,
// function keys and the like have a high bit set and lie far above 127. The range test separates
// the two kinds.
std::optional<engine::KeyCode> KeyCodeOf(SDL_Keycode key) {
  if (key > 0 && key < 128) {
    // Printable keys and the few control keys share their numbers with the engine's codes.
    const auto code = static_cast<engine::KeyCode>(key);
    // The cast accepts numbers that no engine key has; an empty name exposes them, and they count
    // as no key.
    if (!engine::KeyCodes::Name(code).empty()) return code;
    return std::nullopt;
  }
  // SDLK_UNKNOWN, which is 0, also arrives here, finds no name and gives no key.
  const std::string_view name = NameOf(key);
  return name.empty() ? std::nullopt : engine::KeyCodes::Parse(name);
}

void TranslateEvent(const SDL_Event& event, int32_t screenHeight, std::vector<InputEvent>& into) {
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      const engine::Vector2 at = FromTopLeft(event.motion.x, event.motion.y, screenHeight);
      // The state is a mask of the buttons held during the motion. With left and right both held
      // the move still belongs to the finger, so a drag goes on between its begin and end.
      const bool fingerDown = (event.motion.state & SDL_BUTTON_LMASK) != 0;
      into.push_back(Pointer(fingerDown ? InputEvent::Type::TouchMove : InputEvent::Type::MouseMove, at));
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const engine::Vector2 at = FromTopLeft(event.button.x, event.button.y, screenHeight);
      if (event.button.button == SDL_BUTTON_LEFT) {
        into.push_back(Pointer(down ? InputEvent::Type::TouchBegin : InputEvent::Type::TouchEnd, at));
      } else {
        // ButtonOf never sees the left button here, because the branch above has already turned it
        // into a touch.
        into.push_back(Pointer(down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, at,
                               ButtonOf(event.button.button)));
      }
      return;
    }
    // Only the delta is filled in, in wheel steps as SDL counts them; the position stays at its
    // default.
    case SDL_MOUSEWHEEL: {
      InputEvent scroll;
      scroll.type = InputEvent::Type::Scroll;
      scroll.delta = engine::Vector2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y));
      into.push_back(scroll);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key makes SDL send further key-down events with repeat set. Dropping them leaves
      // one KeyDown for each press.
      if (event.key.repeat != 0) return;
      const std::optional<engine::KeyCode> key = KeyCodeOf(event.key.keysym.sym);
      if (!key) return;
      InputEvent press;
      press.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      press.key = *key;
      into.push_back(press);
      return;
    }
    // Typed characters come apart from the key events, as UTF-8 after layout and shift are
    // applied, so one key press can yield both a KeyDown and a Text event.
    case SDL_TEXTINPUT: {
      InputEvent text;
      text.type = InputEvent::Type::Text;
      text.text = event.text.text;
      into.push_back(std::move(text));
      return;
    }
    default:
      return;
  }
}

}  // namespace quillon::desktop
