// Texts far larger than the font texture, placed by a game's script: every frame ends, what fits draws,
// and what cannot fit is left out with one warning.

#include <string>

#include "e2e/MinimalGame.h"

namespace quillon::testing {
namespace {

class BigTextRun : public MinimalGame {
 protected:
  BigTextRun() : MinimalGame("big-text") {}

  /// A game that shows `texts` (Lua expressions of the component, its size and its text) on the canvas
  /// and counts its frames.
  void Show(const std::string& texts) {
    WriteMain(R"lua(
local function Place(component, size, text)
  local object = Engine.GameObject.New("text")
  object.transform:SetParent(Quillon.GameRuntime.instance.canvasRoot:Find("top"), false)
  local widget = object:AddComponent(component)
  object:GetComponent(Engine.UI.RectTransform).sizeDelta = Engine.Vector2.New(1200, 700)
  widget.fontSize = size
  widget.horizontalOverflow = Engine.HorizontalWrapMode.Overflow
  widget.text = text
end

function Main()
  local letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
)lua" + texts +
              R"lua(
  local frames = 0
  UpdateBeat:Add(function()
    frames = frames + 1
    print("frame " .. frames .. " ended")
  end)
end
)lua");
    Pack();
  }
};

TEST_F(BigTextRun, TextsThatOverflowTheFirstFontTextureEndTheirFrames) {
  Show(R"lua(
  Place(Engine.UI.Text, 300, letters)
  Place(Quillon.SpriteText, 14, "hi <size=300>" .. letters .. "</size>")
  )lua");
  const Outcome played = Play(8);
  EXPECT_FALSE(played.timedOut);
  EXPECT_EQ(played.exitCode, 0) << played.output;
  EXPECT_TRUE(played.Says("frame 5 ended")) << played.output;
  EXPECT_FALSE(played.Says("no room left")) << "they fit once the texture has grown";
}

TEST_F(BigTextRun, PastTheLargestTextureGlyphsAreLeftOutWithOneWarning) {
  // Sizes past any integer as well, which once converted to int without a range check.
  Show(R"lua(
  Place(Engine.UI.Text, 700, letters)
  Place(Quillon.SpriteText, 14, "hi <size=700>" .. letters:lower() .. "</size>")
  Place(Quillon.SpriteText, 14, "<size=1e10>W</size><size=92233720368547758090>x</size>")
  )lua");
  const Outcome played = Play(8);
  EXPECT_FALSE(played.timedOut);
  EXPECT_EQ(played.exitCode, 0) << played.output;
  EXPECT_TRUE(played.Says("frame 5 ended")) << played.output;
  EXPECT_EQ(played.Count("no room left in its 2048x2048 texture"), 1) << played.output;
}

}  // namespace
}  // namespace quillon::testing
