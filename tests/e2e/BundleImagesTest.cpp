/*
 * Builds small games from a sample, packs them with the packer program, runs them headless in the
 * player program and judges them by exit code and printed output. Each test works in a temporary
 * folder: it copies the minimal sample to `source`, adds image files and a Lua main script, and
 * only then packs, because the player is given the package and not the source. The scripts print
 * their comparisons as text, so a line printed there and the string the test looks for must change
 * together. The images are made by Pillow, which /usr/bin/python3 has to provide.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/Shell.h"

namespace {

namespace fs = std::filesystem;

using quillon::testing::Outcome;
using quillon::testing::Shell;
using quillon::testing::Write;

// Each check prints a boolean that the test matches in the output. `near` allows 0.05 per channel
// because a JPEG does not give back exact colours. The images are one flat colour, so any pixel
// inside them would do for GetPixel. Comparing assets with `==` checks that typed, untyped and
// later loads give the same object, not just an equal picture.
constexpr const char* kMain = R"(
local manager = Quillon.AssetBundleManager.Instance
local function near(color, r, g, b)
  return math.abs(color.r - r) < 0.05 and math.abs(color.g - g) < 0.05 and math.abs(color.b - b) < 0.05
end
local images = {{"probe/art/red.png", 1, 0, 0}, {"probe/art/green.jpg", 0, 1, 0}, {"probe/art/blue.tga", 0, 0, 1}}

function Main()
  for _, image in ipairs(images) do
    local path = image[1]
    local texture = manager:LoadAsset(path, Engine.Texture2D)
    local sprite = manager:LoadAsset(path, Engine.Sprite)
    print(string.format("sync %s: texture %dx%d %s, sprite of it %s %dx%d, untyped is the sprite %s", path,
                        texture.width, texture.height, tostring(near(texture:GetPixel(3, 2), image[2], image[3], image[4])),
                        tostring(sprite.texture == texture), sprite.rect.width, sprite.rect.height,
                        tostring(manager:LoadAsset(path) == sprite)))
    manager:LoadAssetAsync(path, Engine.Texture2D, function(asset)
      print("async texture " .. path .. " " .. tostring(asset == texture))
    end, Quillon.TaskPriority.Normal)
    manager:LoadAssetAsync(path, function(asset) print("async sprite " .. path .. " " .. tostring(asset == sprite)) end)
  end

  local material = manager:LoadAsset("probe/art/tinted.mat")
  print("material texture is the TGA " ..
        tostring(material:GetTexture("_MainTex") == manager:LoadAsset("probe/art/blue.tga", Engine.Texture2D)))

  local table = Quillon.SpriteInfoManager.Instance
  table:LoadFromJson("data/sprites.json", manager:Load("probe/art/red.png"))
  print("sprite table red " .. tostring(table:GetSprite("red") == manager:LoadAsset("probe/art/red.png", Engine.Sprite)))

  local layer = Quillon.GameRuntime.instance.canvasRoot:Find("top")
  local badge = Engine.Object.Instantiate(manager:LoadAsset("probe/art/Badge.prefab"), layer)
  print("template sprite is the PNG " ..
        tostring(badge:GetComponent(Engine.UI.Image).sprite == manager:LoadAsset("probe/art/red.png", Engine.Sprite)))
end
)";

// A square of each of two images, side by side in the middle of the screen: the left one names its
// sprite in the template, the right one loads its own by path once it is made.
constexpr const char* kBadge = R"({"objects": [{"name": "Badge", "layer": 5, "components": [
  {"type": "Engine.UI.RectTransform", "fields": {"anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5},
   "anchoredPosition": {"x": -100, "y": 0}, "sizeDelta": {"x": 120, "y": 120}}},
  {"type": "Engine.UI.Image", "fields": {"sprite": {"asset": "probe/art/red.png"}}}],
 "children": [{"name": "Loaded", "layer": 5, "components": [
  {"type": "Engine.UI.RectTransform", "fields": {"anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5},
   "anchoredPosition": {"x": 200, "y": 0}, "sizeDelta": {"x": 120, "y": 120}}},
  {"type": "Quillon.UI.ImagePro", "fields": {"enableLocale": true, "spriteFilePath": "probe/art/green.jpg"}}]}]}]})";

// Images as a paint tool writes them, packed by the packer and loaded by a game through the player: by
// path with and without a type, at once and later, through a template, a material and the sprite table,
// and drawn on screen.
TEST(BundleImages, PngJpegAndTgaFilesLoadAsTexturesAndSpritesAndShowOnScreen) {
  // The process id keeps runs at the same time apart, and a folder left under the same name is
  // cleared first. A failed ASSERT returns before the removal at the end, so the folder then stays
  // on disk.
  const fs::path dir = fs::temp_directory_path() / ("e2e-images-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path source = dir / "source";
  fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", source, fs::copy_options::recursive);
  // The meadow's canvas, which draws what hangs from it.
  fs::copy_file(fs::path(QUILLON_SAMPLES) / "meadow/bundles/layout/launch.bundle/CanvasRoot.prefab",
                source / "bundles/layout/launch.bundle/CanvasRoot.prefab",
                fs::copy_options::overwrite_existing);
  // The folder's `.bundle` ending is not part of an asset's path: art.bundle/red.png here is
  // "probe/art/red.png" in the script and the templates.
  const fs::path art = source / "bundles/probe/art.bundle";
  fs::create_directories(art);
  // Sides of 40 and 30 differ so that swapped width and height would show in the printed size. The
  // high JPEG quality keeps the green within the tolerances used by the script and the screenshot
  // check.
  const Outcome made = Shell(
      "/usr/bin/python3 -c \"from PIL import Image; "
      "Image.new('RGBA', (40, 30), (255, 0, 0, 255)).save('" +
      (art / "red.png").string() +
      "'); "
      "Image.new('RGB', (40, 30), (0, 255, 0)).save('" +
      (art / "green.jpg").string() +
      "', quality=95); "
      "Image.new('RGB', (40, 30), (0, 0, 255)).save('" +
      (art / "blue.tga").string() + "')\"");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  Write(art / "unlit.shader",
        R"({"name": "Probe/Unlit", "properties": [{"name": "_MainTex", "type": "Texture"}]})");
  // The shader is named by its bare file name beside the material, the texture by its full asset
  // path.
  Write(
      art / "tinted.mat",
      R"({"shader": "unlit.shader", "properties": {"_MainTex": {"texture": {"asset": "probe/art/blue.tga"}}}})");
  Write(art / "Badge.prefab", kBadge);
  // The table names no image file, so the script hands the red PNG to LoadFromJson along with it
  // and then looks the sprite up as "red".
  Write(source / "data/sprites.json", R"({"list": [{"spriteID": 1, "name": "red", "show": "r"}]})");
  Write(source / "scripts/Main.lua", kMain);

  const Outcome packed =
      Shell(std::string(QUILLON_PACK) + " build " + source.string() + " " + (dir / "package").string());
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  const fs::path shot = dir / "images.png";
  // Under AddressSanitizer leaks are not reported, while a memory error aborts the player and so
  // fails the exit code check. The callbacks of the later loads have to arrive within the 20
  // frames, or their lines are missing below.
  const Outcome run =
      Shell("env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + std::string(QUILLON_PLAYER) + " " +
            (dir / "package").string() + " --headless --frames 20 --size 640x360 --screenshot " +
            shot.string() + " --data " + (dir / "data").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* path : {"probe/art/red.png", "probe/art/green.jpg", "probe/art/blue.tga"}) {
    EXPECT_TRUE(run.Says(std::string("sync ") + path +
                         ": texture 40x30 true, sprite of it true 40x30, untyped is the sprite true"))
        << run.output;
    EXPECT_TRUE(run.Says(std::string("async texture ") + path + " true")) << run.output;
    EXPECT_TRUE(run.Says(std::string("async sprite ") + path + " true")) << run.output;
  }
  EXPECT_TRUE(run.Says("material texture is the TGA true")) << run.output;
  EXPECT_TRUE(run.Says("sprite table red true")) << run.output;
  EXPECT_TRUE(run.Says("template sprite is the PNG true")) << run.output;
  // This is the text the damaged-image test counts for its refused files, so here it must not
  // appear at all.
  EXPECT_FALSE(run.Says("does not load")) << run.output;

  // Pillow reads the screenshot: the template's square is red, the self-loading one green.
  const Outcome pixels =
      Shell("/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + shot.string() +
            "').convert('RGB'); near = lambda p, q: all(abs(a - b) <= 8 for a, b in zip(p, q)); "
            "print(near(im.getpixel((220, 180)), (255, 0, 0)), near(im.getpixel((420, 180)), (0, 255, 0)), "
            "im.getpixel((220, 180)), im.getpixel((420, 180)))\"");
  // The middle of the 640x360 screen is (320, 180). The template's square sits 100 to the left, at
  // x = 220; its child sits 200 to the right of that, at x = 420. Both points are thus the centres
  // of their squares, with one canvas unit to a pixel. The raw colours printed after the two
  // booleans only serve the failure message.
  EXPECT_TRUE(pixels.output.starts_with("True True")) << pixels.output;
  fs::remove_all(dir);
}

// Adding 0.5 before `floor` rounds the channel to the nearest of 0 to 255, so a small float error
// cannot turn 128 into 127. The last line is printed only if none of the loads before it raised an
// error that ended Main.
constexpr const char* kDamagedMain = R"(
local manager = Quillon.AssetBundleManager.Instance
function Main()
  for _, name in ipairs({"colourmap.tga", "idfield.tga", "halfcut.jpg", "claims8192.jpg"}) do
    local path = "probe/bad/" .. name
    print(path .. " is nil " .. tostring(manager:LoadAsset(path, Engine.Texture2D) == nil))
  end
  local grey = manager:LoadAsset("probe/bad/grey16.png", Engine.Texture2D)
  print(string.format("grey16 reads %d", math.floor(grey:GetPixel(1, 1).r * 255 + 0.5)))
  print("the game goes on")
end
)";

// Damaged images in a packed game: a TGA whose header declares a colour map or an ID field the file does
// not hold, a JPEG cut in half and one whose header claims 8192x8192, each of them loaded by the script.
// Each is refused with one line, the script gets nil, and the game goes on; a 16-bit PNG reads as Pillow
// reads it.
TEST(BundleImages, DamagedImagesAreRefusedAndTheGameGoesOn) {
  const fs::path dir = fs::temp_directory_path() / ("e2e-damaged-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path source = dir / "source";
  fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", source, fs::copy_options::recursive);
  const fs::path bad = source / "bundles/probe/bad.bundle";
  fs::create_directories(bad);
  const std::string header = std::string("\0\0\x02", 3) + std::string(9, '\0') + "\x01\0\x01\0\x18\0";
  std::string colourMap = header, idField = header;
  // Byte 1 declares a colour map, bytes 5 and 6 its length, and byte 7 the bits per entry: 65535
  // entries of 4 bytes claim 262140 bytes, far more than the file has.
  colourMap[1] = 1, colourMap[5] = colourMap[6] = '\xFF', colourMap[7] = 32;
  // Byte 0 is the length of the ID field, here 255 bytes, again more than the whole file.
  idField[0] = '\xFF';
  Write(bad / "colourmap.tga", colourMap);
  Write(bad / "idfield.tga", idField);
  // The half-cut JPEG keeps a valid start and loses the end of its picture data. For the other
  // one, the script finds the frame header marker FF C0 in a 16x16 JPEG; height and width are the
  // two big-endian words from 5 bytes after it, and 0x2000 in each claims 8192x8192 over the data
  // of the small picture.
  const Outcome made =
      Shell("/usr/bin/python3 -c \"from PIL import Image; d = '" + bad.string() +
            "/'; im = Image.radial_gradient('L').convert('RGB'); im.save(d + 'photo.jpg', quality=90); "
            "whole = open(d + 'photo.jpg', 'rb').read(); open(d + 'halfcut.jpg', "
            "'wb').write(whole[:len(whole) // 2]); "
            "small = Image.new('RGB', (16, 16), (0, 90, 0)); small.save(d + 'small.jpg'); "
            "b = bytearray(open(d + 'small.jpg', 'rb').read()); at = b.index(b'\\xff\\xc0'); "
            "b[at + 5:at + 9] = b'\\x20\\x00\\x20\\x00'; open(d + 'claims8192.jpg', 'wb').write(b); "
            "Image.new('I;16', (4, 4), 0x8080).save(d + 'grey16.png')\"");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // The two intact JPEGs were only raw material; removing them before packing keeps them out of
  // the bundle.
  fs::remove(bad / "photo.jpg");
  fs::remove(bad / "small.jpg");
  Write(source / "scripts/Main.lua", kDamagedMain);

  const Outcome packed =
      Shell(std::string(QUILLON_PACK) + " build " + source.string() + " " + (dir / "package").string());
  // The packer is expected to accept the damaged images, so their refusal is tested in the running
  // game.
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  // This script waits for no callbacks, so fewer frames do than in the other test.
  const Outcome run =
      Shell("env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + std::string(QUILLON_PLAYER) + " " +
            (dir / "package").string() + " --headless --frames 5 --data " + (dir / "data").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* name : {"colourmap.tga", "idfield.tga", "halfcut.jpg", "claims8192.jpg"}) {
    EXPECT_TRUE(run.Says(std::string("probe/bad/") + name + " is nil true")) << run.output;
    // A count of exactly one catches both a silent refusal and a message repeated for the same
    // file.
    EXPECT_EQ(run.Count(std::string(name) + " in "), 1) << run.output;
  }
  // Four is one for each damaged file; a fifth would mean that another asset, such as the grey
  // PNG, failed too.
  EXPECT_EQ(run.Count("does not load"), 4) << run.output;
  // The 16-bit value 0x8080 is 32896, and 32896 / 257 = 128; its high byte 0x80 is 128 as well.
  // Clamping to 8 bits would read 255 instead.
  EXPECT_TRUE(run.Says("grey16 reads 128")) << run.output;
  EXPECT_TRUE(run.Says("the game goes on")) << run.output;
  fs::remove_all(dir);
}

}  // namespace
