/*
 * Renders an assembled character through the desktop renderer and reads single pixels back to see
 * where each part landed. The fixture fixes the screen size, then starts the loop and the desktop;
 * the test builds a skeleton, a wardrobe holding two coloured squares, and a ModelAssemble that
 * joins them. One square uses the uniform shader and is batched, the other does not, so both
 * drawing paths are covered. A step must run before pixels are read, since that is what draws the
 * new picture.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "gameplay/models/ModelAssemble.h"
#include "platform/desktop/Desktop.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/frame/ScreenCapture.h"

namespace quillon {
namespace {

using namespace engine;

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 180;

/// The desktop renderer draws an assembled character: each part where its own bones are.
class AssembledModelDraw : public ::testing::Test {
 protected:
  AssembledModelDraw() {
    DeviceFacts facts;
    facts.screenWidth = kWidth;
    facts.screenHeight = kHeight;
    // The screen size is published before the loop and the desktop are created, and it matches the
    // size given to the desktop, so that projected points and pixels read back share one
    // coordinate range.
    Device::SetFacts(facts);
    loop = std::make_unique<EngineLoop>();
    desktop =
        std::make_unique<desktop::Desktop>(desktop::DesktopOptions{"test", kWidth, kHeight, false, false});
    desktop->Attach(*loop);
  }
  ~AssembledModelDraw() override {
    // The desktop is attached to the loop, so it is released first. Resetting the facts keeps this
    // small screen from reaching other tests in the same process.
    desktop.reset();
    loop.reset();
    Device::SetFacts(DeviceFacts());
  }
  // A fatal assertion in SetUp keeps the test body from running, which the constructor could not
  // do because ASSERT macros need a function returning void.
  void SetUp() override { ASSERT_TRUE(desktop->CanDraw()); }

  /// The red, green and blue of the screen at a world point.
  std::array<int, 3> At(const Camera& camera, Vector3 world) const {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    auto texture = MakeRef<Texture2D>(1, 1, TextureFormat::RGB24, false);
    // Rounding down picks the pixel that contains the projected point, and only that one pixel is
    // copied.
    ScreenCapture::ReadScreenPixels(*texture, Rect(std::floor(screen.x), std::floor(screen.y), 1, 1));
    const Color32 c = texture->GetPixels32()[0];
    return {c.r, c.g, c.b};
  }

  /// A unit square that the second of its two bones moves.
  static Ref<GameObject> Part(const std::string& name, const Ref<GameObject>& wardrobe,
                              const Ref<Material>& material) {
    Ref<GameObject> holder = GameObject::Create(name);
    holder->GetTransform()->SetParent(wardrobe->GetTransform(), false);
    auto mesh = MakeRef<Mesh>(name);
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    mesh->SetTriangles({0, 1, 2, 2, 3, 0}, 0);
    // All four corners follow bone 1 with full weight, so bone 0, "Root", has no influence on
    // where the square appears.
    mesh->SetBoneWeights(std::vector<BoneWeight>(4, BoneWeight{.boneIndex0 = 1, .weight0 = 1}));
    // Identity bind poses leave the vertices in the bone's own space, which centres the square on
    // its bone.
    mesh->SetBindposes({Matrix4x4::Identity(), Matrix4x4::Identity()});
    auto renderer = holder->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    std::vector<Ref<Transform>> bones;
    // The order must agree with the weights above: index 1 is the bone that moves the square. The
    // names repeat those in the hero's skeleton.
    for (const char* bone : {"Root", name == "left" ? "L" : "R"}) {
      // The source skeleton sits with the wardrobe, out of view.
      Ref<GameObject> node = GameObject::Create(bone);
      node->GetTransform()->SetParent(holder->GetTransform(), false);
      bones.push_back(node->GetTransform());
    }
    renderer->SetBones(bones);
    renderer->SetSharedMaterial(material);
    return holder;
  }

  std::unique_ptr<EngineLoop> loop;
  std::unique_ptr<desktop::Desktop> desktop;
};

TEST_F(AssembledModelDraw, EachPartFollowsItsOwnBone) {
  auto eye = GameObject::Create("camera");
  eye->GetTransform()->SetPosition({0, 0, -10});
  auto camera = eye->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color(0, 0, 0, 1);

  auto uniform = MakeRef<Shader>("Unlit/Color");
  auto red = MakeRef<Material>(uniform);
  red->SetMainColor(Color(1, 0, 0, 1));
  // A separate Shader object, although it has the same name as `uniform`. This keeps the green
  // part out of the batch while the red one, sharing `uniform`, goes in.
  auto green = MakeRef<Material>(MakeRef<Shader>("Unlit/Color"));
  green->SetMainColor(Color(0, 1, 0, 1));

  auto hero = GameObject::Create("hero");
  auto skeleton = GameObject::Create("Bip");
  skeleton->GetTransform()->SetParent(hero->GetTransform());
  for (const char* name : {"Root", "L", "R"})
    GameObject::Create(name)->GetTransform()->SetParent(skeleton->GetTransform());
  // Placing the bones 2 units either side of the centre leaves a gap: the unit squares cover x
  // from -2.5 to -1.5 and from 1.5 to 2.5, so the middle stays background black.
  skeleton->GetTransform()->Find("L")->SetPosition({-2, 0, 0});
  skeleton->GetTransform()->Find("R")->SetPosition({2, 0, 0});
  auto body = GameObject::Create("body");
  body->GetTransform()->SetParent(hero->GetTransform());
  body->AddComponent<SkinnedMeshRenderer>()->updateWhenOffscreen = true;

  auto wardrobe = GameObject::Create("wardrobe");
  wardrobe->GetTransform()->SetPosition({0, 50, 0});  // out of view: only the character shows
  auto assemble = hero->AddComponent<ModelAssemble>();
  assemble->skinmeshNode = body;
  assemble->rootNode = skeleton->GetTransform();
  assemble->uniformShader = uniform;
  assemble->uniformMaterial = red;
  for (auto [name, material] : {std::pair{"left", red}, std::pair{"right", green}}) {
    Part(name, wardrobe, material);
    auto joint = DataAsset::CreateInstance<ModelJoint>();
    joint->SetName(name);
    joint->originalModel = wardrobe->GetTransform();
    // The same string names the holder under the wardrobe and the joint, which ties each joint to
    // its source part.
    joint->jointName = name;
    joint->texture = MakeRef<Texture2D>(2, 2);
    assemble->AddJoint(joint);
  }
  assemble->AssembleJoints();
  loop->Step(0.016f);
  EXPECT_EQ(At(*camera, {-2, 0, 0}), (std::array<int, 3>{255, 0, 0})) << "the batched part on its bone";
  EXPECT_EQ(At(*camera, {2, 0, 0}), (std::array<int, 3>{0, 255, 0})) << "the unbatched part on its own";
  EXPECT_EQ(At(*camera, {0, 0, 0}), (std::array<int, 3>{0, 0, 0}));

  // Raised by 1.5, the square covers y from 1 to 2, so its old centre at y 0 must turn black. No
  // reassembly happens in between: the drawn part keeps following the live bone.
  skeleton->GetTransform()->Find("R")->SetPosition({2, 1.5f, 0});
  loop->Step(0.016f);
  EXPECT_EQ(At(*camera, {2, 1.5f, 0}), (std::array<int, 3>{0, 255, 0})) << "the part moves with its bone";
  EXPECT_EQ(At(*camera, {2, 0, 0}), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace quillon
