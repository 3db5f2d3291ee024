/*
 * Checks Transform arithmetic and hierarchy rules on small trees of game objects with poses simple
 * enough to work out by hand. The fixture builds the nodes, and each test then moves, reparents or
 * searches them and compares local with world values. The expected numbers rest on one convention:
 * a positive turn of 90 degrees about y takes +z to +x and +x to -z. Results of float arithmetic
 * are mostly compared with a tolerance, while identity and order are compared exactly.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "support/ExpectNear.h"

namespace quillon::engine::testing {
namespace {

using quillon::testing::ExpectNear;

class Transforms : public EngineTest {
 protected:
  // A child is attached with false, so it keeps its local values and takes on the pose of the
  // parent. Keeping the world pose instead would give a child under a parent of scale 2 a local
  // scale of 0.5. Without a parent the object stays a root.
  Ref<Transform> Make(std::string name, const Ref<Transform>& parent = nullptr) {
    Ref<Transform> transform = GameObject::Create(std::move(name))->GetTransform();
    if (parent) transform->SetParent(parent, false);
    return transform;
  }
};

TEST_F(Transforms, PointsPassThroughEveryLevel) {
  Ref<Transform> parent = Make("parent");
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  Ref<Transform> child = Make("child", parent);
  child->SetLocalPosition({0, 0, 1});

  ExpectNear(child->Position(), {12, 0, 0});  // local +z is world +x, doubled
  ExpectNear(parent->TransformPoint({0, 0, 1}), {12, 0, 0});
  ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // The three conversions differ in what they apply: a point takes scale, rotation and position, a
  // direction takes rotation alone, and a vector takes rotation and scale. That is why {0, 0, 1}
  // gives x = 12, 1 and 2.
  ExpectNear(parent->TransformDirection(Vector3::Forward()), Vector3::Right());
  ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(child->Forward(), Vector3::Right());
  ExpectNear(child->LossyScale(), {2, 2, 2});
  ExpectNear(child->LocalToWorldMatrix().MultiplyPoint3x4(Vector3::Zero()), child->Position());
  EXPECT_NEAR(child->EulerAngles().y, 90.0f, 1e-3f);

  // The inverse path: the offset from the parent is {0, 5, 0}, the turn about y leaves it alone,
  // and dividing by the scale of 2 gives 2.5.
  child->SetPosition({10, 5, 0});
  ExpectNear(child->LocalPosition(), {0, 2.5f, 0});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseWhenAsked) {
  Ref<Transform> a = Make("a");
  a->SetPosition({1, 2, 3});
  a->SetEulerAngles({0, 45, 0});
  a->SetLocalScale({2, 2, 2});
  Ref<Transform> b = Make("b");
  b->SetPosition({5, 5, 5});
  b->SetEulerAngles({0, 10, 0});

  Ref<Transform> mover = Make("mover", a);
  mover->SetLocalPosition({1, 0, 0});
  Vector3 before = mover->Position();
  Quaternion rotationBefore = mover->Rotation();
  // b has scale 1, so keeping the world scale of 2 forces the local scale of mover itself to
  // become 2.
  mover->SetParent(b, true);
  ExpectNear(mover->Position(), before);
  EXPECT_TRUE(mover->Rotation() == rotationBefore);
  ExpectNear(mover->LossyScale(), {2, 2, 2});

  // Now the local values are kept, so the local scale of 2 multiplies with the 2 of a and the
  // world scale doubles to 4.
  mover->SetParent(a, false);
  ExpectNear(mover->LocalScale(), {2, 2, 2});
  ExpectNear(mover->LossyScale(), {4, 4, 4});
  // An object that leaves its parent joins the end of the list of roots.
  mover->SetParent(nullptr);
  EXPECT_EQ(mover->Parent(), nullptr);
  EXPECT_EQ(loop->GetWorld().Roots().back(), mover->GetGameObject());
}

TEST_F(Transforms, CyclesAreRefused) {
  Ref<Transform> top = Make("top");
  Ref<Transform> middle = Make("middle", top);
  Ref<Transform> bottom = Make("bottom", middle);
  EXPECT_THROW(top->SetParent(bottom), InvalidOperationError);
  EXPECT_THROW(top->SetParent(top), InvalidOperationError);
  // A refused call must leave the tree as it was, so the links are checked after both throws.
  EXPECT_EQ(bottom->Parent(), middle);
  EXPECT_EQ(top->Parent(), nullptr);
  EXPECT_EQ(bottom->Root(), top);
}

TEST_F(Transforms, ChildrenKeepSiblingOrderAndAreFoundByPath) {
  Ref<Transform> root = Make("root");
  Ref<Transform> first = Make("first", root);
  Ref<Transform> second = Make("second", root);
  Ref<Transform> leaf = Make("leaf", second);
  second->GetGameObject()->SetActive(false);

  EXPECT_EQ(root->ChildCount(), 2);
  EXPECT_EQ(root->GetChild(1), second);
  EXPECT_THROW(root->GetChild(2), IndexError);
  EXPECT_EQ(root->Find("second/leaf"), leaf);  // inactive on the way
  EXPECT_EQ(root->Find("leaf"), nullptr);      // direct children only
  EXPECT_EQ(root->Find("second/missing"), nullptr);
  EXPECT_EQ(GameObject::Find("root/first"), first->GetGameObject());
  EXPECT_EQ(GameObject::Find("leaf"), nullptr);  // inactive objects are not found by name

  // Moving second to the front shifts first to index 1. The walk below goes depth first with
  // parents before children, so leaf comes before first, and it includes inactive objects.
  second->SetSiblingIndex(0);
  EXPECT_EQ(root->GetChild(0), second);
  EXPECT_EQ(first->GetSiblingIndex(), 1);
  std::vector<std::string> order;
  for (const auto& transform : root->SelfAndDescendants()) order.push_back(transform->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"root", "second", "leaf", "first"}));
}

TEST_F(Transforms, LookAtAndRotateAround) {
  Ref<Transform> eye = Make("eye");
  eye->SetPosition({0, 0, -5});
  eye->LookAt(Vector3(5, 0, -5));
  ExpectNear(eye->Forward(), Vector3::Right());
  eye->LookAt(Vector3(0, 10, -5), Vector3::Zero());  // straight up, no up vector
  ExpectNear(eye->Forward(), Vector3::Up());

  Ref<Transform> orbit = Make("orbit");
  orbit->SetPosition({1, 0, 0});
  // The orbit turns the object itself as well as its position, which is why its own y angle also
  // becomes 90.
  orbit->RotateAround(Vector3::Zero(), Vector3::Up(), 90);
  ExpectNear(orbit->Position(), {0, 0, -1});
  EXPECT_NEAR(orbit->EulerAngles().y, 90.0f, 1e-3f);
  orbit->Translate({0, 0, 1});  // along its own forward, now world +x
  ExpectNear(orbit->Position(), {1, 0, -1});
}

}  // namespace
}  // namespace quillon::engine::testing
