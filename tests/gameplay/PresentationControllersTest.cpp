/*
 * Plays short scenes for camera, preview, demo and skill-indicator components and compares the
 * result with worked numbers. Tests build their objects in code, set the components' fields before
 * the first Step where the start depends on them, then advance frames and read transforms and
 * fields back. Keys and mouse events are injected into the shared Input state and followed by a
 * step so that components can react. Motion that eases toward its goal is given enough frames to
 * settle before it is measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/support/CoreTest.h"
#include "gameplay/camera/LookAtCamera.h"
#include "gameplay/camera/SetCameraFov.h"
#include "gameplay/preview/CameraEditorMode.h"
#include "gameplay/preview/PlayerEditorMode.h"
#include "gameplay/preview/ThirdPersonController.h"
#include "gameplay/skills/SkillIndicatorLine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/render/mesh/MeshFilter.h"

namespace quillon {
namespace {

using engine::GameObject;
using engine::Input;
using engine::InputEvent;
using engine::KeyCode;
using engine::Vector3;

class PresentationControllers : public testing::CoreTest {
 protected:
  // Input is static, so a key still held at the end of one test would otherwise reach the next.
  ~PresentationControllers() override { Input::Reset(); }
  static void Key(KeyCode key, bool down) {
    Input::Inject({.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, .key = key});
  }
  /// A wide floor whose top is at y = 0.
  static void Floor() {
    // The box is 1 high and centred at -0.5, so it spans y from -1 to 0.
    auto box = GameObject::Create("floor")->AddComponent<engine::BoxCollider>();
    box->SetSize({100, 1, 100});
    box->SetCenter({0, -0.5f, 0});
  }
};

TEST_F(PresentationControllers, NarrowScreensWidenTheViewOnlyWhenAllowed) {
  struct Case {
    int width, height;
    bool allowed;
    float fov;
  };
  // 1920 by 1080 is a ratio of about 1.78 and keeps 60 degrees even though widening is allowed.
  // 2048 by 1536 is about 1.33 and takes the value of setSize, but only when isUseSetSize permits
  // it.
  for (const Case& c :
       {Case{1920, 1080, true, 60}, Case{2048, 1536, true, 75}, Case{2048, 1536, false, 60}}) {
    // The screen size is set before the component's first step. Each case makes a new camera, so
    // no field of view is carried over.
    engine::Device::SetScreenSize(c.width, c.height);
    auto camera = GameObject::Create("eye")->AddComponent<engine::Camera>();
    auto fov = camera->GetGameObject()->AddComponent<SetCameraFov>();
    fov->isUseSetSize = c.allowed;
    fov->setSize = 75;
    Step();
    EXPECT_EQ(camera->fieldOfView, c.fov) << c.width << "x" << c.height << " " << c.allowed;
    EXPECT_EQ(fov->width, c.width);
  }
}

TEST_F(PresentationControllers, SignsFaceTheCameraOnceOrEveryFrame) {
  auto camera = GameObject::Create("eye")->AddComponent<engine::Camera>();
  camera->GetTransform()->SetPosition({0, 0, 10});
  auto once = GameObject::Create("once")->AddComponent<LookAtCamera>();
  once->lookAtCamera = camera;
  // Set before the first Step, because the single look happens when the component starts.
  once->lookOnlyOnAwake = true;
  auto always = GameObject::Create("always")->AddComponent<LookAtCamera>();
  always->lookAtCamera = camera;
  Step();
  EXPECT_LT((once->GetTransform()->Forward() - Vector3(0, 0, 1)).Magnitude(), 1e-5f);
  // Moving the camera a quarter turn round the signs separates the two modes: one keeps facing +z,
  // the other turns to +x.
  camera->GetTransform()->SetPosition({10, 0, 0});
  Step();
  EXPECT_LT((once->GetTransform()->Forward() - Vector3(0, 0, 1)).Magnitude(), 1e-5f);
  EXPECT_LT((always->GetTransform()->Forward() - Vector3(1, 0, 0)).Magnitude(), 1e-5f);
  camera->GetTransform()->SetPosition({0, 0, 0});  // on the node: no direction, no snap
  Step();
  EXPECT_LT((always->GetTransform()->Forward() - Vector3(1, 0, 0)).Magnitude(), 1e-5f);
}

TEST_F(PresentationControllers, TheOrbitCameraTrailsItsTargetAndZooms) {
  auto rig = GameObject::Create("rig");
  auto eye = GameObject::Create("eye");
  eye->AddComponent<engine::Camera>();
  // The camera hangs below the rig, and it is the rig that the component moves and turns, so the
  // position checks below read the rig.
  eye->GetTransform()->SetParent(rig->GetTransform());
  Ref<CameraEditorMode> mode = CameraEditorMode::Attach(eye, rig);
  EXPECT_TRUE(eye->CompareTag("MainCamera"));
  EXPECT_EQ(mode->thisCamera->fieldOfView, 55);
  ASSERT_TRUE(mode->cursor);
  auto target = GameObject::Create("target");
  target->GetTransform()->SetPosition({4, 0, 0});
  mode->lookAtTransform = target->GetTransform();
  // Four seconds of frames let the trailing motion settle; measured earlier, the distance and
  // pitch would still be on their way.
  for (int i = 0; i < 200; ++i) Step(0.02f);
  // The camera aims one unit above the target's origin, so distance and direction are measured
  // from that point.
  const Vector3 look = target->GetTransform()->Position() + Vector3(0, 1, 0);
  EXPECT_NEAR((rig->GetTransform()->Position() - look).Magnitude(), 15, 1e-3f);
  EXPECT_NEAR(rig->GetTransform()->EulerAngles().x, 30, 1e-2f);
  EXPECT_LT(
      (rig->GetTransform()->Forward() - (look - rig->GetTransform()->Position()).Normalized()).Magnitude(),
      1e-4f);

  Input::Inject({.type = InputEvent::Type::Scroll, .delta = {0, 1}});
  Step(0.02f);
  // One notch of scroll brings the camera 0.4 closer, from 15 to 14.6.
  EXPECT_FLOAT_EQ(mode->currentValue.distance, 15 - 0.4f);
  // A right-drag of 100 pixels turns 50 degrees; yaw wraps into [-180, 180].
  Input::Inject({.type = InputEvent::Type::MouseDown, .button = 1, .position = {100, 100}});
  Step(0.02f);
  // Eight moves of 50 pixels, one per frame, add up to 400 pixels, which at half a degree per
  // pixel is 200 degrees. Wrapping takes off a full turn: 200 - 360 = -160.
  for (int i = 1; i <= 8; ++i) {
    Input::Inject({.type = InputEvent::Type::MouseMove, .position = {100.0f + 50 * i, 100}});
    Step(0.02f);
  }
  // The release happens at the position of the last move, 100 + 8 * 50 = 500, so it adds no turn
  // of its own.
  Input::Inject({.type = InputEvent::Type::MouseUp, .button = 1, .position = {500, 100}});
  Step(0.02f);
  EXPECT_FLOAT_EQ(mode->currentValue.rotX, -160);  // 200 degrees of turn
  EXPECT_FLOAT_EQ(mode->s, 200);
  // This flag is static, so it would outlive the component if the release did not clear it.
  EXPECT_FALSE(CameraEditorMode::usingMouse);
}

TEST_F(PresentationControllers, ThePreviewCharacterWalksAwayFromTheCameraAndStaysOnTheGround) {
  Floor();
  auto hero = GameObject::Create("hero");
  // Starting three units up makes the character fall while it walks, so the height check below
  // covers the drop as well.
  hero->GetTransform()->SetPosition({0, 3, 0});
  auto camera = GameObject::Create("camera");
  camera->GetTransform()->SetEulerAngles({0, 90, 0});  // looking along +x
  Ref<PlayerEditorMode> mode = PlayerEditorMode::Attach(hero, camera->GetTransform());
  ASSERT_TRUE(mode->characterController);
  EXPECT_FLOAT_EQ(mode->characterController->radius, 0.4f);
  // The preview scene's clips: played at the measured speed, sampled once a frame.
  const Ref<engine::Animation> clips = hero->AddComponent<engine::Animation>();
  for (const char* name : {"idle", "run"}) {
    auto clip = MakeRef<engine::AnimationClip>();
    // The Animation component plays clips marked as legacy, and these have no curves, so their
    // length is set by hand.
    clip->legacy = true;
    clip->emptyLength = 1;
    clips->AddClip(clip, name);
  }
  mode->thisAni = clips;
  mode->idleName = "idle";
  mode->runName = "run";
  Key(KeyCode::W, true);
  // Two seconds at five units a second is at most 10 units, so the later check for more than 5
  // leaves room for the turn at the start.
  for (int i = 0; i < 100; ++i) Step(0.02f);
  EXPECT_FLOAT_EQ(mode->preSpeed, 1) << "five units a second, clamped";
  Key(KeyCode::W, false);
  Step(0.02f);  // measures the last step of the walk
  // The speed is measured from the previous frame's movement, so it takes a second frame after the
  // key is released to see the character standing still. The value then eases down from 1 to 0.8
  // instead of dropping to 0.
  Step(0.02f);
  EXPECT_FLOAT_EQ(mode->preSpeed, 0.8f) << "standing still, a fifth of the way down";
  EXPECT_FLOAT_EQ(clips->GetState("idle")->speed, 0.8f);
  const Vector3 at = hero->GetTransform()->Position();
  EXPECT_NEAR(at.y, 0, 0.1f) << "the drop stops on the ground";
  EXPECT_GT(at.x, 5);
  EXPECT_LT(std::abs(at.z), 1.0f) << "only while it turned toward +x";
  EXPECT_LT((hero->GetTransform()->Forward() - Vector3(1, 0, 0)).Magnitude(), 1e-3f);
  const Vector3 rest = at;
  // Speed is distance over time, so a frame of zero length has nothing to measure and must leave
  // the earlier value alone.
  Step(0);  // a frame of no length moves nothing and keeps the last speed
  EXPECT_EQ(hero->GetTransform()->Position(), rest);
  EXPECT_FLOAT_EQ(mode->preSpeed, 0.8f);
}

TEST_F(PresentationControllers, TheDemoControllerWalksJumpsAndHoldsItsCamera) {
  Floor();
  auto hero = GameObject::Create("hero");
  // The height equals the collider's radius, so the sphere starts out just touching the floor.
  hero->GetTransform()->SetPosition({0, 0.5f, 0});
  auto capsule = hero->AddComponent<engine::SphereCollider>();
  capsule->SetRadius(0.5f);
  auto body = hero->AddComponent<engine::Rigidbody>();
  // Without this the physics could roll the sphere, and the character's facing with it.
  body->freezeRotation = true;
  auto camera = GameObject::Create("eye")->AddComponent<engine::Camera>();
  auto demo = hero->AddComponent<ThirdPersonController>();
  demo->FollowCamera = camera;
  demo->rotationX_ = 0;
  // A few frames let the controller start and find the ground. It switches the body's own gravity
  // off, which is why that is expected to be false.
  for (int i = 0; i < 10; ++i) Step(0.02f);
  EXPECT_FALSE(body->useGravity);
  EXPECT_TRUE(demo->grounded);

  Key(KeyCode::UpArrow, true);
  for (int i = 0; i < 60; ++i) Step(0.02f);
  EXPECT_NEAR(demo->moveSpeed_, 10, 1e-3f);
  EXPECT_GT(hero->GetTransform()->Position().z, 3);
  Key(KeyCode::UpArrow, false);
  // The character is brought to a full stop first, so the jump starts from standing.
  for (int i = 0; i < 60; ++i) Step(0.02f);
  EXPECT_EQ(demo->moveSpeed_, 0);

  // The key is held for two frames, then released, so that the jump is a tap and not a held key.
  Key(KeyCode::Space, true);
  Step(0.02f);
  Step(0.02f);
  Key(KeyCode::Space, false);
  float highest = 0;
  for (int i = 0; i < 20; ++i) {
    Step(0.02f);
    // The top of the arc can fall on any of these frames, so the maximum is kept. The centre rests
    // at about 0.5, so passing 1.5 means a rise of at least one unit.
    highest = std::max(highest, hero->GetTransform()->Position().y);
  }
  EXPECT_GT(highest, 1.5f) << "a jump of about 2";
  // The camera stands FollowDistance behind the character along its own view.
  const Vector3 eye = camera->GetTransform()->Position();
  EXPECT_NEAR((eye - hero->GetTransform()->Position()).Magnitude(), 5, 1e-3f);
}

TEST_F(PresentationControllers, TheLineIndicatorKeepsItsEndsAndNeverGrowsShorterThanItsWidth) {
  auto marker = GameObject::Create("marker");
  auto holder = marker->AddComponent<engine::MeshFilter>();
  auto line = marker->AddComponent<SkillIndicatorLine>();
  // No mesh exists until the component has started, so the length must be kept and applied at that
  // point.
  line->setLineLength(3);  // before start: stored only
  EXPECT_FALSE(line->GetMesh());
  Step();
  ASSERT_EQ(holder->SharedMesh(), line->GetMesh());
  // Fetches the vertices anew on each call, so the same helper also sees the mesh after the length
  // has changed.
  const auto z = [&](size_t i) { return line->GetMesh()->Vertices()[i].z; };
  EXPECT_EQ(z(0), 3);
  // Both end pieces stay 0.25 long: at length 3 the far one begins at 2.75 and the near one ends
  // at 0.25. The middle piece between them stretches, with its texture fixed between 0.4 and 0.6.
  EXPECT_EQ(z(2), 2.75f);
  EXPECT_EQ(z(4), 0.25f);
  EXPECT_NEAR(line->GetMesh()->GetUVs(0)[2].y, 0.6f, 1e-6f);
  EXPECT_NEAR(line->GetMesh()->GetUVs(0)[4].y, 0.4f, 1e-6f);
  line->setLineLength(0.2f);
  // A length of 0.2 is raised to 0.5, the room the two end pieces need. The middle shrinks to
  // nothing, but its triangles remain: three quads of six indices make 18.
  EXPECT_EQ(z(0), 0.5f);
  EXPECT_EQ(z(2), z(4)) << "the two end pieces touch";
  EXPECT_EQ(line->GetMesh()->GetTriangles(0).size(), 18u);
  // The mesh is held separately because the component is about to go. Destruction completes during
  // the next Step, and the generated mesh has to go with its owner.
  const Ref<engine::Mesh> mesh = line->GetMesh();
  engine::EngineObject::Destroy(marker);
  Step();
  EXPECT_FALSE(mesh);
}

}  // namespace
}  // namespace quillon
