#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "e2e/MinimalGame.h"

namespace {

namespace fs = std::filesystem;

using quillon::testing::MinimalGame;
using quillon::testing::Outcome;
using quillon::testing::Write;

/// The minimal sample with a script and a bundle of its own, packed and played at a fixed frame time.
class ScriptedMotion : public MinimalGame {
 protected:
  ScriptedMotion() : MinimalGame("motion") {}

  Outcome PackAndPlay(const std::string& mainScript, int frames) {
    WriteMain(kHelpers + mainScript);
    Pack();
    return Play(frames, " --fixed-delta 0.05");
  }

  /// The number printed after `label` and a blank, or NaN when the line is missing.
  static double Printed(const Outcome& run, const std::string& label) {
    const std::regex line("(^|\\s)" + label + " (\\S+)");
    std::smatch found;
    if (!std::regex_search(run.output, found, line)) return std::nan("");
    return std::stod(found[2].str());
  }

  // Each step runs protected, so that one failing step names itself and the others still report.
  static constexpr const char* kHelpers = R"(
E, Q = Engine, Quillon
function say(format, ...) print(string.format(format, ...)) end
function step(name, body)
  local ok, err = pcall(body)
  if not ok then print("step " .. name .. " failed: " .. tostring(err)) end
end
)";
};

// The curves' closed forms, written out apart from the library's: back overshoot 1.70158, elastic
// period 0.3.
double OutBack(double t) {
  const double s = 1.70158;
  const double u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}
double InBack(double t) {
  const double s = 1.70158;
  return t * t * ((s + 1) * t - s);
}
double OutElastic(double t) {
  const double p = 0.3;
  return std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * M_PI / p) + 1;
}

TEST_F(ScriptedMotion, TweensGoWhereTheyAreSentAndOvershootAsTheirCurvesDo) {
  const Outcome run = PackAndPlay(R"(
local frames, playing, onward = 0, 0, nil
function Main()
  step("paused", function()
    local value = 0
    local tween = GlideExtension.ToFloat(function() return value end, function(v) value = v end, 10, 1)
    tween:SetEase(Glide.Ease.Linear)
    tween:Pause()
    tween:Goto(0.25)
    say("paused %.4f", value)
  end)
  step("curves", function()
    for _, case in ipairs({{"OutBack", 0.5}, {"InBack", 0.25}, {"OutElastic", 0.125}}) do
      local value = 10
      local tween = GlideExtension.ToFloat(function() return value end, function(v) value = v end, 20, 2)
      tween:SetEase(Glide.Ease[case[1]])
      tween:Goto(case[2] * 2)
      say("%s %.5f", case[1], value)
    end
  end)
  step("playing", function()
    onward = GlideExtension.ToFloat(function() return playing end, function(v) playing = v end, 10, 1)
    onward:SetEase(Glide.Ease.Linear)
  end)
  UpdateBeat:Add(function()
    frames = frames + 1
    if frames == 4 then
      onward:Goto(0.25, true)
      say("sent %.4f", playing)
    elseif frames == 6 then
      say("later %.4f", playing)
    end
  end)
end
)",
                                  10);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.Says("failed")) << run.output;
  EXPECT_NEAR(Printed(run, "paused"), 2.5, 1e-4) << "a paused tween is set at once and stays\n" << run.output;
  EXPECT_NEAR(Printed(run, "OutBack"), 10 + 10 * OutBack(0.5), 1e-3) << run.output;
  EXPECT_NEAR(Printed(run, "InBack"), 10 + 10 * InBack(0.25), 1e-3) << run.output;
  EXPECT_NEAR(Printed(run, "OutElastic"), 10 + 10 * OutElastic(0.125), 1e-3) << run.output;
  EXPECT_GT(Printed(run, "OutBack"), 20) << "past the end value on the way";
  EXPECT_LT(Printed(run, "InBack"), 10) << "behind the start value on the way";
  EXPECT_NEAR(Printed(run, "sent"), 2.5, 1e-4) << "a playing tween jumps there, not back to 0\n"
                                               << run.output;
  // Two or three frames of 0.05 s on from 0.25 s, depending on whether the tweens step after the script.
  EXPECT_GE(Printed(run, "later"), 3.5 - 1e-4) << run.output;
  EXPECT_LE(Printed(run, "later"), 4.0 + 1e-4) << run.output;
}

