/*
 * Hangs a SpringBone chain from a root object and checks its shape after simulated frames. The
 * fixture parents each link to the one before, so the animated pose has its tip at x = 2. The
 * tests then step the loop and compare world positions, with gravity alone and with a collider in
 * the way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/support/CoreTest.h"
#include "gameplay/models/SpringBone.h"

namespace quillon {
namespace {

using engine::GameObject;
using engine::Vector3;

/// A tail of three links of 1 pointing along +x from its root.
class SpringBoneTest : public testing::CoreTest {
 protected:
  SpringBoneTest() {
    Ref<GameObject> parent = root;
    for (int i = 0; i < 3; ++i) {
      Ref<GameObject> link = GameObject::Create("link" + std::to_string(i));
      link->GetTransform()->SetParent(parent->GetTransform(), false);
      link->GetTransform()->SetLocalPosition({i == 0 ? 0.0f : 1.0f, 0, 0});
      links.push_back(link->GetTransform());
      parent = link;
    }
    spring = root->AddComponent<SpringBone>();
    spring->m_Root = links[0];
    spring->m_Gravity = {0, -40, 0};
    spring->m_Elasticity = 0.01f;
  }

  Vector3 Tip() const { return links.back()->Position(); }

  Ref<GameObject> root = GameObject::Create("root");
  std::vector<Ref<engine::Transform>> links;
  Ref<SpringBone> spring;
};

TEST_F(SpringBoneTest, TheChainSagsKeepsItsLengthsAndWeightZeroIsTheAnimatedPose) {
  for (int i = 0; i < 120; ++i) Step(0.02f);
  EXPECT_LT(Tip().y, -0.5f) << "gravity pulls the tail down";
  for (size_t i = 1; i < links.size(); ++i) {
    // Gravity may turn a link but not stretch it, so neighbours stay 1 apart.
    EXPECT_NEAR((links[i]->Position() - links[i - 1]->Position()).Magnitude(), 1, 1e-4f);
  }
  spring->SetWeight(0);
  Step(0.02f);
  EXPECT_LT((Tip() - Vector3(2, 0, 0)).Magnitude(), 1e-5f);
  EXPECT_EQ(spring->GetWeight(), 0);
  // Weights are held to 0..1, so 7 reads back as 1.
  spring->SetWeight(7);
  EXPECT_EQ(spring->GetWeight(), 1);
}

TEST_F(SpringBoneTest, CollidersPushTheTailOutAndZeroFramesGiveNoNaN) {
  auto ball = GameObject::Create("ball")->AddComponent<SpringBoneCollider>();
  ball->GetTransform()->SetPosition({2, -0.6f, 0});
  ball->m_Radius = 0.5f;
  spring->m_Colliders = {ball};
  spring->m_Radius = 0.1f;
  for (int i = 0; i < 120; ++i) Step(0.02f);
  // The tip stays out by both radii, 0.5 + 0.1 = 0.6, less a small tolerance.
  EXPECT_GE((Tip() - ball->GetTransform()->Position()).Magnitude(), 0.6f - 1e-3f);
  // A capsule along y keeps a particle out of its whole length; inside bounds hold it in.
  ball->m_Height = 3;
  // Height 3 with radius 0.5 leaves an axis of 1 either side of y = -0.6, so y = 0.4 is its upper
  // end and x is pushed to 2 + 0.5.
  EXPECT_NEAR(ball->Collide({2.1f, 0.4f, 0}, 0).x, 2.5f, 1e-5f);
  ball->m_Bound = SpringBoneCollider::Bound::Inside;
  // Held inside, the particle's own radius counts inwards: 2 + 0.5 - 0.1 = 2.4.
  EXPECT_NEAR(ball->Collide({4, -0.6f, 0}, 0.1f).x, 2.4f, 1e-5f);
  for (int i = 0; i < 5; ++i) Step(0);
  EXPECT_FALSE(std::isnan(Tip().x) || std::isnan(Tip().y));
}

}  // namespace
}  // namespace quillon
