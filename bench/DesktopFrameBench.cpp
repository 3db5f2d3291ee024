// The desktop renderer's cost: one frame of a small scene (300 lit meshes, 200 instanced, a canvas of 60
// images and a label) stepped by the engine alone, the baseline, and stepped and drawn off screen at
// 1280 × 720 with Mesa's software renderer. The ratio of the two is the figure that matters; the
// allocations of a drawn steady frame are counted beside it.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/desktop/Desktop.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/camera/Light.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/render/frame/Graphics.h"
#include "platform/engine/render/frame/ScreenCapture.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

using namespace quillon;
using namespace quillon::engine;

// Builds one scene and measures it twice, once with the engine loop alone and once with a desktop
// screen attached to that loop. Both benchmarks set the same device size first, then create the
// loop and the scene and run three frames before counting. Each frame is a Queue call followed by
// a Step, in that order, so the instanced draw is waiting when the frame runs. The drawn run also
// reads a pixel back, and that cost is part of its time and its allocation count.
Ref<Mesh> Cube() {
  auto mesh = MakeRef<Mesh>("cube");
  std::vector<Vector3> corners;
  // The bits of i choose the signs of x, y and z: corner 5 is binary 101, which gives (0.5, -0.5,
  // 0.5).
  for (int i = 0; i < 8; ++i)
    corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
  mesh->SetVertices(corners);
  // Six indices make one face, in the order -z, +z, -y, +y, -x, +x. For a triangle a, b, c the
  // cross product (b - a) × (c - a) points out of the cube; a changed order would turn that face
  // inward.
  mesh->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                      2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5},
                     0);
  // Needs the vertices and triangles set above. The faces share eight corners, so each corner has
  // one normal for the three faces that meet there.
  mesh->RecalculateNormals();
  return mesh;
}

/// The scene, and a behaviour-free driver that queues the instanced draw every frame.
struct Scene {
  // Initialised before the constructor body runs, which hands this one mesh to all 300 boxes.
  Ref<Mesh> cube = Cube();
  Ref<Material> instanced;
  std::vector<Matrix4x4> places;

  Scene() {
    Ref<GameObject> eye = GameObject::Create("camera");
    eye->GetTransform()->SetPosition({0, 10, -40});
    eye->GetTransform()->SetEulerAngles({15, 0, 0});
    eye->AddComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
    eye->SetTag("MainCamera");
    Ref<GameObject> sun = GameObject::Create("sun");
    sun->GetTransform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>()->type = LightType::Directional;
    auto lit = MakeRef<Material>(MakeRef<Shader>("Bench/Lit"));
    lit->SetMainColor(Color(0.8f, 0.6f, 0.3f, 1));
    for (int i = 0; i < 300; ++i) {
      Ref<GameObject> box = GameObject::Create("box");
      // Twenty columns two units apart and fifteen rows: box 45 is column 5, row 2, at x = -10, z
      // = 4. The integer division i / 20 has to happen before the cast, or the rows would slant.
      box->GetTransform()->SetPosition(
          {static_cast<float>(i % 20) * 2 - 20, 0, static_cast<float>(i / 20) * 2});
      box->AddComponent<MeshFilter>()->SetSharedMesh(cube);
      box->AddComponent<MeshRenderer>()->SetSharedMaterial(lit);
    }
    instanced = MakeRef<Material>(MakeRef<Shader>("Bench/Grass"));
    instanced->enableInstancing = true;
    for (int i = 0; i < 200; ++i) {
      // The same grid, moved back by 32: the last row of boxes is at z = 28, so the ten instanced
      // rows fill z = 32 to 50 without overlapping them.
      places.push_back(
          Matrix4x4::TRS({static_cast<float>(i % 20) * 2 - 20, 0, static_cast<float>(i / 20) * 2 + 32},
                         Quaternion::Identity(), {0.3f, 1, 0.3f}));
    }
    Ref<GameObject> canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 60; ++i) {
      Ref<GameObject> tile = GameObject::Create("tile");
      tile->GetTransform()->SetParent(canvas->GetTransform(), false);
      Ref<RectTransform> rect = RectTransform::Of(tile);
      rect->SetSizeDelta({40, 40});
      // Three rows of twenty on a pitch of 50, which leaves gaps of 10 between tiles 40 wide. Tile
      // 59 lands at x = 450, y = -200.
      rect->SetAnchoredPosition(
          {static_cast<float>(i % 20) * 50 - 500, static_cast<float>(i / 20) * 50 - 300});
      tile->AddComponent<Image>()->setColor(Color(0.2f, 0.3f, 0.9f, 0.8f));
    }
    Ref<GameObject> label = GameObject::Create("label");
    label->GetTransform()->SetParent(canvas->GetTransform(), false);
    RectTransform::Of(label)->SetSizeDelta({400, 60});
    label->AddComponent<Text>()->setText("FPS 60");
  }
  // Called before every Step, warm-up frames included, so that each measured frame has the same
  // 200 instances to handle.
  void Queue() { Graphics::DrawMeshInstanced(cube, 0, instanced, places); }
};

// Has to match the size given to DesktopOptions, so that both benchmarks describe the same screen
// to the engine.
void Facts() {
  DeviceFacts facts;
  facts.screenWidth = 1280;
  facts.screenHeight = 720;
  Device::SetFacts(facts);
}

void EngineFrameAlone(benchmark::State& state) {
  Facts();
  EngineLoop loop;
  Scene scene;
  for (int i = 0; i < 3; ++i) {
    scene.Queue();
    loop.Step(1.0f / 60);
  }
  const long before = AllocationCount();
  for (auto _ : state) {
    scene.Queue();
    loop.Step(1.0f / 60);
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

void EngineFrameDrawnOffScreen(benchmark::State& state) {
  Facts();
  // Locals are destroyed in reverse order, so the scene goes first, then the screen, then the loop
  // it was attached to.
  EngineLoop loop;
  desktop::Desktop screen(desktop::DesktopOptions{"bench", 1280, 720, false, false});
  // Without a graphics context there is nothing to measure. The return comes before Attach, so no
  // Detach is owed.
  if (!screen.CanDraw()) {
    state.SkipWithError("no graphics context");
    return;
  }
  screen.Attach(loop);
  Scene scene;
  for (int i = 0; i < 3; ++i) {
    scene.Queue();
    loop.Step(1.0f / 60);
  }
  // Reading one pixel back waits for the frame to be drawn, as a window's swap would.
  auto pixel = MakeRef<Texture2D>(1, 1, TextureFormat::RGB24, false);
  // Taken after the texture is made and the warm-up is done; the one texture is reused by every
  // readback.
  const long before = AllocationCount();
  for (auto _ : state) {
    scene.Queue();
    loop.Step(1.0f / 60);
    ScreenCapture::ReadScreenPixels(*pixel, Rect(640, 360, 1, 1));
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  screen.Detach();
}

}  // namespace

// Both report milliseconds, so the two times can be divided directly.
BENCHMARK(EngineFrameAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineFrameDrawnOffScreen)->Unit(benchmark::kMillisecond);