TEST_F(ScriptedMotion, ABrokenTimeStepLeavesTheCameraAndTheAvatarWhereTheyWere) {
  const Outcome run = PackAndPlay(R"(
local frames, follow, eye, mover, walker = 0
function Main()
  step("build", function()
    local rig = E.GameObject.New("CameraRig")
    local pivot = E.GameObject.New("pivotTransform")
    pivot.transform:SetParent(rig.transform)
    eye = E.GameObject.New("eye")
    eye.transform:SetParent(pivot.transform)
    eye.transform.localPosition = E.Vector3.New(0, 0, -6)
    follow = rig:AddComponent(Q.CameraFollow)
    follow:SetUpdateQueue(Q.UpdateQueue.None)
    follow.enableLog = false
    follow:SetCamera(eye:AddComponent(E.Camera))
    walker = E.GameObject.New("walker")
    mover = walker:AddComponent(Q.PlayerMovementRealtime)
    mover:SetTarget(walker.transform)
  end)
  UpdateBeat:Add(function()
    frames = frames + 1
    if frames ~= 3 then return end
    step("steps", function()
      follow.targetDistance = 4
      follow:ManualUpdate(0 / 0)
      follow:UpdateZoomOut(0 / 0)
      follow:ManualUpdate(math.huge)
      for _ = 1, 5 do follow:ManualUpdate(0.1) end
      say("camera %.4f", -eye.transform.localPosition.z)
      -- From rest, pushed straight on.
      mover.isAutoMovable = true
      mover:SetAutoMoveDeltal(E.Vector2.New(0, 1))
      local before = walker.transform.position
      mover:UpdateMotion(0 / 0)
      mover:UpdateMotion(-math.huge)
      say("unmoved %.4f", (walker.transform.position - before):Magnitude())
      for _ = 1, 5 do mover:UpdateMotion(0.1) end
      say("walked %.4f", (walker.transform.position - before):Magnitude())
    end)
  end)
end
)",
                                  5);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.Says("failed")) << run.output;
  // Five steps of 0.1 s at the zoom's smoothing of 5 a second halve the way each time: 4 + 2 / 32.
  EXPECT_NEAR(Printed(run, "camera"), 4.0625, 1e-3) << run.output;
  EXPECT_EQ(Printed(run, "unmoved"), 0) << run.output;
  // Speeding up by 10 a second from rest: 0.1 s at 1, 2, 3, 4 and then the top speed of 5.
  EXPECT_NEAR(Printed(run, "walked"), 1.5, 1e-3) << run.output;
}

TEST_F(ScriptedMotion, AFinishWatcherBesideAClipPlayerWatchesItsClip) {
  Write(source_ / "bundles" / "probe" / "art.bundle" / "open.anim",
        R"({"curves": [{"path": "", "property": "localPosition.y", "keys": [[0, 0], [1, 1]]}]})");
  const Outcome run = PackAndPlay(R"(
local frames, door = 0
function Main()
  step("door", function()
    door = E.GameObject.New("door")
    local clips = door:AddComponent(E.Animation)
    clips:AddClip(Q.AssetBundleManager.Instance:LoadAsset("probe/art/open.anim"), "open")
    local watcher = door:AddComponent(Q.AnimationFinishCallback)
    watcher.finishCallback = function() say("finished %d", frames) end
    watcher:Play("open")
  end)
  UpdateBeat:Add(function()
    frames = frames + 1
    if frames == 10 then say("halfway %.3f", door.transform.localPosition.y) end
  end)
end
)",
                                  30);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.Says("failed")) << run.output;
  EXPECT_GT(Printed(run, "halfway"), 0.3) << "the clip plays on the watcher's own object\n" << run.output;
  // The one-second clip ends after twenty frames of 0.05 s.
  EXPECT_GE(Printed(run, "finished"), 19) << run.output;
  EXPECT_LE(Printed(run, "finished"), 22) << run.output;
  EXPECT_EQ(run.Count("finished "), 1) << run.output;
}

// The viewer in a list view as a game lays it out: the lines it shows for a folder are its path and why
// it cannot be read, and the call itself raises nothing.
TEST_F(ScriptedMotion, TheLogViewerShowsWhyAFolderCannotBeRead) {
  const Outcome run = PackAndPlay(R"(
local UI, V2 = E.UI, E.Vector2.New
local function child(name, parent)
  local object = E.GameObject.New(name)
  if parent then object.transform:SetParent(parent.transform, false) end
  local rect = object:AddComponent(UI.RectTransform)
  return object, rect
end
local function hangFromTop(rect)
  rect.anchorMin, rect.anchorMax, rect.pivot = V2(0, 1), V2(0, 1), V2(0, 1)
end
local frames, content = 0, nil
function Main()
  local canvas = child("canvas")
  canvas:AddComponent(UI.Canvas)
  local view, viewRect = child("view", canvas)
  viewRect.sizeDelta = V2(800, 400)
  local scroll = view:AddComponent(UI.ScrollRect)
  scroll.horizontal = false
  local contentRect
  content, contentRect = child("content", view)
  hangFromTop(contentRect)
  scroll.content, scroll.viewport = contentRect, viewRect
  local line, lineRect = child("line")
  hangFromTop(lineRect)
  line:AddComponent(UI.Text).fontSize = 14
  line:SetActive(false)
  local list = view:AddComponent(Q.FlexibleListView)
  list.itemPrefab = line
  local viewer = E.GameObject.New("viewer"):AddComponent(Q.LogView)
  viewer.listView = list
  local ok, err = pcall(viewer.LoadLogFile, viewer, "/")
  say("loaded %s %s", tostring(ok), tostring(err))
  say("path %s", viewer.logFilePath)
  UpdateBeat:Add(function()
    frames = frames + 1
    if frames ~= 3 then return end
    local items = content.transform
    for i = 0, items.childCount - 1 do
      local item = items:GetChild(i).gameObject
      if item.activeSelf then say("shown <%s>", item:GetComponent(UI.Text).text) end
    end
  end)
end
)",
                                  5);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Says("loaded true nil")) << run.output;
  EXPECT_TRUE(run.Says("path /")) << run.output;
  EXPECT_TRUE(run.Says("shown <log file: />")) << run.output;
  // The line after the path says why: the stream's own error for a folder.
  const std::regex why("shown <[^>\n]*error reading the file[^>\n]*>");
  EXPECT_TRUE(std::regex_search(run.output, why)) << run.output;
}

}  // namespace
