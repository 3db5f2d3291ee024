/*
 * Packs a copy of the minimal sample with its own Lua arena, plays it headless under scripted
 * touches, and judges the run by its printed lines and its final screenshot. The script in kMain
 * prints lines that start with "Arena: ", and Reported takes the numbers out of them, so the texts
 * in the script and in the checks have to stay in step. As its Lua state is destroyed, the script
 * also prints where two world points fall on the screen, and the test samples the picture there.
 * The touches in kInput, the widget layout in kMain and the expected axis values depend on one
 * another too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Shell.h"
#include "platform/engine/assets/ImageConversion.h"
#include "platform/engine/assets/Texture2D.h"

namespace {

namespace fs = std::filesystem;

using quillon::engine::Color;
using quillon::testing::Outcome;
using quillon::testing::Shell;
using quillon::testing::Write;

// A small arena: a skill button in the corner of the screen aims a line on the ground from the hero;
// releasing it fires a bolt that a bullet component moves, and the bolt's contact report names the
// monster it hits, which turns red. A second drag is held to the end, so the last frame shows the line.
constexpr const char* kMain = R"lua(
local E, UI = Engine, Engine.UI
local V2, V3 = E.Vector2.New, E.Vector3.New

Arena = {heard = {}, bolts = {}, victims = 0}

local function Say(text) print("Arena: " .. text) end

local shader
local function Paint(r, g, b)
  local material = E.Material.New(shader)
  material.color = E.Color.New(r, g, b, 1)
  return material
end

-- A box centred on its object, its faces drawn from both sides.
local function BoxMesh(size)
  local x, y, z = size.x / 2, size.y / 2, size.z / 2
  local mesh = E.Mesh.New()
  mesh.vertices = {V3(-x, -y, -z), V3(x, -y, -z), V3(x, y, -z), V3(-x, y, -z),
                   V3(-x, -y, z), V3(x, -y, z), V3(x, y, z), V3(-x, y, z)}
  local triangles = {}
  for _, f in ipairs({{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}}) do
    for _, i in ipairs({1, 2, 3, 1, 3, 4, 1, 3, 2, 1, 4, 3}) do triangles[#triangles + 1] = f[i] end
  end
  mesh.triangles = triangles
  mesh:RecalculateBounds()
  return mesh
end

local function Box(name, position, size, material)
  local object = E.GameObject.New(name)
  object.transform.position = position
  object:AddComponent(E.MeshFilter).sharedMesh = BoxMesh(size)
  object:AddComponent(E.MeshRenderer).sharedMaterial = material
  return object
end

-- A child of `parent` centred on x, y, w by h pixels; an image catches the pointer when `color` is given.
local function Widget(name, parent, x, y, w, h, color)
  local object = E.GameObject.New(name)
  object.transform:SetParent(parent.transform, false)
  local rect = object:AddComponent(UI.RectTransform)
  rect.anchorMin, rect.anchorMax, rect.pivot = V2(0, 0), V2(0, 0), V2(0.5, 0.5)
  rect.sizeDelta = V2(w, h)
  rect.anchoredPosition = V2(x, y)
  if color then object:AddComponent(UI.Image).color = color end
  return object
end

local function Entity(object, id, script)
  local entity = object:AddComponent(Quillon.EntityBehaviour)
  entity.ID = id
  if script then entity:BindScript(script) end
  entity:updateEntityInfo()
  Quillon.GameBehaviour.instance:AddEntity(entity)
  return entity
end

local function Fire(hero, aim)
  local yaw = math.deg(math.atan(aim.x, aim.y))
  local bolt = Box("bolt", hero.transform.position + V3(0, 0.5, 0), V3(0.3, 0.3, 0.3), Paint(1, 1, 1))
  bolt.transform.localEulerAngles = V3(0, yaw, 0)
  local motion = bolt:AddComponent(BulletAction)
  motion.Velocity, motion.Life = 12, 1
  local shot = {object = bolt, motion = motion}
  Entity(bolt, 1000 + #Arena.bolts, {OnTriggerEnter = function(self, other, id)
    if id == 0 or shot.done then return end
    shot.done = true
    Arena.victims = Arena.victims + 1
    Say(string.format("victim %d hit at %.1f s of flight", id, motion.Elapse))
    Arena.monster:GetComponent(E.MeshRenderer).sharedMaterial = Paint(1, 0, 0)
    E.Object.Destroy(bolt)  -- from inside its own report
  end})
  bolt:AddComponent(E.Rigidbody).isKinematic = true
  bolt:AddComponent(E.SphereCollider).isTrigger = true
  Arena.bolts[#Arena.bolts + 1] = shot
  Say(string.format("fired toward yaw %.0f", yaw))
end

function Main()
  shader = Quillon.AssetBundleManager.Instance:LoadAsset("arena/art/unlit.shader")
  E.GameObject.New("world"):AddComponent(Quillon.GameBehaviour)
  local camera = Quillon.GameRuntime.instance.mainCamera
  camera.transform.position = V3(1, 12, -7)
  camera.transform:LookAt(V3(2, 0, 1))
  Arena.camera = camera
  Box("ground", V3(0, -0.05, 0), V3(30, 0.1, 30), Paint(0.2, 0.35, 0.2))
  local hero = Box("hero", V3(0, 0.5, 0), V3(0.8, 1, 0.8), Paint(0.2, 0.4, 1))
  Arena.monster = Box("monster", V3(6, 0.5, 0), V3(1, 1, 1), Paint(0.6, 0.6, 0.6))
  Arena.monster:AddComponent(E.BoxCollider)
  Entity(Arena.monster, 42)

  -- The aim line lies on the ground under the hero, turned by the stick and shown while it is held.
  local marker = E.GameObject.New("aim")
  marker.transform:SetParent(hero.transform, false)
  marker.transform.localPosition = V3(0, -0.47, 0)
  marker:AddComponent(E.MeshFilter)
  marker:AddComponent(E.MeshRenderer).sharedMaterial = Paint(1, 0.9, 0.1)
  local line = marker:AddComponent(SkillIndicatorLine)
  line.Width = 0.8
  marker:SetActive(false)
  Arena.line = line

  local hud = E.GameObject.New("hud")
  hud:AddComponent(UI.Canvas)
  hud:AddComponent(UI.GraphicRaycaster)
  E.GameObject.New("events"):AddComponent(UI.EventSystem)
  local button = Widget("skill", hud, 520, 100, 120, 120, E.Color.New(1, 1, 1, 0.3))
  local pad = Widget("pad", button, 60, 60, 200, 200, E.Color.New(1, 1, 1, 0.15))
  local knob = Widget("knob", pad, 100, 100, 50, 50, E.Color.New(1, 0.9, 0.1, 1))
  -- The knob hangs from the pad's centre, which the finger's offset is measured from.
  local knobRect = knob:GetComponent(UI.RectTransform)
  knobRect.anchorMin, knobRect.anchorMax, knobRect.anchoredPosition = V2(0.5, 0.5), V2(0.5, 0.5), V2(0, 0)
  local skill = button:AddComponent(SkillJoystick)
  skill.keyboardTransform = pad:GetComponent(UI.RectTransform)
  skill.sphereTransform = knob:GetComponent(UI.RectTransform)
  skill.movementRange = 100
  skill.enabled = false
  skill.enabled = true  -- hides pad and knob until a press

  local aim = V2(0, 1)
  skill.onButton = function(down)
    Arena.heard[#Arena.heard + 1] = down and "down" or "up"
    marker:SetActive(down)
  end
  skill.onAxis = function(x, y)
    Arena.heard[#Arena.heard + 1] = string.format("axis %.2f %.2f", x, y)
    if x == 0 and y == 0 then return end
    aim = V2(x, y)
    line:setLineLength(8 * math.sqrt(x * x + y * y))
    marker.transform.localEulerAngles = V3(0, math.deg(math.atan(x, y)), 0)
  end
  skill.onClick = function() Fire(hero, aim) end

  UpdateBeat:Add(function(dt)
    for i = #Arena.bolts, 1, -1 do
      local shot = Arena.bolts[i]
      if shot.done then
        table.remove(Arena.bolts, i)
      else
        shot.motion:advance(dt)
        if shot.motion.Elapse > shot.motion.Life then
          Say("a bolt flew out of reach")
          E.Object.Destroy(shot.object)
          table.remove(Arena.bolts, i)
        end
      end
    end
  end)
  Say("ready at frame " .. E.Time.frameCount)
end

function OnLuaStateDestroy()
  if Arena.camera == nil then return end
  Say("heard " .. table.concat(Arena.heard, ","))
  Say("victims " .. Arena.victims)
  Say("line shown " .. tostring(Arena.line.gameObject.activeInHierarchy))
  local function OnScreen(what, at)
    local p = Arena.camera:WorldToScreenPoint(at)
    Say(string.format("%s on screen at %d %d", what, math.floor(p.x), math.floor(p.y)))
  end
  OnScreen("monster", V3(6, 1, 0))
  OnScreen("line", V3(0, 0, 5))
end
)lua";

// Pixels from the bottom left of 640 x 360; the button's centre is at (520, 100), its knob travels 100.
constexpr const char* kInput = R"(
30   touch-begin 0 545 100
32   touch-move  0 590 100
34   touch-move  0 630 100
40   touch-end   0 630 100
100  touch-begin 0 520 100
102  touch-move  0 520 150
104  touch-move  0 520 190
)";

/// The numbers an "Arena: WHAT ..." line gives, or none.
std::vector<double> Reported(const Outcome& run, const std::string& what) {
  // The first line that matches wins. The group takes digits, points, minus signs and spaces and
  // stops at anything else, so "victim 42 hit at 0.5 s of flight" gives {0.5}. `what` goes into
  // the pattern unescaped, so regex characters in it would keep their special meaning.
  std::smatch match;
  const std::regex line("Arena: " + what + " ([-0-9. ]+)");
  if (!std::regex_search(run.output, match, line)) return {};
  std::vector<double> numbers;
  std::istringstream in(match[1].str());
  // The loop ends at the first failed extraction, which is usually the end of the captured text,
  // so the caller learns the number of values from the size and has to check it before indexing.
  for (double n; in >> n;) numbers.push_back(n);
  return numbers;
}

// ASSERT guards the results that later steps read from, while EXPECT lets the other checks report
// together. A failed ASSERT returns before the closing remove_all, so the folder then stays on
// disk with the package and any picture.
TEST(SkillRun, ADraggedSkillShowsItsLineFiresABoltAndNamesTheVictim) {
  // The process id keeps overlapping runs in separate folders; the remove_all below clears what an
  // earlier process with the same id may have left.
  const fs::path dir = fs::temp_directory_path() / ("e2e-skill-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", dir / "source", fs::copy_options::recursive);
  Write(dir / "source" / "scripts" / "Main.lua", kMain);
  // The script asks for this file as "arena/art/unlit.shader", so the folder names here and the
  // path in kMain have to change together.
  Write(dir / "source" / "bundles" / "arena" / "art.bundle" / "unlit.shader",
        R"({"name": "Arena/Unlit", "tags": {"RenderType": "Opaque"},
            "properties": [{"name": "_Color", "type": "Color", "default": [1, 1, 1, 1]}]})");
  // The button's centre at (520, 100) is also the pad's, and offsets are divided by the movement
  // range of 100: x = 545 gives 0.25, 590 gives 0.70, and 630 is 110 pixels out and capped at
  // 1.00. The second touch has no touch-end, which keeps the line visible until the run is over.
  Write(dir / "drag.input", kInput);
  const Outcome packed = Shell(std::string(QUILLON_PACK) + " build " + (dir / "source").string() + " " +
                               (dir / "package").string());
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  const fs::path shot = dir / "arena.png";
  // A sanitized player's leak check cannot name what the graphics driver keeps; the other checks stay.
  const Outcome run = Shell("env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 timeout 300 " +
                            std::string(QUILLON_PLAYER) + " " + (dir / "package").string() +
                            " --headless --frames 130 --fixed-delta 0.02 --size 640x360 --input " +
                            (dir / "drag.input").string() + " --screenshot " + shot.string() + " --data " +
                            (dir / "data").string());
  // Shell waits without a limit of its own, so `timeout` ends a player that hangs; it then exits
  // with 124 and this check fails.
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<double> ready = Reported(run, "ready at frame");
  ASSERT_EQ(ready.size(), 1u) << run.output;
  // Frame 30 is the first touch-begin in kInput. A press before the button exists would be lost,
  // and the checks below would then fail for a reason that has nothing to do with the skill.
  ASSERT_LT(ready[0], 30) << "the arena is up before the first touch";

  // Pressed 25 pixels right of the pad's centre, dragged past its range, released; then held upward.
  EXPECT_TRUE(
      run.Says("Arena: heard axis 0.25 0.00,down,axis 0.70 0.00,axis 1.00 0.00,axis 0.00 0.00,up,"
               "axis 0.00 0.00,down,axis 0.00 0.50,axis 0.00 0.90\n"))
      << run.output;
  // The release reports an axis of 0, 0, which the script's onAxis skips, so the bolt keeps the
  // last real aim of (1, 0). atan(1, 0) is 90 degrees, a turn from +z toward +x, where the monster
  // stands.
  EXPECT_TRUE(run.Says("Arena: fired toward yaw 90")) << run.output;
  // Six units at twelve a second; the report comes from the physics step after the bolt reaches it.
  const std::vector<double> hit = Reported(run, "victim 42 hit at");
  ASSERT_EQ(hit.size(), 1u) << run.output;
  // The monster's near side is at x = 5.5, which the bolt's centre reaches after 5.5 / 12 = 0.46
  // s. The script prints one decimal, so only 0.4 and 0.5 pass these two bounds.
  EXPECT_GT(hit[0], 0.35);
  EXPECT_LT(hit[0], 0.6);
  // The space after "victim" matters: without it the closing "Arena: victims 1" line would be
  // counted as well.
  EXPECT_EQ(run.Count("Arena: victim "), 1) << "one report per bolt: " << run.output;
  EXPECT_TRUE(run.Says("Arena: victims 1")) << run.output;
  // A bolt that hit is dropped from the script's list by its `done` flag before its age is
  // compared with its life of 1 s, so this text would mean that a bolt missed.
  EXPECT_FALSE(run.Says("out of reach")) << run.output;
  EXPECT_TRUE(run.Says("Arena: line shown true")) << run.output;

  std::ifstream file(shot, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  const auto picture = quillon::engine::ImageConversion::LoadImage(
      {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  // The lookups below dereference the picture, so the test has to stop here without one.
  ASSERT_TRUE(picture) << "no picture at " << shot;
  // The positions come from the game's own camera, so no projection is repeated here. Screen
  // points and GetPixel both count from the bottom left, so y is passed on unflipped. A lambda
  // that returns a value cannot use ASSERT, hence the EXPECT and the default colour as a fallback.
  const auto at = [&](const std::string& what) {
    const std::vector<double> p = Reported(run, what + " on screen at");
    EXPECT_EQ(p.size(), 2u) << run.output;
    return p.size() == 2 ? picture->GetPixel(static_cast<int>(p[0]), static_cast<int>(p[1])) : Color();
  };
  // The script reports (6, 1, 0), the middle of the monster's top face. Its first paint of 0.6
  // grey would fail both the red and the green bound.
  const Color monster = at("monster");
  EXPECT_GT(monster.r, 0.8f) << "the victim turned red";
  EXPECT_LT(monster.g, 0.2f);
  const Color line = at("line");
  EXPECT_GT(line.r, 0.8f) << "the held skill's yellow line runs ahead of the hero";
  EXPECT_GT(line.g, 0.7f);
  EXPECT_LT(line.b, 0.3f);
  // The last touch-move ends at (520, 190), 90 pixels above the pad's centre and within its range,
  // so the 50 pixel knob is centred on this pixel.
  const Color knob = picture->GetPixel(520, 190);
  EXPECT_GT(knob.g, 0.7f) << "the knob sits under the held finger";
  EXPECT_LT(knob.b, 0.3f);
  fs::remove_all(dir);
}

}  // namespace
