/*
 * Plays a packed copy of the minimal sample with touches aimed at text, and judges the run by the
 * lines its script prints. The touch points can't be fixed in advance because they depend on where
 * the text wraps, so ChatLayout lays out the same words in the test process and turns character
 * ranges into screen points. Those points go into an input file, which the player replays off
 * screen in a run of 60 frames. The sizes, positions and words in kMain, ChatLayout and the test's
 * character indices must therefore change together.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "e2e/Shell.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/text/TextGenerator.h"

namespace {

namespace fs = std::filesystem;

using quillon::testing::Outcome;
using quillon::testing::Shell;
using quillon::testing::Write;

// A chat line whose first link starts the line and wraps, with a second link after it, and a joystick
// whose knob has no travel. Every link click and every frame's axes are printed.
constexpr const char* kMain = R"lua(
local E, UI = Engine, Engine.UI
local V2 = E.Vector2.New

local function Widget(name, parent, x, y, w, h, hit)
  local object = E.GameObject.New(name)
  object.transform:SetParent(parent.transform, false)
  local rect = object:AddComponent(UI.RectTransform)
  rect.anchorMin, rect.anchorMax, rect.pivot = V2(0, 0), V2(0, 0), V2(0, 0)
  rect.sizeDelta = V2(w, h)
  rect.anchoredPosition = V2(x, y)
  if hit then object:AddComponent(UI.Image).color = E.Color.New(1, 1, 1, 0) end
  return object, rect
end

function Main()
  local hud = E.GameObject.New("hud")
  hud:AddComponent(UI.Canvas)
  hud:AddComponent(UI.GraphicRaycaster)
  E.GameObject.New("events"):AddComponent(UI.EventSystem)

  local chat = Widget("chat", hud, 20, 200, 400, 100):AddComponent(Quillon.SpriteText)
  chat.fontSize = 20
  chat.text = "<a=first>linkword linkword linkword linkword linkword linkword</a> <a=second>next</a>"
  chat:SetHrefClickEvent(function(target) print("Hud: clicked " .. target) end)

  local stick, stickRect = Widget("stick", hud, 550, 150, 100, 100, true)
  stickRect.pivot = V2(0.5, 0.5)  -- offsets count from the pad's centre
  local joystick = stick:AddComponent(Quillon.Joystick)
  joystick.MovementRange = 0
  joystick.onSelectClick:AddListener(function() print("Hud: stick released") end)
  UpdateBeat:Add(function()
    local h = Quillon.VirtualInputManager.GetAxis("Horizontal")
    local v = Quillon.VirtualInputManager.GetAxis("Vertical")
    print("Hud: axes " .. tostring(h) .. " " .. tostring(v))
  end)
end
)lua";

/// A screen point on line `line` of the chat's layout, in the middle of the characters [first, last] that
/// stand on that line, or `beyond` pixels right of the last of them. The layout is the engine's plain text
/// of the displayed string, at the chat's place, size and font size.
struct ChatLayout {
  quillon::engine::TextGenerator generator;
  ChatLayout() {
    quillon::engine::TextGenerationSettings settings;
    settings.font = quillon::engine::Font::Default();
    settings.fontSize = 20;
    // The extents and font size decide where the lines break, so they repeat the chat widget's 400
    // by 100 and 20. With the pivot at (0, 0), Point only has to add the widget's corner (20,
    // 200).
    settings.generationExtents = {400, 100};
    settings.pivot = {0, 0};
    // The link tags are left out, so indices count displayed characters: six words of 8 and five
    // spaces fill 0 to 52, a space is 53 and "next" starts at 54.
    generator.Populate("linkword linkword linkword linkword linkword linkword next", settings);
  }
  size_t LineOf(size_t character) const {
    size_t line = 0;
    const auto& lines = generator.lines();
    while (line + 1 < lines.size() && static_cast<size_t>(lines[line + 1].startCharIdx) <= character) ++line;
    return line;
  }
  // At least one character of the range must stand on `line`, or left and right keep their
  // starting extremes and the point means nothing.
  std::string Point(size_t first, size_t last, size_t line, float beyond = 0) const {
    float left = 1e9f, right = -1e9f;
    for (size_t c = first; c <= last; ++c) {
      if (LineOf(c) != line) continue;
      const auto& character = generator.characters()[c];
      left = std::min(left, character.cursorPos.x);
      right = std::max(right, character.cursorPos.x + character.charWidth);
    }
    const auto& at = generator.lines()[line];
    const float x = beyond > 0 ? right + beyond : (left + right) / 2;
    // Heights grow upwards here, so half the line's height is taken off its top to reach the
    // middle.
    const float y = at.topY - static_cast<float>(at.height) / 2;
    return std::to_string(static_cast<int>(20 + x)) + " " + std::to_string(static_cast<int>(200 + y));
  }
};

TEST(HudRun, WrappedLinksAnswerOnEachLineAndAStickWithoutTravelReadsZero) {
  const ChatLayout layout;
  constexpr size_t kFirstEnd = 52, kSecond = 54, kSecondEnd = 57;  // "next" is units 54 to 57
  const size_t wrappedLine = layout.LineOf(kFirstEnd), secondLine = layout.LineOf(kSecond);
  // On a single line, the click on the link's end would not test a wrapped part.
  ASSERT_GT(wrappedLine, 0u) << "the first link must wrap";
  ASSERT_EQ(secondLine, wrappedLine) << "the second link stands on the first one's last line";

  const fs::path dir = fs::temp_directory_path() / ("e2e-hud-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", dir / "source", fs::copy_options::recursive);
  Write(dir / "source" / "scripts" / "Main.lua", kMain);
  // Clicks on the second link, on the first link's last line, and right of all the text; then a drag
  // on the stick.
  const std::string second = layout.Point(kSecond, kSecondEnd, secondLine);
  // Covers the whole link, but Point skips the characters on earlier lines, so the click lands on
  // the wrapped remainder.
  const std::string wrapped = layout.Point(0, kFirstEnd, wrappedLine);
  const std::string empty = layout.Point(kSecond, kSecondEnd, secondLine, 40);
  // Finger 0 makes the three clicks, and finger 1 drags the stick 50 pixels right and 20 up from
  // its centre. The last event is at frame 50, inside the 60 frames played.
  Write(dir / "hud.input", "10 touch-begin 0 " + second + "\n12 touch-end 0 " + second + "\n" +
                               "20 touch-begin 0 " + wrapped + "\n22 touch-end 0 " + wrapped + "\n" +
                               "30 touch-begin 0 " + empty + "\n32 touch-end 0 " + empty + "\n" +
                               "40 touch-begin 1 550 150\n42 touch-move 1 580 150\n44 touch-move 1 600 170\n"
                               "50 touch-end 1 600 170\n");
  const Outcome packed = Shell(std::string(QUILLON_PACK) + " build " + (dir / "source").string() + " " +
                               (dir / "package").string());
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  // If the player hangs, timeout ends it with a nonzero code, which the exit code check catches.
  const Outcome run = Shell("env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 timeout 300 " +
                            std::string(QUILLON_PLAYER) + " " + (dir / "package").string() +
                            " --headless --frames 60 --fixed-delta 0.02 --size 640x360 --input " +
                            (dir / "hud.input").string() + " --data " + (dir / "data").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const size_t secondAt = run.output.find("Hud: clicked second\n");
  const size_t firstAt = run.output.find("Hud: clicked first\n");
  EXPECT_NE(secondAt, std::string::npos) << run.output;
  EXPECT_NE(firstAt, std::string::npos) << run.output;
  // The second link is touched at frame 10 and the first at frame 20, so the reports must come in
  // that order. A missing report would be npos, hence the two checks before this one.
  EXPECT_LT(secondAt, firstAt) << run.output;
  EXPECT_EQ(run.Count("Hud: clicked "), 2) << "a click beside the text reports nothing: " << run.output;

  EXPECT_TRUE(run.Says("Hud: stick released")) << run.output;
  EXPECT_EQ(run.Count("nan"), 0) << run.output;
  // The newline in the pattern keeps a value such as 0.05 on the second axis from counting as 0.0.
  EXPECT_GE(run.Count("Hud: axes 0.0 0.0\n"), 50) << run.output;
  // A failed ASSERT returns before this, leaving the folder and its input file on disk.
  fs::remove_all(dir);
}

}  // namespace
