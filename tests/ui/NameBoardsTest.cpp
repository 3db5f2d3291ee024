#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/boards/TopboardFollow.h"

namespace quillon {
namespace {

using namespace engine;
using engine::testing::EngineTest;

/// An 800 × 600 screen, a camera at the origin looking along +z, a screen canvas of the screen's size.
class NameBoards : public EngineTest {
 protected:
  NameBoards() {
    Device::SetScreenSize(800, 600);
    camera = GameObject::Create("camera")->AddComponent<Camera>();
    canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Of(canvas)->SetSizeDelta({800, 600});
    target = GameObject::Create("target")->GetTransform();
  }
  Ref<TopboardFollow> Board() {
    Ref<GameObject> board = GameObject::Create("board");
    board->GetTransform()->SetParent(canvas->GetTransform(), false);
    RectTransform::Of(board)->SetSizeDelta({100, 30});
    auto follow = board->AddComponent<TopboardFollow>();
    follow->worldCamera = camera;
    follow->target = target;
    loop->Step(0.02f);  // starts it: the canvas's rectangle becomes its canvasTransform
    return follow;
  }
  /// Puts the target where it projects to screen point (x, y), 10 units ahead.
  void Aim(float x, float y) { target->SetPosition(camera->ScreenToWorldPoint({x, y, 10})); }

  Ref<Camera> camera;
  Ref<GameObject> canvas;
  Ref<Transform> target;
};

TEST_F(NameBoards, ScreenBoardFollowsGlidesAndHides) {
  Ref<TopboardFollow> board = Board();
  ASSERT_TRUE(board->canvasTransform);
  Aim(600, 450);
  board->UpdateFollow(0.1f);
  Vector3 at = board->GetTransform()->LocalPosition();
  EXPECT_NEAR(at.x, 200, 0.01f);
  EXPECT_NEAR(at.y, 150, 0.01f);

  // Within the threshold the board glides by smooth × frame time; beyond it, it jumps.
  board->enableSmooth = true;
  Aim(600 - 150, 450);
  board->UpdateFollow(0.05f);
  EXPECT_NEAR(board->GetTransform()->LocalPosition().x, 200 - 150 * 8 * 0.05f, 0.05f);
  Aim(600, 100);
  Vector3 before = board->GetTransform()->LocalPosition();
  board->UpdateFollow(0.05f);
  EXPECT_NEAR(board->GetTransform()->LocalPosition().y, -200, 0.05f);
  EXPECT_GT((board->GetTransform()->LocalPosition() - before).Magnitude(), 200);

  // Off screen (behind the camera): hidden; the update goes on and brings it back.
  target->SetPosition({0, 0, -10});
  board->UpdateFollow(0.05f);
  EXPECT_FALSE(board->GetGameObject()->ActiveSelf());
  Aim(400, 300);
  board->UpdateFollow(0.05f);
  EXPECT_TRUE(board->GetGameObject()->ActiveSelf());

  // The scripts' wish wins; showing again needs the last test to have found the target on screen.
  board->SetViewVisible(false);
  board->UpdateFollow(0.05f);
  EXPECT_FALSE(board->GetGameObject()->ActiveSelf());
  board->SetViewVisible(true);
  EXPECT_TRUE(board->GetGameObject()->ActiveSelf());
  board->isScreenVisible = false;
  board->SetViewVisible(true);
  EXPECT_FALSE(board->GetGameObject()->ActiveSelf());

  // Behind the camera the screen point is mirrored.
  target->SetPosition(camera->ScreenToWorldPoint({600, 450, 10}) * -1.0f);
  Vector3 mirrored = board->ToScreenPosition();
  EXPECT_LT(mirrored.x, 0);
  EXPECT_EQ(mirrored.z, 0);
}

TEST_F(NameBoards, WorldBoardKeepsItsApparentWidthAndHidesAtTheBorder) {
  Ref<GameObject> world = GameObject::Create("world canvas");
  world->AddComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
  Ref<Topboard3DCanvas> canvas3D = world->AddComponent<Topboard3DCanvas>();
  canvas3D->worldCamera = camera;
  Ref<GameObject> object = GameObject::Create("board");
  object->GetTransform()->SetParent(world->GetTransform(), false);
  RectTransform::Of(object)->SetSizeDelta({100, 30});
  Ref<TopboardFollow3D> board = object->AddComponent<TopboardFollow3D>();
  board->target = target;
  loop->Step(0.02f);
  ASSERT_EQ(board->canvas3D, canvas3D);

  target->SetPosition({0, 0, 10});
  board->UpdateFollow(0.02f);
  EXPECT_TRUE(object->ActiveSelf());
  float scale = object->GetTransform()->LocalScale().x;
  // 0.03 at the near plane (0.3) is 1 world unit at distance 10, over the board's 100 units.
  EXPECT_NEAR(scale, 0.01f, 1e-5f);
  board->viewSpaceWidth = 0.5f;
  board->UpdateFollow(0.02f);
  EXPECT_NEAR(object->GetTransform()->LocalScale().x, scale / 2, 1e-6f);

  // The centre is in view but half the board would cross the left border: hidden.
  float h = camera->nearClipPlane * std::tan(camera->fieldOfView * Mathf::Deg2Rad / 2), a = camera->Aspect();
  float edge = -h * a * 10 / camera->nearClipPlane;  // the left border at distance 10
  target->SetPosition({edge + 0.1f, 0, 10});
  board->viewSpaceWidth = 1;
  board->UpdateFollow(0.02f);
  EXPECT_FALSE(object->ActiveSelf());
  target->SetPosition({edge + 0.6f, 0, 10});
  board->UpdateFollow(0.02f);
  EXPECT_TRUE(object->ActiveSelf());
}

}  // namespace
}  // namespace quillon
