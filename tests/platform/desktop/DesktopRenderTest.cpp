/*
 * Draws small scenes through the desktop driver and compares pixels of the finished picture with
 * colours worked out by hand. The fixture sets the screen size, then makes the engine loop and a
 * Desktop attached to it; a test builds its objects, calls Step to draw a frame and reads the
 * screen back. Pixels are read through the engine's own capture, with rows counted from the
 * bottom. Test behaviours add image effects, an immediate-mode overlay and screenshot requests.
 * Pictures are also saved to a folder for a person to look at.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/Desktop.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/imgui/Gui.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/camera/ImageEffect.h"
#include "platform/engine/render/camera/Light.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/render/frame/Graphics.h"
#include "platform/engine/render/frame/ScreenCapture.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/LineRenderer.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"
#include "platform/engine/render/settings/RenderSettings.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon::desktop {
namespace {

using namespace engine;

// The pixel positions in the tests are worked out for this size; the screen's centre is (160, 90).
constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 180;

/// A square of side `size` facing the camera (its normals along -z), centred on the origin.
Ref<Mesh> Square(float size = 1) {
  auto mesh = MakeRef<Mesh>("square");
  const float h = size / 2;
  // The corners run from bottom left by way of top left to bottom right, clockwise as seen from a
  // camera on the -z side. The two triangles keep that order and share the diagonal from corner 0
  // to corner 2.
  mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
  mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
  // u grows with x and v with y, so the left texel of a 2 × 1 texture covers the half with the
  // smaller x.
  mesh->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->SetTriangles({0, 1, 2, 2, 3, 0}, 0);
  return mesh;
}

// Makes a new material on each call, so a test can set a texture or instancing on one without
// changing other squares.
Ref<Material> Coloured(const std::string& shader, Color color) {
  auto material = MakeRef<Material>(MakeRef<Shader>(shader));
  material->SetMainColor(color);
  return material;
}

// Callers may drop the returned reference: the object stays in the scene and is still drawn.
Ref<GameObject> AddSquare(Vector3 position, const Ref<Material>& material, float size = 1) {
  Ref<GameObject> object = GameObject::Create("square");
  object->GetTransform()->SetPosition(position);
  object->AddComponent<MeshFilter>()->SetSharedMesh(Square(size));
  object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  return object;
}

/// A colour read off the screen, compared with a tolerance that software and hardware drivers both meet.
struct Pixel {
  // Wider than the bytes of Color32, so differences and sums of channels do not wrap around.
  int r, g, b;
};

::testing::AssertionResult Near(Pixel seen, Pixel wanted, int tolerance = 12) {
  // Each channel has to be within the tolerance by itself. A half-bright channel may come back as
  // 127 or 128, and both match a wanted 128.
  if (std::abs(seen.r - wanted.r) <= tolerance && std::abs(seen.g - wanted.g) <= tolerance &&
      std::abs(seen.b - wanted.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "saw (" << seen.r << ", " << seen.g << ", " << seen.b << "), wanted (" << wanted.r << ", "
         << wanted.g << ", " << wanted.b << ")";
}

/// A camera effect that runs one CPU pass over its image.
class PassEffect final : public Extends<PassEffect, Behaviour>, public ImageEffect {
 public:
  // The type is built on the first call and shared by all instances after that.
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<PassEffect, Behaviour>("Test.PassEffect").Build();
    return type;
  }
  Ref<Material> material;
  void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
    // The material's pass reads source and fills destination, which is what the next effect or the
    // screen gets.
    Graphics::Blit(source, destination, material);
  }
};

// Wraps a C++ function as the single pass of a shader, so an effect's arithmetic is written in the
// test itself and the expected colour can be worked out from it.
Ref<Material> PassMaterial(PixelPass pass) {
  auto shader = MakeRef<Shader>("Test/Pass");
  shader->AddPass(ShaderPass{"pass", {}, std::move(pass)});
  return MakeRef<Material>(shader);
}

/// Where the pictures of this run go: a folder of its own, so runs side by side never share one.
std::filesystem::path PictureFolder() {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("quillon-desktop-" + std::to_string(getpid()));
  // Existing folders are accepted, so several tests can ask for the same one. The folder is not
  // removed afterwards, which keeps the pictures.
  std::filesystem::create_directories(folder);
  return folder;
}

/// An immediate-mode overlay: a box with a label, in GUI coordinates (pixels from the top left).
class Overlay final : public Extends<Overlay, Behaviour> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Overlay, Behaviour>("Test.Overlay").Build();
    return type;
  }
  // The GUI counts rows from the top, so this box covers x from 200 to 310 and, counted from the
  // bottom as At does, y from 130 to 170.
  void OnGUI() override { Gui::Box(Rect(200, 10, 110, 40), "FPS 60"); }
};

/// Asks for a screenshot from its Update, once.
class Snapper final : public Extends<Snapper, Behaviour> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Snapper, Behaviour>("Test.Snapper").Build();
    return type;
  }
  std::string path;
  void Update() override {
    // An empty path means there is nothing to capture. Clearing it after the request makes one
    // assignment give one picture, however many frames follow.
    if (path.empty()) return;
    ScreenCapture::CaptureScreenshot(path);
    path.clear();
  }
};

/// The colour of a PNG file's top row at its middle, or -1s when it does not read.
std::array<int, 3> TopMiddleOf(const std::filesystem::path& file) {
  png_image image{};
  // libpng's simplified reader needs the version set and the rest of the structure zeroed before
  // the first call.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return {-1, -1, -1};
  image.format = PNG_FORMAT_RGB;
  // The buffer size depends on the format, so the format is set first.
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return {-1, -1, -1};
  // Rows are packed from the top down with three bytes per pixel, so a picture 320 wide has its
  // middle pixel at byte 160 × 3 = 480.
  const size_t at = static_cast<size_t>(image.width / 2) * 3;
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

class DesktopRender : public ::testing::Test {
 protected:
  // The screen facts are set before the loop and the desktop exist, so both start with the size
  // the tests count on.
  DesktopRender() {
    DeviceFacts facts;
    facts.screenWidth = kWidth;
    facts.screenHeight = kHeight;
    Device::SetFacts(facts);
    loop = std::make_unique<EngineLoop>();
    desktop = std::make_unique<Desktop>(DesktopOptions{"test", kWidth, kHeight, false, false});
    desktop->Attach(*loop);
  }
  // The desktop goes before the loop it is attached to, and the default facts return once both are
  // gone.
  ~DesktopRender() override {
    desktop.reset();
    loop.reset();
    Device::SetFacts(DeviceFacts());
  }

  void SetUp() override {
    // Checked here because ASSERT_TRUE cannot be used in a constructor. A failure in SetUp also
    // keeps the test body from running, and the first problem is printed with it.
    ASSERT_TRUE(desktop->CanDraw()) << (desktop->Problems().empty() ? "" : desktop->Problems()[0]);
  }

  Ref<Camera> AddCamera(Vector3 position, Color background) {
    Ref<GameObject> object = GameObject::Create("camera");
    object->GetTransform()->SetPosition(position);
    Ref<Camera> camera = object->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    return camera;
  }

  /// The screen at a point, in pixels from the bottom left, through the engine's screen capture.
  Pixel At(int32_t x, int32_t y) const {
    // Reads a single pixel into a 1 × 1 texture. Every call is a separate capture, so loops over
    // many pixels use Screen and In instead.
    auto texture = MakeRef<Texture2D>(1, 1, TextureFormat::RGB24, false);
    ScreenCapture::ReadScreenPixels(*texture, Rect(static_cast<float>(x), static_cast<float>(y), 1, 1));
    const Color32 c = texture->GetPixels32()[0];
    return {c.r, c.g, c.b};
  }
  /// The whole screen at once, for counting pixels: bottom row first.
  std::vector<Color32> Screen() const { return ScreenCapture::CaptureScreenshotAsTexture()->GetPixels32(); }
  static Pixel In(const std::vector<Color32>& screen, int32_t x, int32_t y) {
    // Rows start at the bottom, so (10, 2) is element 2 × 320 + 10 = 650.
    const Color32 c = screen[static_cast<size_t>(y) * kWidth + x];
    return {c.r, c.g, c.b};
  }
  /// The screen point of a world point, as the camera sees it.
  Pixel AtWorld(const Camera& camera, Vector3 world) const {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    // The cast drops the fraction, which picks the pixel that contains the point. The point must
    // lie on the screen.
    return At(static_cast<int32_t>(screen.x), static_cast<int32_t>(screen.y));
  }

  void SavePicture(const std::string& name) const { desktop->SaveScreenshot(PictureFolder() / name); }

  // Declared before desktop, so the loop also outlives it under the default order of destruction.
  std::unique_ptr<EngineLoop> loop;
  std::unique_ptr<Desktop> desktop;
};

TEST_F(DesktopRender, ASceneIsLitTexturedFoggedAndDrawnInEveryWayTheEngineRecords) {
  Ref<Camera> camera = AddCamera({0, 0, -5}, Color(0, 0, 0.5f, 1));
  Ref<GameObject> sun = GameObject::Create("sun");
  Ref<Light> light = sun->AddComponent<Light>();
  light->type = LightType::Directional;  // shines along +z, straight at the squares
  light->color = Color(1, 1, 1, 1);
  RenderSettings& settings = RenderSettings::Current();
  settings.ambientMode = AmbientMode::Flat;
  // Black ambient light leaves the sun as the only light, so the lit square must turn black once
  // the sun is switched off.
  settings.ambientSkyColor = Color(0, 0, 0, 1);
  settings.fog = true;
  settings.fogMode = FogMode::Linear;
  settings.fogColor = Color(1, 1, 0, 1);
  // The squares are about 5 units from the camera, in front of the fog, and keep their colours.
  // The wall is 65 units away, past the end at 30, and shows pure yellow instead of its own
  // magenta.
  settings.fogStartDistance = 20;
  settings.fogEndDistance = 30;

  AddSquare({-1.2f, 0.6f, 0}, Coloured("Test/Lit", Color(1, 0, 0, 1)));
  auto checker = MakeRef<Texture2D>(2, 1, TextureFormat::RGBA32, false);
  checker->SetPixels32(std::vector<Color32>{{0, 255, 0, 255}, {255, 255, 255, 255}});
  // Point filtering keeps the texels from mixing, so samples on either side of the middle read
  // pure green and pure white.
  checker->filterMode = FilterMode::Point;
  checker->Apply(false, true);  // the device keeps the only copy
  Ref<Material> textured = Coloured("Unlit/Texture", Color(1, 1, 1, 1));
  textured->SetMainTexture(checker);
  AddSquare({1.2f, 0.6f, 0}, textured);
  AddSquare({0, 0, 60}, Coloured("Test/Lit", Color(1, 0, 1, 1)), 1000);  // a wall past the fog

  // Skinned: the square's vertices follow its bone, far from the renderer's own object.
  Ref<Mesh> skin = Square(0.6f);
  // Every vertex hangs with full weight on the one bone, and the bind pose below is the identity,
  // so the square is drawn exactly where the bone stands.
  skin->SetBoneWeights(std::vector<BoneWeight>(4, BoneWeight{0, 0, 0, 0, 1, 0, 0, 0}));
  skin->SetBindposes({Matrix4x4::Identity()});
  Ref<GameObject> bone = GameObject::Create("bone");
  bone->GetTransform()->SetPosition({-1.2f, -0.8f, 0});
  Ref<GameObject> body = GameObject::Create("body");
  // Placed away from the bone on purpose: a square drawn with the body's own transform would miss
  // the sample point at (-1.2, -0.8).
  body->GetTransform()->SetPosition({5, 5, 0});
  Ref<SkinnedMeshRenderer> skinned = body->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(skin);
  skinned->SetBones({bone->GetTransform()});
  skinned->SetRootBone(bone->GetTransform());
  skinned->SetSharedMaterial(Coloured("Unlit/Color", Color(0, 1, 1, 1)));

  Ref<Material> instanced = Coloured("Unlit/Color", Color(1, 0.5f, 0, 1));
  instanced->enableInstancing = true;
  // The scale applies first and the translation after it. The half-size squares cover x from 0.15
  // to 0.65 and from 0.95 to 1.45, which leaves a gap at 0.8 where the wall shows.
  const std::vector<Matrix4x4> places{
      Matrix4x4::Translate({0.4f, -0.8f, 0}) * Matrix4x4::Scale({0.5f, 0.5f, 1}),
      Matrix4x4::Translate({1.2f, -0.8f, 0}) * Matrix4x4::Scale({0.5f, 0.5f, 1})};

  Ref<LineRenderer> line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositions(std::vector<Vector3>{{-3, -1.5f, 0}, {3, -1.5f, 0}});
  line->startWidth = line->endWidth = 0.2f;
  line->SetSharedMaterial(Coloured("Unlit/Color", Color(1, 1, 1, 1)));

  // Asked for once before the frame, so the instances appear in the next Step and are gone in the
  // one after it.
  Graphics::DrawMeshInstanced(Square(), 0, instanced, places);
  loop->Step(0.016f);
  SavePicture("scene.png");

  struct Check {
    const char* what;
    Vector3 world;
    Pixel wanted;
  };
  // Sample points are given in the world and projected by the camera. The wall's point at height
  // 2.2 and distance 65 crosses the plane of the squares at about 2.2 × 5 / 65 = 0.17 on the
  // middle axis, where no square stands in front.
  for (const Check& check : {
           Check{"lit square", {-1.2f, 0.6f, 0}, {255, 0, 0}},
           Check{"texture's left texel", {1.0f, 0.6f, 0}, {0, 255, 0}},
           Check{"texture's right texel", {1.4f, 0.6f, 0}, {255, 255, 255}},
           Check{"wall beyond the fog", {0, 2.2f, 60}, {255, 255, 0}},
           Check{"skinned square at its bone", {-1.2f, -0.8f, 0}, {0, 255, 255}},
           Check{"first instance", {0.4f, -0.8f, 0}, {255, 128, 0}},
           Check{"second instance", {1.2f, -0.8f, 0}, {255, 128, 0}},
           Check{"between the instances", {0.8f, -0.8f, 0}, {255, 255, 0}},
           Check{"line", {0, -1.5f, 0}, {255, 255, 255}},
       }) {
    EXPECT_TRUE(Near(AtWorld(*camera, check.world), check.wanted)) << check.what;
  }

  // The instanced draw lasted one frame; the light turned off leaves the lit square black.
  light->SetEnabled(false);
  // A second frame is needed, since the screen keeps the old picture until then.
  loop->Step(0.016f);
  EXPECT_TRUE(Near(AtWorld(*camera, {0.4f, -0.8f, 0}), {255, 255, 0})) << "instance after its frame";
  EXPECT_TRUE(Near(AtWorld(*camera, {-1.2f, 0.6f, 0}), {0, 0, 0})) << "lit square in the dark";
}

TEST_F(DesktopRender, BlendedDrawsBlendFarthestFirstAndCutoutsDropTheirClearTexels) {
  Ref<Camera> camera = AddCamera({0, 0, -5}, Color(0, 0, 0, 1));
  // The near square is made first, so the engine records it first.
  AddSquare({0, 0, 0}, Coloured("Unlit/Transparent", Color(1, 0, 0, 0.5f)), 2);
  // The far square is made second, so the expected colour comes out only if blended draws are
  // sorted by distance and not left in the order they were recorded.
  AddSquare({0, 0, 2}, Coloured("Unlit/Transparent", Color(0, 0, 1, 0.5f)), 2);
  // A cutout: its left texel is clear and lets the square behind it show.
  auto holed = MakeRef<Texture2D>(2, 1, TextureFormat::RGBA32, false);
  // Both texels are white and differ only in alpha, so the material's green shows wherever the
  // texel is solid.
  holed->SetPixels32(std::vector<Color32>{{255, 255, 255, 0}, {255, 255, 255, 255}});
  holed->filterMode = FilterMode::Point;
  holed->Apply();
  Ref<Material> cutout = Coloured("Unlit/Transparent Cutout", Color(0, 1, 0, 1));
  cutout->SetMainTexture(holed);
  // The cutout spans x from 2 to 3, so the samples at 2.3 and 2.7 fall on its clear and its solid
  // half. The white square behind is larger and covers both lines of sight.
  AddSquare({2.5f, 0, 0}, cutout, 1);
  AddSquare({2.5f, 0, 1}, Coloured("Unlit/Color", Color(1, 1, 1, 1)), 2);
  loop->Step(0.016f);
  // Blue over black, then red over that: (128, 0, 64); the other order would give (64, 0, 128).
  EXPECT_TRUE(Near(AtWorld(*camera, {0, 0, 0}), {128, 0, 64}));
  EXPECT_TRUE(Near(AtWorld(*camera, {2.3f, 0, 0}), {255, 255, 255})) << "the cutout's clear texel";
  EXPECT_TRUE(Near(AtWorld(*camera, {2.7f, 0, 0}), {0, 255, 0})) << "the cutout's solid texel";
}

TEST_F(DesktopRender, CanvasesDrawOverTheSceneWithTextAndClipping) {
  if (Font::DefaultFontFiles().empty()) GTEST_SKIP() << "no system font";
  Ref<Camera> camera = AddCamera({0, 0, -5}, Color(0, 0, 0, 1));
  Ref<GameObject> canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();

  // A canvas on a plane in front of the camera, drawn through it: a 40 × 40 tile cut by a 20 × 40 mask.
  Ref<GameObject> planeCanvas = GameObject::Create("plane canvas");
  Ref<Canvas> onPlane = planeCanvas->AddComponent<Canvas>();
  onPlane->setRenderMode(RenderMode::ScreenSpaceCamera);
  onPlane->worldCamera = camera;
  onPlane->planeDistance = 10;
  Ref<GameObject> cut = GameObject::Create("cut");
  cut->GetTransform()->SetParent(planeCanvas->GetTransform(), false);
  // Mask and tile share the centre (50, 40) on the screen. The mask lets x from 40 to 60 through,
  // while the tile alone would reach from 30 to 70.
  RectTransform::Of(cut)->SetSizeDelta({20, 40});
  RectTransform::Of(cut)->SetAnchoredPosition({-110, -50});
  cut->AddComponent<RectMask2D>();
  Ref<GameObject> tile = GameObject::Create("tile");
  tile->GetTransform()->SetParent(cut->GetTransform(), false);
  RectTransform::Of(tile)->SetSizeDelta({40, 40});
  tile->AddComponent<Image>()->setColor(Color(0, 1, 0, 1));

  // A 100 × 60 mask at the screen's centre over a 200 × 20 bar: only the middle of the bar shows.
  Ref<GameObject> mask = GameObject::Create("mask");
  mask->GetTransform()->SetParent(canvas->GetTransform(), false);
  // The mask covers x from 110 to 210 and the bar from 60 to 260. The samples at 205 and 220
  // therefore lie on either side of the mask's right edge, both within the bar.
  RectTransform::Of(mask)->SetSizeDelta({100, 60});
  mask->AddComponent<RectMask2D>();
  Ref<GameObject> bar = GameObject::Create("bar");
  bar->GetTransform()->SetParent(mask->GetTransform(), false);
  RectTransform::Of(bar)->SetSizeDelta({200, 20});
  bar->AddComponent<Image>()->setColor(Color(0, 0, 1, 1));

  Ref<GameObject> label = GameObject::Create("label");
  label->GetTransform()->SetParent(canvas->GetTransform(), false);
  Ref<RectTransform> labelRect = RectTransform::Of(label);
  labelRect->SetSizeDelta({200, 40});
  // Puts the label's 200 × 40 rectangle at x from 60 to 260 and y from 130 to 170, clear of the
  // bar at the centre.
  labelRect->SetAnchoredPosition({0, 60});
  Ref<Text> text = label->AddComponent<Text>();
  text->setFontSize(28);
  text->setColor(Color(1, 1, 1, 1));
  text->setText("HELLO");
  auto spot = MakeRef<Texture2D>(1, 1, TextureFormat::RGBA32, false);
  spot->SetPixels32(std::vector<Color32>{{255, 0, 255, 255}});
  spot->Apply();
  Ref<Overlay> overlay = GameObject::Create("overlay")->AddComponent<Overlay>();
  loop->Step(0.016f);                                  // the first GUI pass makes the GUI's driver
  // Asked for outside OnGUI, and here the rectangle counts from the bottom: it covers x from 10 to
  // 30 and y from 150 to 170. The check at (20, 160) hits its middle, and (35, 160) lies just
  // beside it.
  Graphics::DrawTexture(Rect(10, 150, 20, 20), spot);  // over everything, in the GUI pass
  loop->Step(0.016f);
  SavePicture("canvas.png");
  // One capture serves both counting loops below, which look at thousands of pixels.
  const std::vector<Color32> screen = Screen();

  const int32_t cx = kWidth / 2, cy = kHeight / 2;
  EXPECT_TRUE(Near(At(cx, cy), {0, 0, 255})) << "bar inside the mask";
  EXPECT_TRUE(Near(At(cx + 45, cy), {0, 0, 255})) << "bar at the mask's edge";
  EXPECT_TRUE(Near(At(cx + 60, cy), {0, 0, 0})) << "bar clipped";
  EXPECT_TRUE(Near(At(cx - 80, cy), {0, 0, 0})) << "bar clipped on the left";
  EXPECT_TRUE(Near(At(20, 160), {255, 0, 255})) << "texture drawn in the GUI pass";
  // The overlay's box covers its rectangle (from the top left) and its label is lighter than the box.
  const Pixel box = At(205, kHeight - 15);
  EXPECT_GT(box.r + box.g + box.b, 30) << "the overlay's box";
  int letters = 0;
  for (int32_t x = 200; x < 310; ++x) {
    // Counts pixels whose red is more than 80 above the box's. The loops cover the box's whole
    // rectangle, with its rows turned to count from the bottom.
    for (int32_t y = kHeight - 50; y < kHeight - 10; ++y) letters += In(screen, x, y).r > box.r + 80 ? 1 : 0;
  }
  EXPECT_GT(letters, 20) << "the overlay's label";
  EXPECT_TRUE(Near(At(35, 160), {0, 0, 0})) << "beside the GUI texture";
  EXPECT_TRUE(Near(At(cx - 110, cy - 50), {0, 255, 0})) << "tile on the camera's plane";
  // At x = 65 the point is still inside the 40 wide tile but outside the 20 wide mask.
  EXPECT_TRUE(Near(At(cx - 110 + 15, cy - 50), {0, 0, 0})) << "tile cut by its mask on the plane";

  // The text's letters are drawn: some pixels of its line are white, and nothing is outside it.
  int lit = 0;
  for (int32_t x = cx - 100; x < cx + 100; ++x) {
    // Counts bright pixels instead of checking fixed points, because letter shapes depend on the
    // system's font.
    for (int32_t y = cy + 45; y < cy + 75; ++y) lit += In(screen, x, y).r > 200 ? 1 : 0;
  }
  EXPECT_GT(lit, 100) << "the letters of HELLO";
  EXPECT_TRUE(Near(At(cx, cy + 85), {0, 0, 0})) << "above the text";
}

TEST_F(DesktopRender, ACameraDrawsIntoItsTextureAndARawImageShowsIt) {
  // The main camera also sees the red square, at the centre of the screen. The picture is moved
  // 100 pixels to the left so that red found there comes from the preview.
  AddCamera({0, 0, -5}, Color(0, 0, 0, 1))->depth = 1;
  Ref<Camera> preview = AddCamera({0, 0, -5}, Color(0, 1, 0, 1));
  // The texture is square, like the 100 × 100 picture that shows it, so the preview is enlarged
  // without being stretched.
  preview->targetTexture = MakeRef<RenderTexture>(64, 64, 24);
  AddSquare({0, 0, 0}, Coloured("Unlit/Color", Color(1, 0, 0, 1)));
  Ref<GameObject> canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  Ref<GameObject> picture = GameObject::Create("picture");
  picture->GetTransform()->SetParent(canvas->GetTransform(), false);
  RectTransform::Of(picture)->SetSizeDelta({100, 100});
  RectTransform::Of(picture)->SetAnchoredPosition({-100, 0});
  picture->AddComponent<RawImage>()->setTexture(preview->targetTexture);
  loop->Step(0.016f);
  SavePicture("preview.png");
  const int32_t x = kWidth / 2 - 100, y = kHeight / 2;
  EXPECT_TRUE(Near(At(x, y), {255, 0, 0})) << "the square, seen by the preview camera";
  // The picture covers x from 10 to 110 and y from 40 to 140, so (15, 135) lies just inside its
  // top left corner, away from the square.
  EXPECT_TRUE(Near(At(x - 45, y + 45), {0, 255, 0})) << "the preview camera's background";
  EXPECT_TRUE(Near(At(kWidth - 10, 10), {0, 0, 0})) << "the main camera's background";
}

TEST_F(DesktopRender, ImageEffectsRunInOrderOnWhatWasDrawnAndTheCaptureReadsTheResult) {
  Ref<Camera> camera = AddCamera({0, 0, -5}, Color(0, 0, 0, 1));
  AddSquare({0, 0, 0}, Coloured("Unlit/Color", Color(0.2f, 0.4f, 0.6f, 1)), 20);  // fills the view
  Ref<PassEffect> invert = camera->GetGameObject()->AddComponent<PassEffect>();
  // The pass is called with a position in the image and returns the colour for it. The alpha is
  // set to 1 and not inverted with the rest.
  invert->material = PassMaterial([](const PixelPassInput& in) {
    const Color c = in.sample(in.uv);
    return Color(1 - c.r, 1 - c.g, 1 - c.b, 1);
  });
  Ref<PassEffect> swap = camera->GetGameObject()->AddComponent<PassEffect>();
  swap->material = PassMaterial([](const PixelPassInput& in) {
    const Color c = in.sample(in.uv);
    return Color(c.b, c.g, c.r, 1);
  });
  loop->Step(0.016f);
  // Drawn (51, 102, 153), inverted (204, 153, 102), swapped (102, 153, 204).
  EXPECT_TRUE(Near(At(10, 10), {102, 153, 204}));

  const Ref<Texture2D> shot = ScreenCapture::CaptureScreenshotAsTexture();
  EXPECT_EQ(shot->format(), TextureFormat::RGB24);
  EXPECT_EQ(shot->mipmapCount(), 1);
  ASSERT_EQ(shot->width(), kWidth);
  // The middle pixel is element 90 × 320 + 160 = 28960, with the bottom row first.
  const Color32 middle = shot->GetPixels32()[static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2];
  EXPECT_TRUE(Near({middle.r, middle.g, middle.b}, {102, 153, 204}));
  auto small = MakeRef<Texture2D>(4, 4, TextureFormat::RGB24, false);
  // Columns 318 to 321 would be read from a screen that ends at 319, and the call throws instead
  // of clipping the rectangle.
  EXPECT_THROW(ScreenCapture::ReadScreenPixels(*small, Rect(kWidth - 2, 0, 4, 4)), ArgumentError);
  // The source rectangle fits the screen, but writing it one column to the right needs five
  // columns in a texture of four.
  EXPECT_THROW(ScreenCapture::ReadScreenPixels(*small, Rect(0, 0, 4, 4), 1, 0), ArgumentError);

  // A disabled effect drops out of the chain, so the picture now shows the inverted colours
  // without the exchange of red and blue.
  swap->SetEnabled(false);
  loop->Step(0.016f);
  EXPECT_TRUE(Near(At(10, 10), {204, 153, 102})) << "one effect left";
}

/// A camera effect that first bakes a table of its own from a texture, as colour grading does, then
/// inverts its image.
class BakingEffect final : public Extends<BakingEffect, Behaviour>, public ImageEffect {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<BakingEffect, Behaviour>("Test.BakingEffect").Build();
    return type;
  }
  Ref<Material> invert;
  // The table's contents do not matter to the test. Only the extra draw into a target of another
  // size does.
  Ref<Texture2D> table = MakeRef<Texture2D>(8, 1, TextureFormat::RGBA32, false);
  Ref<RenderTexture> baked = MakeRef<RenderTexture>(8, 1);
  void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
    // This draw changes the render target before source has been used, and the effect's input must
    // still be the camera's picture afterwards.
    Graphics::Blit(table, baked);
    Graphics::Blit(source, destination, invert);
  }
};

TEST_F(DesktopRender, EffectsThatBakeATableStillWorkOnTheDrawnPictureAndLateCommandBuffersDrawOverThem) {
  Ref<Camera> camera = AddCamera({0, 0, -5}, Color(0, 0, 0, 1));
  // Stands one unit behind the small squares, so they are in front of it when their buffers draw
  // them.
  AddSquare({0, 0, 1}, Coloured("Unlit/Color", Color(0.2f, 0.4f, 0.6f, 1)), 20);  // fills the view
  Ref<BakingEffect> effect = camera->GetGameObject()->AddComponent<BakingEffect>();
  effect->invert = PassMaterial([](const PixelPassInput& in) {
    const Color c = in.sample(in.uv);
    return Color(1 - c.r, 1 - c.g, 1 - c.b, 1);
  });
  // Two squares drawn only by command buffers: one before the effects, one after them.
  auto bufferedSquare = [&](Vector3 at, Color color, CameraEvent event) {
    Ref<GameObject> square = AddSquare(at, Coloured("Unlit/Color", color), 0.8f);
    Ref<MeshRenderer> renderer = square->GetComponent<MeshRenderer>();
    // A disabled renderer is skipped by the camera's normal drawing, so the square can appear only
    // through the command buffer, at the chosen event.
    renderer->SetEnabled(false);
    auto buffer = MakeRef<CommandBuffer>();
    buffer->DrawRenderer(renderer, renderer->SharedMaterial());
    camera->AddCommandBuffer(event, buffer);
  };
  bufferedSquare({-1.2f, 0, 0}, Color(1, 0, 0, 1), CameraEvent::AfterImageEffects);
  bufferedSquare({1.2f, 0, 0}, Color(0, 1, 0, 1), CameraEvent::BeforeImageEffects);
  loop->Step(0.016f);
  SavePicture("late-buffers.png");
  // A lost picture would show here: the black background inverted is white, while the square's
  // (51, 102, 153) gives (204, 153, 102).
  EXPECT_TRUE(Near(At(10, 10), {204, 153, 102})) << "the drawn picture inverted, not the background";
  EXPECT_TRUE(Near(AtWorld(*camera, {-1.2f, 0, 0}), {255, 0, 0})) << "drawn after the effects, over them";
  // Green drawn before the effects is inverted to (255, 0, 255). The red square is added after
  // them and keeps its colour.
  EXPECT_TRUE(Near(AtWorld(*camera, {1.2f, 0, 0}), {255, 0, 255})) << "drawn before the effects, inverted";
}

TEST_F(DesktopRender, TheSkyShadesFromGroundToTopAndAScreenshotIsWrittenAtTheFramesEnd) {
  Ref<Camera> camera = AddCamera({0, 0, 0}, Color(0, 0, 0, 1));
  camera->clearFlags = CameraClearFlags::Skybox;
  // With the camera level and a 90 degree view, the top edge looks 45 degrees up, the middle row
  // at the horizon and the bottom edge 45 degrees down.
  camera->fieldOfView = 90;
  auto sky = MakeRef<Material>(MakeRef<Shader>("Skybox/Procedural"));
  sky->SetColor("_SkyTint", Color(0, 0, 1, 1));
  sky->SetColor("_HorizonColor", Color(1, 1, 1, 1));
  sky->SetColor("_GroundColor", Color(0, 1, 0, 1));
  RenderSettings::Current().skybox = sky;
  loop->Step(0.016f);
  const Pixel top = At(kWidth / 2, kHeight - 1), horizon = At(kWidth / 2, kHeight / 2),
              ground = At(kWidth / 2, 0);
  // At 45 degrees the sky may still be mixed with the white horizon, so the checks ask for a clear
  // lead of one channel and not for a pure colour.
  EXPECT_GT(top.b, top.r + 60) << "blue above";
  EXPECT_TRUE(Near(horizon, {255, 255, 255}, 30)) << "white at the horizon";
  EXPECT_GT(ground.g, ground.r + 60) << "green below";

  const std::filesystem::path folder = PictureFolder();
  const std::filesystem::path between = folder / "between.png", during = folder / "during.png";
  // Files left from before are removed, so a capture that writes nothing cannot pass on an old
  // picture.
  std::filesystem::remove(between);
  std::filesystem::remove(during);
  ScreenCapture::CaptureScreenshot(between.string());  // between frames: at once
  // Compared without tolerance: PNG loses nothing, and the file's top middle pixel is the one that
  // top was read from.
  EXPECT_EQ(TopMiddleOf(between), (std::array<int, 3>{top.r, top.g, top.b}));

  // Asked during a frame, the capture shows that frame once drawn, not the next one.
  Ref<Snapper> snapper = camera->GetGameObject()->AddComponent<Snapper>();
  // The request is made by the snapper's Update inside the next Step. That frame still has the
  // blue sky.
  snapper->path = during.string();
  loop->Step(0.016f);
  // Turns the sky red for the following frame, so a capture taken one frame late would show red in
  // the file.
  sky->SetColor("_SkyTint", Color(1, 0, 0, 1));
  loop->Step(0.016f);
  EXPECT_EQ(TopMiddleOf(during), (std::array<int, 3>{top.r, top.g, top.b}));
  EXPECT_GT(At(kWidth / 2, kHeight - 1).r, 200) << "the next frame is red at the top";
}

}  // namespace
}  // namespace quillon::desktop
