/*
 * Exercises the visual effect components on small widgets, comparing the meshes, materials,
 * sprites and scales they produce with values worked out by hand. Widget places each object under
 * a canvas made anew for each test. Mesh effects are checked right after a direct Rebuild, while
 * the effects that run over time are advanced with loop steps of 0.1 s. Several cases act on a
 * component before it has started, since calls made that early must not disturb the image.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/renderer/ParticleSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/effects/ImageColdDown.h"
#include "ui/effects/ImageGradient.h"
#include "ui/effects/ImageMesh.h"
#include "ui/effects/UIFrameAnimation.h"
#include "ui/effects/UIGray.h"
#include "ui/effects/UIParticleScale.h"
#include "ui/effects/WaveBar.h"

namespace quillon {
namespace {

using namespace engine;
using engine::testing::EngineTest;

// The pivot is the centre, and a border left out is zero on all sides, which leaves nothing to
// nine-slice.
Ref<Sprite> WhiteSprite(float size, Vector4 border = {}) {
  auto texture = MakeRef<Texture2D>(static_cast<int32_t>(size), static_cast<int32_t>(size));
  return Sprite::Create(texture, Rect(0, 0, size, size), Vector2(0.5f, 0.5f), 100, border);
}

class ImageEffects : public EngineTest {
 protected:
  ImageEffects() {
    Ref<GameObject> root = GameObject::Create("canvas");
    root->AddComponent<Canvas>();
    canvas = root;
  }
  // Returns the component rather than the object; tests reach the object through GetGameObject to
  // add an effect beside it.
  template <class T>
  Ref<T> Widget(float width, float height) {
    Ref<GameObject> object = GameObject::Create("widget");
    object->GetTransform()->SetParent(canvas->GetTransform(), false);
    RectTransform::Of(object)->SetSizeDelta({width, height});
    return object->AddComponent<T>();
  }
  Ref<GameObject> canvas;
};

TEST_F(ImageEffects, ArrowMeshAndVerticalGradient) {
  Ref<quillon::ImageMesh> arrow = Widget<quillon::ImageMesh>(100, 60);
  arrow->Rebuild();
  EXPECT_TRUE(arrow->Mesh().vertices.empty());  // no override sprite: nothing
  arrow->setOverrideSprite(WhiteSprite(4));
  arrow->SetOffset(50);
  // Marks the geometry as stale so that the Rebuild below makes it again with the new sprite and
  // offset.
  arrow->SetVerticesDirty();
  arrow->Rebuild();
  const auto& vertices = arrow->Mesh().vertices;
  // Stops here if the count is wrong, as the lines below index the list. The 100 x 60 rectangle is
  // centred on the origin: its left edge is x = -50, its bottom y = -30 and its top y = 30, which
  // the offset of 50 raises to 80.
  ASSERT_EQ(vertices.size(), 5u);
  EXPECT_EQ(vertices[0].position, Vector3(-50, 0, 0));
  EXPECT_EQ(vertices[1].position, Vector3(0, 80, 0));  // the top point 50 above the rectangle
  EXPECT_EQ(vertices[3].position, Vector3(0, -30, 0));
  // Twelve indices are four triangles over the five points.
  EXPECT_EQ(arrow->Mesh().indices.size(), 12u);

  // The gradient spans the whole nine-sliced mesh, lowest vertex to highest.
  Ref<Image> sliced = Widget<Image>(100, 100);
  sliced->setSprite(WhiteSprite(30, Vector4(10, 10, 10, 10)));
  sliced->setType(Image::Type::Sliced);
  Ref<ImageGradient> gradient = sliced->GetGameObject()->AddComponent<ImageGradient>();
  gradient->color1 = Color(1, 0, 0, 1);
  gradient->color2 = Color(0, 0, 1, 1);
  sliced->Rebuild();
  for (const UIVertex& v : sliced->Mesh().vertices) {
    // Maps y from -50..50 to 0..1, so the bottom is `color2` and the top `color1`. The inner
    // vertices count as well: at the 10-wide border y = -40 gives 0.1, a tenth of the way from
    // blue to red.
    float t = (v.position.y + 50) / 100;
    EXPECT_EQ(v.color, Color32(Color::Lerp(gradient->color2, gradient->color1, t))) << v.position.y;
  }
  // A flat mesh (zero height) takes the bottom colour instead of dividing by zero.
  RectTransform::Of(sliced->GetGameObject())->SetSizeDelta({100, 0});
  sliced->Rebuild();
  for (const UIVertex& v : sliced->Mesh().vertices) EXPECT_EQ(v.color, Color32(0, 0, 255, 255));
}

TEST_F(ImageEffects, CooldownSweepsAndGivesTheImageBack) {
  Ref<Image> image = Widget<Image>(50, 50);
  auto own = MakeRef<Material>();
  // Gives the image a material of its own, so the test can see whether it comes back after the
  // sweep.
  image->setMaterial(own);
  Ref<ImageColdDown> cooldown = image->GetGameObject()->AddComponent<ImageColdDown>();
  cooldown->cdMaterial = MakeRef<Material>();
  // Stop and Play(0) before start leave the image's material alone.
  Ref<Image> other = Widget<Image>(50, 50);
  auto otherOwn = MakeRef<Material>();
  other->setMaterial(otherOwn);
  Ref<ImageColdDown> early = other->GetGameObject()->AddComponent<ImageColdDown>();
  early->Stop();
  early->Play(0);
  EXPECT_EQ(other->material(), otherOwn);
  loop->Step(0.1f);
  EXPECT_FALSE(cooldown->Enabled());  // nothing to cool down: it switches itself off
  EXPECT_EQ(image->material(), own);

  // Moved off the centre so that the position written to `_Forward` can be told from zero.
  RectTransform::Of(image->GetGameObject())->SetAnchoredPosition({30, -20});
  // 3 s left of 10, which is the 0.3 expected in `_Ratio`.
  cooldown->Play(3, 10);
  Ref<Material> sweep = image->material().As<Material>();
  ASSERT_TRUE(sweep);
  EXPECT_NE(sweep, own);
  EXPECT_NEAR(sweep->GetFloat("_Ratio"), 0.3f, 1e-5f);
  // The image takes no pointer hits while it cools down; the flag is restored at the end together
  // with the material.
  EXPECT_FALSE(image->raycastTarget);
  loop->Step(0.1f);
  // After one step 2.9 s remain, so 0.71 of the time has passed. The angle is that share of half a
  // turn, about 2.23 radians, and its cosine is about -0.61.
  float angle = (1 - (3 - 0.1f) / 10) * 3.1415927f;
  EXPECT_NEAR(sweep->GetFloat("_CosAngle"), std::cos(angle), 1e-4f);
  Vector4 forward = sweep->GetVector("_Forward");  // the image's centre in the canvas, then the sweep
  EXPECT_NEAR(forward.x, 30, 1e-3f);
  EXPECT_NEAR(forward.y, -20, 1e-3f);
  // The direction is a quarter turn minus the angle, so z equals the sine of the angle, about
  // 0.79, and w its cosine, about -0.61.
  EXPECT_NEAR(forward.z, std::cos(1.5707964f - angle), 1e-4f);
  EXPECT_NEAR(forward.w, std::sin(1.5707964f - angle), 1e-4f);
  EXPECT_NEAR(sweep->GetFloat("_Ratio"), 0.3f, 1e-5f);  // written once per play
  // With the step above this makes 3.1 s, one step beyond the 3 s left, so rounding cannot keep
  // the cooldown running.
  for (int i = 0; i < 30; ++i) loop->Step(0.1f);
  EXPECT_EQ(image->material(), own);
  EXPECT_TRUE(image->raycastTarget);
  EXPECT_FALSE(cooldown->isPlaying());
  EXPECT_FALSE(cooldown->Enabled());
}

TEST_F(ImageEffects, GreyWaveFramesAndParticleScale) {
  // Asked for grey before creation: logged, and applied when the component wakes.
  Ref<GameObject> panel = GameObject::Create("panel");
  // Switched off before the components are added, so that UIGray does not wake when it is
  // attached.
  panel->SetActive(false);
  Ref<Image> icon = panel->AddComponent<Image>();
  auto gray = MakeRef<UIGray>();
  // Set while the component is still detached, so the material is in place before it can wake.
  gray->grayMat = MakeRef<Material>();
  panel->AttachComponent(gray);
  gray->SetGray(true);
  EXPECT_FALSE(gray->GetIsInit());
  panel->SetActive(true);
  EXPECT_EQ(icon->material(), gray->grayMat);
  gray->SetGray(false);
  // The icon had no material of its own, so leaving grey gives it back none.
  EXPECT_FALSE(icon->material());

  Ref<Image> bar = Widget<Image>(10, 10);
  Ref<WaveBar> wave = bar->GetGameObject()->AddComponent<WaveBar>();
  wave->SetValue(1.4f);
  // The offset is 1 minus the value, with the value first held to 0..1: 1.4 becomes 1 and gives 0,
  // and -1 becomes 0 and gives 1.
  EXPECT_EQ(wave->mat->GetFloat("_YOff"), 0);
  wave->SetValue(-1);
  EXPECT_EQ(wave->mat->GetFloat("_YOff"), 1);
  EXPECT_EQ(bar->material(), wave->mat);

  Ref<Image> frames = Widget<Image>(10, 10);
  auto animation = MakeRef<UIFrameAnimation>();
  // Three separate sprites that look alike; the checks compare identity, not appearance.
  animation->sprites = {WhiteSprite(1), WhiteSprite(1), WhiteSprite(1)};
  // The fraction is dropped, so 2.9 selects index 2; rounding would ask for 3, which is outside
  // the list.
  animation->frame = 2.9f;
  frames->GetGameObject()->AttachComponent(animation);
  loop->Step(0.1f);
  EXPECT_EQ(frames->sprite(), animation->sprites[2]);
  animation->frame = 7;
  loop->Step(0.1f);
  EXPECT_EQ(frames->sprite(), animation->sprites[2]);  // outside the list: ignored

  Device::SetScreenSize(2340, 1080);
  Ref<GameObject> effect = GameObject::Create("effect");
  Ref<GameObject> sparks = GameObject::Create("sparks");
  sparks->GetTransform()->SetParent(effect->GetTransform(), false);
  sparks->AddComponent<ParticleSystem>();
  sparks->GetTransform()->SetLocalScale({2, 2, 2});
  // Added to the parent, yet the scale changes on the child that holds the particle system.
  effect->AddComponent<UIParticleScale>();
  loop->Step(0.1f);
  // The screen's aspect over that of 1334 x 750: about 2.167 / 1.779 = 1.218. It multiplies the
  // child's own scale of 2, giving about 2.436, rather than replacing it.
  float k = (2340.0f / 1080.0f) / (1334.0f / 750.0f);
  EXPECT_NEAR(sparks->GetTransform()->LocalScale().x, 2 * k, 1e-5f);
}

}  // namespace
}  // namespace quillon
