/*
 * Runs packed games end to end to check that what a template says about its components reaches
 * them in the player. Each test copies the minimal sample into a folder of its own, writes
 * templates and a Lua Main over it, packs it, runs the player headless and searches the printed
 * output for expected lines. The tests share no state, but inside one test the order is fixed:
 * write, pack, run, compare, remove the folder. In the first test a single table drives the
 * template, the script and the expectations, so a new row there is carried through all three.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/Shell.h"

namespace {

namespace fs = std::filesystem;

using quillon::testing::Outcome;
using quillon::testing::Shell;
using quillon::testing::Write;

/// A component that game content places, set up in a template as a game team writes it.
struct Placed {
  // Doubles as the name of the object that holds the component, so the script finds it at "still/"
  // plus this text.
  const char* type;    ///< the component type as the template names it
  // Pasted into the template as it stands, so it must be valid JSON by itself; "{}" sets nothing.
  const char* fields;  ///< its fields, as a JSON object
  // Null here goes with a null value. Both the script builder and the test skip such a row, and
  // its type is then checked only by the absence of complaints in the log.
  const char* field;   ///< a field the scripts read back, or null when the scripts do not reach the type
  // Compared as text, so the fractions used are ones that binary holds exactly, such as 12.5 or
  // 0.25. A value like 0.1 could come back from a float with extra digits and fail to match.
  const char* value;   ///< what the scripts print for that field
};

// Each on an object of its own under an inactive part of the template: their fields are read from the
// template, their behaviour does not start.
const std::vector<Placed> kStill = {
    {"Quillon.TouchIgnoreRect", R"({"radius": 12.5})", "radius", "12.5"},
    {"Quillon.TouchIgnoreUI", R"({"radius": 3.5})", "radius", "3.5"},
    {"Quillon.InputCheck", R"({"fontMaxCount": 9})", "fontMaxCount", "9"},
    {"Engine.UI.TextPro", R"({"text_key": "probe.key"})", "text_key", "probe.key"},
    {"Quillon.ClickEventListener", R"({"penetrate": true})", "penetrate", "true"},
    {"Quillon.UITouchPad", R"({"wipeSpeed": 0.25})", "wipeSpeed", "0.25"},
    {"Quillon.KeyEvent", R"({"isShowLog": true})", "isShowLog", "true"},
    {"Quillon.ShaderReplace", R"({"ignoreParticleSystem": true})", "ignoreParticleSystem", "true"},
    {"Quillon.OutlineEffect", R"({"edgeFactor": 2.5})", "edgeFactor", "2.5"},
    {"Quillon.ShaderEffect", R"({"edgeWidth": 0.75})", "edgeWidth", "0.75"},
    {"AnimateAlpha", R"({"curAlpha": 0.5})", "curAlpha", "0.5"},
    {"Quillon.DecalEffect", R"({"row": 6})", "row", "6"},
    {"Quillon.CameraFollow", R"({"m_MoveSpeed": 3.5})", "m_MoveSpeed", "3.5"},
    {"Quillon.PlayerMovementRealtime", R"({"maxMoveSpeed": 4.5})", "maxMoveSpeed", "4.5"},
    {"Quillon.PlayerMovement", R"({"lerpSmooth": 1.5})", "lerpSmooth", "1.5"},
    {"Quillon.SyncAvtarTransformLerp", R"({"lerpSmooth": 2.5})", "lerpSmooth", "2.5"},
    {"Quillon.SyncTransform", R"({"interval": 0.25})", "interval", "0.25"},
    {"Quillon.CheckInAir", R"({"cfg_horizontalPlane": 1.25})", "cfg_horizontalPlane", "1.25"},
    {"Quillon.ShadowDistanceAdapter", R"({"minDistance": 11.5})", "minDistance", "11.5"},
    {"Quillon.PrefabRenderSettingsData", R"({"fogStart": 5.5})", "fogStart", "5.5"},
    {"LockstepInfo", R"({"PlaySpeed": 1.5})", "PlaySpeed", "1.5"},
    {"Quillon.IME", "{}", nullptr, nullptr},
    {"Quillon.InputFieldWrapper", "{}", nullptr, nullptr},
    {"Quillon.MouseEventListener", "{}", nullptr, nullptr},
    {"Quillon.ClickPanel", "{}", nullptr, nullptr},
    {"Quillon.KeyEventDispatcher", "{}", nullptr, nullptr},
    {"Quillon.ShadowObjMgr", R"({"renderLevel": 2})", nullptr, nullptr},
    {"Quillon.ShadowObj", R"({"isMove": true})", nullptr, nullptr},
    {"Quillon.ShadowLight", "{}", nullptr, nullptr},
    {"Quillon.ProjectorShadow", R"({"YOff": 2})", nullptr, nullptr},
    {"Quillon.TonemappingColorGrading", "{}", nullptr, nullptr},
    {"Quillon.PrefabLightMapData", "{}", nullptr, nullptr},
    {"Quillon.MiscSerializerObject", R"({"default_lightmap": "probe"})", nullptr, nullptr},
    {"Quillon.StageObj", "{}", nullptr, nullptr},
    {"Quillon.RenderMaterialInfo", "{}", nullptr, nullptr},
    {"Quillon.AnimateAlphaOld", R"({"curAlpha": 0.5})", nullptr, nullptr},
    {"Quillon.MaterialBlockBehaviour", "{}", nullptr, nullptr},
    {"Quillon.SkyboxChange", "{}", nullptr, nullptr},
    {"Quillon.UVScroll", R"({"scrollSpeed": [{"x": 0.1, "y": 0}]})", nullptr, nullptr},
    {"Quillon.FilterLight", R"({"maxLight": 2})", nullptr, nullptr},
    {"Quillon.ReflectionLight", R"({"upAxis": {"x": 0, "y": 0, "z": 1}})", nullptr, nullptr},
    {"Quillon.TrailBugFix", "{}", nullptr, nullptr},
    {"Quillon.ModelClipEffect", "{}", nullptr, nullptr},
    {"Quillon.Edge", R"({"edgeWidth": 0.5})", nullptr, nullptr},
    {"Quillon.MeshCombineComponent", R"({"keepChildren": true})", nullptr, nullptr},
    {"Quillon.CheckScene", R"({"checkLod": true})", nullptr, nullptr},
    {"Quillon.ColliderFilter", R"({"worldY": 1.5})", nullptr, nullptr},
    {"Quillon.JumpController", R"({"_gravity": 9.5})", nullptr, nullptr},
    {"Quillon.SyncAvtarTransform", R"({"moveSpeed": 3})", nullptr, nullptr},
    {"SyncMotion", R"({"moveSpeed": {"x": 1, "y": 0, "z": 0}})", nullptr, nullptr},
    {"Quillon.Comment", R"({"comment": "a note"})", nullptr, nullptr},
    {"Quillon.VarScripts", R"({"rowCount": 3})", nullptr, nullptr},
    {"Quillon.RunInEditor", "{}", nullptr, nullptr},
    {"Quillon.VariableList", R"({"scriptPath": "probe"})", nullptr, nullptr},
    {"Quillon.TransformMap", "{}", nullptr, nullptr},
    {"Quillon.TestKcp", R"({"port": 4000})", nullptr, nullptr},
    {"SonanceAudioTrigger", "{}", nullptr, nullptr},
    {"Quillon.Enviroment.EnviromentTestComp", R"({"fileName": "probe"})", nullptr, nullptr},
};

/// A rectangle placed by its centre in screen pixels from the bottom left.
std::string At(int id, int x, int y, int width, int height) {
  // Both anchors sit at the parent's bottom left corner, so the position counts from there and the
  // size is absolute. At(31, 900, 400, 120, 120) spans x 840 to 960 and y 340 to 460: a pointer at
  // 900 400 is in its middle, one at 20 20 is well outside. The three closing braces end
  // sizeDelta, the fields and the component.
  return R"({"type": "Engine.UI.RectTransform", "id": )" + std::to_string(id) +
         R"(, "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0}, "anchoredPosition": {"x": )" +
         std::to_string(x) + R"(, "y": )" + std::to_string(y) + R"(}, "sizeDelta": {"x": )" +
         std::to_string(width) + R"(, "y": )" + std::to_string(height) + "}}}";
}

// The colour is a piece of raw JSON with channels from 0 to 1, opaque white unless given. The
// image is a raycast target, which is what lets the pointer hit the object it sits on.
std::string Image(int id, const char* color = R"({"r": 1, "g": 1, "b": 1, "a": 1})") {
  return R"({"type": "Engine.UI.Image", "id": )" + std::to_string(id) + R"(, "fields": {"color": )" + color +
         R"(, "raycastTarget": true}})";
}

/// The UI components that shape what a player sees and touches, live on the screen, then every other
/// component in the still part.
std::string ComponentsTemplate() {
  // The list of live objects without its brackets, which the return statement adds. Ids go by
  // tens: object 20 has its rectangle at 21, its Text at 22 and its TypeWriter at 23, and a "ref"
  // names such an id. Changing the id of a Text or Image therefore means changing the refs to it,
  // as with 22 in m_text and 32 in the switch's variables.
  std::string live = R"(
    {"id": 10, "name": "graded", "components": [)" +
                     At(11, 300, 520, 420, 220) + R"(,
      {"type": "Engine.UI.Text", "id": 12, "fields": {"text": "HH", "fontSize": 160, "alignment": 4,
        "color": {"r": 1, "g": 1, "b": 1, "a": 1}, "raycastTarget": false}},
      {"type": "Quillon.TextGradient", "id": 13, "fields": {"topColor": {"r": 255, "g": 0, "b": 0, "a": 255},
        "bottomColor": {"r": 0, "g": 0, "b": 255, "a": 255}}}]},
    {"id": 20, "name": "typed", "components": [)" +
                     At(21, 900, 620, 400, 60) + R"(,
      {"type": "Engine.UI.Text", "id": 22, "fields": {"text": "", "fontSize": 30, "raycastTarget": false}},
      {"type": "Quillon.TypeWriter", "id": 23, "fields": {"m_text": {"ref": 22}, "m_textKeys": ["typed out"],
        "m_textShowCostTime": [0.3], "m_durationTime": 0.1}}]},
    {"id": 30, "name": "switch", "components": [)" +
                     At(31, 900, 400, 120, 120) + "," + Image(32) + R"(,
      {"type": "Quillon.MouseCtrlSwitchImage", "id": 33, "fields": {
        "variables": [{"type": "Image", "value": {"ref": 32}}],
        "useImageChanges": [false], "useColorChanges": [true], "useScaleChanges": [true], "useShowOrHides": [false],
        "enterColors": [{"r": 1, "g": 0, "b": 0, "a": 1}], "exitColors": [{"r": 0, "g": 1, "b": 0, "a": 1}],
        "enterScales": [{"x": 2, "y": 2, "z": 1}], "exitScales": [{"x": 1, "y": 1, "z": 1}]}}]},
    {"id": 40, "name": "delayed", "components": [)" +
                     At(41, 300, 150, 160, 80) + "," + Image(42) + R"(,
      {"type": "Quillon.DelayedClickBtn", "id": 43, "fields": {"delay": 1.0}}]},
    {"id": 50, "name": "press", "components": [)" +
                     At(51, 700, 150, 160, 80) + "," + Image(52) + R"(,
      {"type": "Quillon.PressButton", "id": 53}]},
    {"id": 60, "name": "veil", "components": [)" +
                     At(61, 700, 150, 300, 200) + "," + Image(62, R"({"r": 0, "g": 0, "b": 0, "a": 0.2})") +
                     R"(,
      {"type": "Quillon.TouchIgnore", "id": 63}]},
    {"id": 70, "name": "sharp", "components": [)" +
                     At(71, 1100, 150, 100, 100) + "," + Image(72) + R"(,
      {"type": "Quillon.SharpBtnClick", "id": 73}]})";
  std::string still;
  // Starts above every id used by the live objects and the two parents, as a repeated id would
  // make a ref ambiguous.
  int id = 1000;
  for (const Placed& placed : kStill) {
    // Puts the comma before each entry but the first, since JSON takes no trailing comma.
    if (!still.empty()) still += ",\n";
    // Each row takes three ids: the second row gives object 1010, rectangle 1011 and component
    // 1012.
    still += R"({"id": )" + std::to_string(id) + R"(, "name": ")" + placed.type + R"(", "components": [)" +
             At(id + 1, 0, 0, 10, 10) + R"(, {"type": ")" + placed.type + R"(", "id": )" +
             std::to_string(id + 2) + R"(, "fields": )" + placed.fields + "}]}";
    // Must stay larger than the number of ids one row uses, now three.
    id += 10;
  }
  // The root is a rectangle of no size at the layer's bottom left corner, so positions in the live
  // part count from that same corner. The still rows hang under object 3, whose "active": false
  // keeps their behaviour from starting while the fields are still read.
  return R"({"objects": [{"id": 1, "name": "Components", "components": [)" + At(2, 0, 0, 0, 0) +
         R"(], "children": [)" + live + R"(,
    {"id": 3, "name": "still", "active": false, "children": [)" +
         still + "]}]}]}";
}

/// The scripts of the probe game: they place the template, read back a field of every component the
/// scripts reach, and report what the other components did on the screen.
std::string ProbeScript() {
  // Rows of a Lua table, such as {"Quillon.TouchIgnoreRect", "radius"}. The expected values are
  // left out, so the script can print only what it reads from the component.
  std::string checks;
  for (const Placed& placed : kStill) {
    // The loop over the expectations skips the same rows; the two conditions have to agree, or the
    // test would wait for lines that are not printed.
    if (placed.field == nullptr) continue;
    // The comma after the last row is fine, as Lua allows one at the end of a table.
    checks += std::string("  {\"") + placed.type + "\", \"" + placed.field + "\"},\n";
  }
  // The fields are printed in Main, before the first UpdateBeat call. The later reports are tied
  // to the input file by frame number: the pointer moves at 20 and 40 and is judged at 30 and 50,
  // the click at 60 is judged at 70 and 140. Moving an event means moving its report and the frame
  // number in the expected text. ClassOf walks a dotted path from the globals, stops at the first
  // part that is nil, and then tries the last part alone.
  return R"(
local checks = {
)" + checks +
         R"(}

-- The script class of a component type: its own path, else the same name in Quillon or among the globals.
local function ClassOf(path)
  local found = _G
  for part in string.gmatch(path, "[^.]+") do found = found and found[part] end
  local name = string.match(path, "([^.]+)$")
  return found or Quillon[name] or _G[name]
end

local frames = 0
function Main()
  local layer = Quillon.GameRuntime.instance.canvasRoot:Find("top")
  local template = Quillon.AssetBundleManager.Instance:LoadAsset("probe/ui/Components.prefab")
  local root = Engine.Object.Instantiate(template, layer).transform
  for _, check in ipairs(checks) do
    local placed = root:Find("still/" .. check[1]):GetComponent(ClassOf(check[1]))
    print("field " .. check[1] .. "." .. check[2] .. " = " .. tostring(placed[check[2]]))
  end
  local press = root:Find("press"):GetComponent(Quillon.PressButton)
  press.onPress:AddListener(function(down) print("frame " .. frames .. " press " .. tostring(down)) end)
  local delayed = root:Find("delayed"):GetComponent(Engine.UI.Button)
  local switch = root:Find("switch")
  local switchImage = switch:GetComponent(Engine.UI.Image)
  local typed = root:Find("typed"):GetComponent(Engine.UI.Text)
  local sharp = root:Find("sharp"):GetComponent(Engine.UI.Image)
  UpdateBeat:Add(function()
    frames = frames + 1
    if frames == 30 or frames == 50 then
      local c = switchImage.color
      print(string.format("frame %d switch %.0f %.0f %.0f scale %.0f", frames, c.r, c.g, c.b, switch.localScale.x))
    end
    if frames == 70 or frames == 140 then
      print("frame " .. frames .. " delayed " .. tostring(delayed.interactable))
    end
    if frames == 150 then
      print("typed '" .. typed.text .. "'")
      print("sharp " .. tostring(sharp.alphaHitTestMinimumThreshold))
    end
  end)
end
)";
}

// A template that names every component type that game content places, with its fields set, loaded from
// a bundle of a packed game and placed by its scripts: each type is known, its fields arrive, and the
// components on the screen behave by their fields.
TEST(TemplateComponents, EveryPlacedComponentArrivesWithItsFields) {
  const fs::path dir = fs::temp_directory_path() / ("e2e-components-" + std::to_string(getpid()));
  // Clears what an earlier run with the same process id may have left; a folder that does not
  // exist is no error here.
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", dir / "source", fs::copy_options::recursive);
  // The script loads this file as "probe/ui/Components.prefab": the asset path drops the "bundles"
  // folder and the ".bundle" ending.
  Write(dir / "source" / "bundles" / "probe" / "ui.bundle" / "Components.prefab", ComponentsTemplate());
  Write(dir / "source" / "scripts" / "Main.lua", ProbeScript());
  // The pointer enters the switch and leaves it; a click on the delayed button; a click on the press
  // button through the veil over it.
  Write(dir / "input.txt", R"(
20 mouse-move 900 400
40 mouse-move 20 20
60 click 300 150
80 click 700 150
)");
  const Outcome packed = Shell(std::string(QUILLON_PACK) + " build " + (dir / "source").string() + " " +
                               (dir / "package").string());
  // ASSERT, because nothing below makes sense without a package. It leaves the test at once, so
  // the folder stays behind, whereas failed EXPECTs still reach the removal at the end.
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  const fs::path shot = dir / "shot.png";
  // This script does not quit by itself, so the frame count ends the run and must stay above 150,
  // the last frame that reports. The size fixes the coordinates used by the template, the clicks
  // and the measuring of the screenshot. In a build with AddressSanitizer the options leave leaks
  // out and turn any other finding into an abort, which the exit code check then catches.
  const Outcome run = Shell(
      "env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + std::string(QUILLON_PLAYER) + " " +
      (dir / "package").string() + " --headless --frames 160 --size 1280x720 --input " +
      (dir / "input.txt").string() + " --screenshot " + shot.string() + " --data " + (dir / "data").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.Says("is not a registered component type")) << run.output;
  // For rows without a field to read back, this and the line above are the whole check.
  // MistakesAreLoggedAndSwitchesHonoured expects the same words for misspelt fields, so a change
  // of the log's wording shows up there instead of silently emptying this check.
  EXPECT_FALSE(run.Says("has no field")) << run.output;
  for (const Placed& placed : kStill) {
    if (placed.field == nullptr) continue;
    // The line break at the end keeps a longer number from passing: "row = 6" would also be found
    // in "row = 60".
    EXPECT_TRUE(
        run.Says(std::string("field ") + placed.type + "." + placed.field + " = " + placed.value + "\n"))
        << placed.type << "\n"
        << run.output;
  }
  // The numbers are the template's enterColors, red, and the x of enterScales, 2.
  EXPECT_TRUE(run.Says("frame 30 switch 1 0 0 scale 2")) << "the pointer over it: the enter look\n"
                                                         << run.output;
  EXPECT_TRUE(run.Says("frame 50 switch 0 1 0 scale 1")) << "the pointer gone: the exit look\n" << run.output;
  EXPECT_TRUE(run.Says("frame 70 delayed false")) << run.output;
  // The template's delay is 1.0; at frame 70, ten frames after the click, the button must still be
  // off, and by frame 140, eighty frames after it, on again.
  EXPECT_TRUE(run.Says("frame 140 delayed true")) << "a second after the click\n" << run.output;
  // The veil spans x 550 to 850 and y 50 to 250, which covers the whole button, and its image is a
  // raycast target. The click at 700 150 therefore reaches the button only if TouchIgnore on the
  // veil lets it through.
  EXPECT_TRUE(run.Says("press true")) << "the click passes the veil\n" << run.output;
  // One click gives both calls of the listener, true for down and false for up.
  EXPECT_TRUE(run.Says("press false")) << run.output;
  // The Text starts empty in the template, so these words can only have come from the TypeWriter's
  // m_textKeys through its ref to 22.
  EXPECT_TRUE(run.Says("typed 'typed out'")) << run.output;
  // The template sets neither a threshold on the image nor any field on SharpBtnClick, so 0.5 is
  // not a value it passed in.
  EXPECT_TRUE(run.Says("sharp 0.5")) << run.output;

  // The gradient, measured by Pillow: the letters, the only strongly coloured pixels in their corner of
  // the grey sky, are red at their tops and blue at their feet.
  const std::string measure = R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
rows = {}
for y in range(90, 330):
    for x in range(90, 510):
        r, g, b = image.getpixel((x, y))
        if abs(r - g) + abs(b - g) > 100:
            rows.setdefault(y, []).append((r, b))
ys = sorted(rows)
if len(ys) < 8:
    sys.exit('no coloured letters')
top = [p for y in ys[:len(ys) // 4] for p in rows[y]]
bottom = [p for y in ys[-(len(ys) // 4):] for p in rows[y]]
red = lambda ps: sum(r for r, _ in ps) / len(ps)
blue = lambda ps: sum(b for _, b in ps) / len(ps)
print('top %s bottom %s' % ('red' if red(top) > 2 * blue(top) else 'not red',
                           'blue' if blue(bottom) > 2 * red(bottom) else 'not blue'))
)";
  Write(dir / "measure.py", measure);
  const Outcome measured = Shell("/usr/bin/python3 " + (dir / "measure.py").string() + " " + shot.string());
  // When no letters are found the script exits with another message, so this search fails and the
  // message is shown.
  EXPECT_TRUE(measured.Says("top red bottom blue")) << measured.output;
  fs::remove_all(dir);
}

// The wheel picker's curves, written in place in its template, as a game team sets them up: scale with
// keys of time and value only, alpha with its tangents given. Items 50 high under a 200 high mask lie at
// the normalised distances 0, 0.25, 0.5, 0.75 and 1 from the centre line, so their scale and alpha are
// the curves' values there, computed below from the cubic Hermite form.
TEST(TemplateComponents, TheWheelsCurvesArriveFromItsTemplate) {
  const fs::path dir = fs::temp_directory_path() / ("e2e-curves-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", dir / "source", fs::copy_options::recursive);
  // Ref 11 is the content's rectangle and ref 2 the wheel's own, whose height of 200 makes it the
  // mask. A key is time and value, optionally followed by the tangent coming in and the one going
  // out. The empty positCurve is there to be found as a curve without keys.
  Write(dir / "source" / "bundles" / "probe" / "ui.bundle" / "Wheel.prefab",
        R"({"objects": [{"id": 1, "name": "Wheel", "components": [)" + At(2, 640, 360, 300, 200) + R"(,
      {"type": "Quillon.ScrollViewPro", "id": 3, "fields": {"m_content": {"ref": 11}, "m_mask": {"ref": 2},
        "scaleCurve": {"keys": [[0, 1], [1, 0.5]]},
        "positCurve": {"keys": []},
        "alphaCurve": {"keys": [[0, 1, -1, -1], [0.5, 0.25, 0, 0], [1, 0, 0, 0]]}}}],
    "children": [{"id": 10, "name": "content", "components": [)" +
            At(11, 0, 0, 0, 0) + R"(],
      "children": [{"id": 20, "name": "item", "components": [)" +
            At(21, 0, 0, 100, 50) + R"(]}]}]}]})");
  // Quits from Main, so the 30 frames given to the player are only an upper limit.
  Write(dir / "source" / "scripts" / "Main.lua", R"(
function Main()
  local layer = Quillon.GameRuntime.instance.canvasRoot:Find("top")
  local template = Quillon.AssetBundleManager.Instance:LoadAsset("probe/ui/Wheel.prefab")
  local wheel = Engine.Object.Instantiate(template, layer):GetComponent(Quillon.ScrollViewPro)
  wheel:SetItemCount(5)
  for i, item in ipairs(wheel.scrollViewItems) do
    print(string.format("item %d scale %.6f alpha %.6f", i, item.localScale.x, wheel.alphaList[i]))
  end
  print("posit curve " .. tostring(wheel.positCurve ~= nil))
  Engine.Application.Quit()
end
)");
  const Outcome packed = Shell(std::string(QUILLON_PACK) + " build " + (dir / "source").string() + " " +
                               (dir / "package").string());
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  const Outcome run =
      Shell("env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + std::string(QUILLON_PLAYER) + " " +
            (dir / "package").string() + " --headless --frames 30 --data " + (dir / "data").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // Between keys (t0, v0, out0) and (t1, v1, in1), at s = (t - t0) / (t1 - t0) over the span w.
  const auto hermite = [](double s, double w, double v0, double out0, double v1, double in1) {
    // The four cubic Hermite terms: start value, start tangent, end value, end tangent. Tangents
    // are slopes over time while s runs from 0 to 1, hence the factor w. For alpha at time 0.25, s
    // and w are both 0.5: 0.5 * 1 + 0.125 * 0.5 * -1 + 0.5 * 0.25 + 0 = 0.5625.
    return (2 * s * s * s - 3 * s * s + 1) * v0 + (s * s * s - 2 * s * s + s) * w * out0 +
           (-2 * s * s * s + 3 * s * s) * v1 + (s * s * s - s * s) * w * in1;
  };
  for (int i = 0; i < 5; ++i) {
    // Multiples of 0.25 are exact in binary, so the comparison with 0.5 below is exact too.
    const double t = 0.25 * i;
    // The scale keys carry no tangents, which counts as flat at both ends: the five values are 1,
    // 0.921875, 0.75, 0.578125 and 0.5.
    const double scale = hermite(t, 1, 1, 0, 0.5, 0);
    // Picks the span between the two keys around t, each 0.5 wide. At t = 0.5 both spans give the
    // middle key's 0.25, so it does not matter which one takes it.
    const double alpha =
        t <= 0.5 ? hermite(t / 0.5, 0.5, 1, -1, 0.25, 0) : hermite((t - 0.5) / 0.5, 0.5, 0.25, 0, 0, 0);
    char line[96];
    // Lua counts items from 1, hence i + 1. The expected values all end within six decimals, so a
    // small rounding difference in the player still prints the same text.
    std::snprintf(line, sizeof line, "item %d scale %.6f alpha %.6f\n", i + 1, scale, alpha);
    EXPECT_TRUE(run.Says(line)) << line << run.output;
  }
  EXPECT_TRUE(run.Says("posit curve true")) << run.output;
  fs::remove_all(dir);
}

// A template with a misspelt field, a renderer it switches off under a mesh merge, and colour grading with
// a value of the wrong kind, loaded by a packed game's scripts: each misspelling is logged naming the file,
// the component and the field; the merge leaves out the renderer that is off; the grading's settings are
// fields of the component (no warning) and the wrong one is refused naming file and field.
TEST(TemplateComponents, MistakesAreLoggedAndSwitchesHonoured) {
  const fs::path dir = fs::temp_directory_path() / ("e2e-switches-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", dir / "source", fs::copy_options::recursive);
  const fs::path bundle = dir / "source" / "bundles" / "probe" / "art.bundle";
  Write(bundle / "probe.shader", R"({"name": "Probe/Lit", "properties": []})");
  Write(bundle / "probe.mat", R"({"shader": "probe.shader", "properties": {}})");
  // Four corners as x, y, z triples and two triangles that index them, forming a unit square.
  Write(bundle / "quad.mesh",
        R"({"vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0], "triangles": [0, 2, 1, 1, 2, 3]})");
  // `extra` lands between the type and the fields of the renderer, beside them and not inside. It
  // has to be empty or end with a comma, as "enabled": false, does.
  const auto part = [](const char* name, const char* extra) {
    return std::string(R"({"name": ")") + name + R"(", "components": [
      {"type": "Engine.MeshFilter", "fields": {"sharedMesh": {"asset": "quad.mesh"}}},
      {"type": "Engine.MeshRenderer", )" +
           extra + R"("fields": {"sharedMaterials": [{"asset": "probe.mat"}]}}]})";
  };
  // Positions in the lists matter, because the expected log lines name them: "on", "off" and
  // "alsoOn" are children 0 to 2, which makes "still" children[3]. The correct keepChildren stands
  // next to the misspelt one, so the merge still has its setting.
  Write(bundle / "Merged.prefab", R"({"objects": [{"name": "Merged", "components": [
      {"type": "Quillon.MeshCombineComponent", "fields": {"keepChildren": true, "keepChilden": false}}],
    "children": [)" + part("on", "") + "," +
                                      part("off", R"("enabled": false, )") + "," + part("alsoOn", "") + R"(,
      {"name": "still", "active": false, "components": [
        {"type": "AnimateAlpha", "fields": {"curAlpah": 0.5}},
        {"type": "Quillon.TonemappingColorGrading", "fields": {
          "m_ColorGrading": {"enabled": true, "basics": {"saturation": 0.5}}, "m_Lut": {"contribution": 0.5}}}]}]}]})");
  Write(bundle / "Wrong.prefab", R"({"objects": [{"name": "Wrong", "components": [
      {"type": "Quillon.TonemappingColorGrading", "fields": {"m_Lut": {"contribution": "half"}}}]}]})");
  // The call to pcall catches the refusal of the wrong template, so Main goes on to set up the
  // frame callback. LoadAsset runs as its argument, before pcall starts, so only an error raised
  // by Instantiate is caught. The renderers are read in the third frame, once the merge has had
  // time to run.
  Write(dir / "source" / "scripts" / "Main.lua", R"(
function Main()
  local merged = Engine.Object.Instantiate(Quillon.AssetBundleManager.Instance:LoadAsset("probe/art/Merged.prefab"))
  local ok, message = pcall(Engine.Object.Instantiate,
                            Quillon.AssetBundleManager.Instance:LoadAsset("probe/art/Wrong.prefab"))
  print("wrong template " .. tostring(ok) .. ": " .. tostring(message))
  local frames = 0
  UpdateBeat:Add(function()
    frames = frames + 1
    if frames == 3 then
      for _, name in ipairs({"on", "off", "alsoOn"}) do
        local renderer = merged.transform:Find(name):GetComponent(Engine.MeshRenderer)
        print("renderer " .. name .. " enabled " .. tostring(renderer.enabled))
      end
      print("merged renderer " .. tostring(merged:GetComponent(Engine.MeshRenderer).enabled))
      Engine.Application.Quit()
    end
  end)
end
)");
  const Outcome packed = Shell(std::string(QUILLON_PACK) + " build " + (dir / "source").string() + " " +
                               (dir / "package").string());
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  const Outcome run =
      Shell("env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + std::string(QUILLON_PLAYER) + " " +
            (dir / "package").string() + " --headless --frames 30 --data " + (dir / "data").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The log gives the bundle, then the asset path in lower case, then the place in the JSON,
  // although the file was written as Merged.prefab.
  EXPECT_TRUE(
      run.Says("probe/art.bundle:probe/art/merged.prefab: objects[0].components[0].keepChilden: "
               "Quillon.MeshCombineComponent has no field \"keepChilden\"; it is skipped"))
      << run.output;
  // This component sits under an inactive object: misspellings are reported there as well.
  EXPECT_TRUE(
      run.Says("probe/art.bundle:probe/art/merged.prefab: objects[0].children[3].components[0].curAlpah: "
               "AnimateAlpha has no field \"curAlpah\"; it is skipped"))
      << run.output;
  EXPECT_FALSE(run.Says("m_ColorGrading")) << run.output;
  // The closing quote matters. An unknown field would be logged as "m_Lut" in quotes, while the
  // refusal expected below reads m_Lut.contribution and must not trip this check.
  EXPECT_FALSE(run.Says("m_Lut\"")) << run.output;
  // Three children share the same quad and one has its renderer off, so two are merged.
  EXPECT_TRUE(run.Says("Combine Mesh Count: 2\n")) << "the renderer that is off is left out\n" << run.output;
  // This renderer was on in the template, so the merge switched it off after taking its mesh. For
  // "off" the same line proves little, as the template had already done so; the count above is
  // what tells them apart.
  EXPECT_TRUE(run.Says("renderer on enabled false\n")) << run.output;
  EXPECT_TRUE(run.Says("renderer off enabled false\n")) << run.output;
  EXPECT_TRUE(run.Says("merged renderer true\n")) << run.output;
  EXPECT_TRUE(run.Says("wrong template false: ")) << run.output;
  EXPECT_TRUE(
      run.Says("probe/art.bundle:probe/art/wrong.prefab: objects[0].components[0].m_Lut.contribution: "
               "expected a number"))
      << run.output;
  fs::remove_all(dir);
}

}  // namespace
