/*
 * Feeds hand-built SDL events to TranslateEvent one at a time and checks the engine events that
 * come out. Translate wraps the call with a fixed screen height and a new list, so an empty result
 * means that the event was dropped. The tests cover pointer input, keys, then text and the wheel.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SdlEvents.h"
#include "platform/desktop/SdlInput.h"
#include "platform/engine/input/KeyCode.h"

namespace quillon::desktop {
namespace {

using engine::InputEvent;
using Type = engine::InputEvent::Type;

constexpr int32_t kScreenHeight = 720;

std::vector<InputEvent> Translate(const SDL_Event& event) {
  std::vector<InputEvent> events;
  TranslateEvent(event, kScreenHeight, events);
  return events;
}

// The engine numbers the buttons left 0, right 1, middle 2, which isn't SDL's order of left,
// middle, right. Motion counts as a drag only through its state mask: with the left bit it is a
// TouchMove, with 0 a hover. The window's row 20 becomes 720 - 1 - 20 = 699.
TEST(SdlInput, TheLeftButtonIsAFingerAndTheOthersStayMouseButtons) {
  struct Case {
    const char* what;
    SDL_Event event;
    Type type;
    int32_t button;
  };
  for (const Case& c : {
           Case{"left down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20), Type::TouchBegin, 0},
           Case{"drag", Motion(SDL_BUTTON_LMASK, 100, 20), Type::TouchMove, 0},
           Case{"left up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 20), Type::TouchEnd, 0},
           Case{"hover", Motion(0, 100, 20), Type::MouseMove, 0},
           Case{"right down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 20), Type::MouseDown, 1},
           Case{"middle up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 100, 20), Type::MouseUp, 2},
       }) {
    const std::vector<InputEvent> events = Translate(c.event);
    ASSERT_EQ(events.size(), 1u) << c.what;
    EXPECT_EQ(events[0].type, c.type) << c.what;
    EXPECT_EQ(events[0].button, c.button) << c.what;
    EXPECT_EQ(events[0].fingerId, 0) << c.what;
    // The window counts rows from the top, the engine from the bottom.
    EXPECT_EQ(events[0].position, engine::Vector2(100, kScreenHeight - 1 - 20)) << c.what;
  }
}

TEST(SdlInput, KeysMapToTheEnginesCodesAndRepeatsAndUnknownKeysAreDropped) {
  struct Case {
    SDL_Keycode key;
    const char* name;
  };
  for (const Case& c :
       {Case{SDLK_a, "A"}, Case{SDLK_SPACE, "Space"}, Case{SDLK_RETURN, "Return"}, Case{SDLK_0, "Alpha0"},
        Case{SDLK_LEFT, "LeftArrow"}, Case{SDLK_LSHIFT, "LeftShift"}, Case{SDLK_KP_ENTER, "KeypadEnter"},
        Case{SDLK_F5, "F5"}, Case{SDLK_ESCAPE, "Escape"}}) {
    // Both directions have to map, since a key whose release was dropped would look held forever.
    const std::vector<InputEvent> down = Translate(Key(SDL_KEYDOWN, c.key));
    ASSERT_EQ(down.size(), 1u) << c.name;
    EXPECT_EQ(down[0].type, Type::KeyDown) << c.name;
    EXPECT_EQ(engine::KeyCodes::Name(down[0].key), c.name);
    const std::vector<InputEvent> up = Translate(Key(SDL_KEYUP, c.key));
    ASSERT_EQ(up.size(), 1u) << c.name;
    EXPECT_EQ(up[0].type, Type::KeyUp) << c.name;
  }
  EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDLK_a, 1)).empty()) << "a held key's repeats";
  EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDLK_AUDIOPLAY)).empty()) << "a key the engine has no code for";
}

TEST(SdlInput, TextAndTheWheelPassAsTheyAre) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL keeps the text in a fixed array inside the event; these six bytes and the terminator fit.
  // They must come out unchanged.
  std::strcpy(text.text.text, "\xE4\xBD\xA0\xE5\xA5\xBD");
  std::vector<InputEvent> events = Translate(text);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, Type::Text);
  EXPECT_EQ(events[0].text, "\xE4\xBD\xA0\xE5\xA5\xBD");

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // The sign is kept: unlike pointer positions, the wheel's y isn't flipped.
  wheel.wheel.y = -2;
  events = Translate(wheel);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, Type::Scroll);
  EXPECT_EQ(events[0].delta, engine::Vector2(0, -2));

  // An event type with no engine counterpart adds nothing to the list.
  SDL_Event other{};
  other.type = SDL_JOYAXISMOTION;
  EXPECT_TRUE(Translate(other).empty());
}

}  // namespace
}  // namespace quillon::desktop
