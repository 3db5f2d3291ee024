#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/adapters/SafeAreaPanel.h"
#include "ui/adapters/ScreenAdapters.h"

namespace quillon {
namespace {

using namespace engine;
using engine::testing::EngineTest;

class ScreenAdapters : public EngineTest {
 protected:
  Ref<GameObject> Child(const Ref<GameObject>& parent, Vector2 size) {
    Ref<GameObject> object = GameObject::Create("child");
    object->GetTransform()->SetParent(parent->GetTransform(), false);
    RectTransform::Of(object)->SetSizeDelta(size);
    return object;
  }
};

TEST_F(ScreenAdapters, SafeAreaInsetsBothSidesByTheNotch) {
  Device::SetScreenSize(2400, 1080);
  Ref<GameObject> root = GameObject::Create("root");
  root->AddComponent<Canvas>();
  Ref<GameObject> object = Child(root, {0, 0});
  Ref<SafeAreaPanel> panel = object->AddComponent<SafeAreaPanel>();
  loop->Step(0.02f);
  EXPECT_EQ(RectTransform::Of(object)->AnchorMin(), Vector2(0.5f, 0.5f));  // starting applies nothing
  panel->SetNotchScreenByForce(80);
  panel->ApplySafeArea("test");
  EXPECT_NEAR(RectTransform::Of(object)->AnchorMin().x, 80.0f / 2400, 1e-6f);
  EXPECT_NEAR(RectTransform::Of(object)->AnchorMax().x, 1 - 80.0f / 2400, 1e-6f);
  EXPECT_EQ(RectTransform::Of(object)->AnchorMax().y, 1);
  EXPECT_EQ(panel->currentScreenSize, Vector2(2400, 1080));
  bool logged = false;
  for (const auto& entry : log->Entries())
    logged |= entry.text.rfind("ApplySafeArea: test, safeArea:", 0) == 0;
  EXPECT_TRUE(logged);
}

TEST_F(ScreenAdapters, ImagesGrowOnOtherAspectsAndFillTheirParents) {
  for (auto [width, expected] : {std::pair{1500, 1.78f / 1.5f}, {2000, 2.0f / 1.78f}}) {
    Device::SetScreenSize(width, 1000);
    Ref<Camera> camera = GameObject::Create("camera")->AddComponent<Camera>();
    Ref<GameObject> root = GameObject::Create("root");
    Ref<GameObject> image = Child(root, {100, 50});
    auto adapt = MakeRef<FullScreenImageAdapt>();
    adapt->camera_ = camera;
    image->AttachComponent(adapt);
    loop->Step(0.02f);
    EXPECT_EQ(RectTransform::Of(image)->GetRect().width, std::ceil(100 * expected)) << width;
    EXPECT_EQ(RectTransform::Of(image)->GetRect().height, std::ceil(50 * expected)) << width;
  }

  Ref<GameObject> parent = GameObject::Create("parent");
  RectTransform::Of(parent)->SetSizeDelta({200, 100});
  for (auto [mode, size] : {std::pair{FillParentAdapter::FillMode::KeepAll, Vector2(100, 100)},
                            {FillParentAdapter::FillMode::FillAll, Vector2(200, 200)},
                            {FillParentAdapter::FillMode::KeepWidth, Vector2(200, 200)}}) {
    Ref<GameObject> square = Child(parent, {30, 30});
    auto fill = MakeRef<FillParentAdapter>();
    fill->fillMode = mode;
    square->AttachComponent(fill);
    loop->Step(0.02f);
    EXPECT_EQ(RectTransform::Of(square)->SizeDelta(), size);
    EXPECT_EQ(RectTransform::Of(square)->AnchoredPosition(), Vector2(0, 0));
  }

  // A stretch adapter on a rectangle of no width says so and removes itself.
  Ref<GameObject> flat = Child(parent, {0, 40});
  Ref<StretchFullScreenAdapt> stretch = flat->AddComponent<StretchFullScreenAdapt>();
  loop->Step(0.02f);
  loop->Step(0.02f);
  EXPECT_FALSE(stretch);
  bool logged = false;
  for (const auto& entry : log->Entries()) logged |= entry.text == "invalid size  : child";
  EXPECT_TRUE(logged);

  Ref<GameObject> made = DefaultControls::CreateImage();
  EXPECT_EQ(made->Name(), "Image");
  EXPECT_TRUE(made->GetComponent<Image>());
  EXPECT_EQ(RectTransform::Of(made)->SizeDelta(), Vector2(100, 100));
}

}  // namespace
}  // namespace quillon
