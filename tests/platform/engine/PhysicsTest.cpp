/*
 * Builds small scenes and checks rays, sweeps, contacts, triggers and character movement against
 * distances worked out from the sizes and positions of the colliders. Queries and character moves
 * are checked straight after the call, while contact and trigger events need StepFixed to advance
 * the loop. Listeners turn enter and exit events into lines of a shared journal, which the tests
 * take and compare in exact order, so a listener must be attached before the step it is meant to
 * record.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"

namespace quillon::engine::testing {
namespace {

// The size runs from edge to edge, so a box of depth 1 at z = 5 has its front face at z = 4.5.
// Callers reach the object through the returned collider.
Ref<BoxCollider> AddBox(const std::string& name, Vector3 position, Vector3 size, int32_t layer = 0) {
  Ref<GameObject> object = GameObject::Create(name);
  object->SetLayer(layer);
  object->GetTransform()->SetPosition(position);
  Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

/// A ground of two triangles, 20 units square at height `y`, tilted about x by `degrees`.
Ref<MeshCollider> AddGround(float y, float degrees = 0, int32_t layer = 0) {
  auto mesh = MakeRef<Mesh>("ground");
  mesh->SetVertices({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);  // clockwise seen from above: facing up
  Ref<GameObject> object = GameObject::Create("ground");
  object->SetLayer(layer);
  object->GetTransform()->SetPosition({0, y, 0});
  // A negative angle lifts the +z edge: the slope test passes -20 and -60 to get ground that rises
  // toward +z.
  object->GetTransform()->SetEulerAngles({degrees, 0, 0});
  Ref<MeshCollider> collider = object->AddComponent<MeshCollider>();
  collider->SetSharedMesh(mesh);
  return collider;
}

/// Writes each contact call it hears into the shared journal.
class Listener : public Extends<Listener, Behaviour>, public CollisionListener {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Listener, Behaviour>("Test.ContactListener").Build();
    return type;
  }
  void OnCollisionEnter(const Collision& c) override { Hear("CollisionEnter", c.gameObject->Name()); }
  // Stays repeat from step to step, so they are counted instead of written to the journal, where
  // they would break the exact line comparisons. A call without contacts sets lastNormal to zero.
  void OnCollisionStay(const Collision& c) override {
    ++stays, lastNormal = c.contacts.empty() ? Vector3() : c.contacts[0].normal, (void)c;
  }
  void OnCollisionExit(const Collision& c) override { Hear("CollisionExit", c.gameObject->Name()); }
  void OnTriggerEnter(Collider& other) override { Hear("TriggerEnter", other.GetGameObject()->Name()); }
  void OnTriggerExit(Collider& other) override { Hear("TriggerExit", other.GetGameObject()->Name()); }
  int stays = 0;
  Vector3 lastNormal;

 private:
  // The first name is the object that holds the listener, not the collider that was touched: a
  // wheel under a cart gives "cart.TriggerEnter zone".
  void Hear(const char* what, const std::string& other) {
    Probe::Journal().push_back(GetGameObject()->Name() + "." + what + " " + other);
  }
};

using Lines = std::vector<std::string>;

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() { LayerMask::SetLayerName(8, "Terrain"); }
  // Frames as long as the fixed time step keep frames and physics steps in pace, so StepFixed(1)
  // is enough to carry out one MovePosition.
  void StepFixed(int steps) {
    for (int i = 0; i < steps; ++i) loop->Step(Time::FixedDeltaTime());
  }
};

TEST_F(PhysicsTest, RaysFindTheNearestHitWithinLengthAndMask) {
  // The front faces are at 5 - 0.5 = 4.5 and 10 - 1 = 9. The ground lies one unit below the
  // forward rays and runs parallel to them, so they miss it.
  AddBox("near", {0, 0, 5}, {1, 1, 1});
  AddBox("far", {0, 0, 10}, {2, 2, 2}, 8);
  AddGround(-1, 0, 8);

  struct Case {
    Vector3 origin, direction;
    float length;
    int32_t mask;
    const char* hit;  // null: a miss
    float distance;
  };
  const int32_t terrain = LayerMask::GetMask({"Terrain"});
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, Physics::kMaxDistance, -1, "near", 4.5f},
      {{0, 0, 0}, {0, 0, 7}, Physics::kMaxDistance, -1, "near", 4.5f},   // the direction's length is ignored
      {{0, 0, 0}, {0, 0, 1}, 4, -1, nullptr, 0},                         // too short
      {{0, 0, 0}, {0, 0, 1}, Physics::kMaxDistance, terrain, "far", 9},  // the near box's layer is masked out
      {{0, 0, 0}, {0, 0, 1}, Physics::kMaxDistance, 0, nullptr, 0},      // mask 0 hits nothing
      {{0, 0, 5}, {0, 0, 1}, Physics::kMaxDistance, -1, "far", 4},       // starting inside "near" skips it
      {{3, 5, 3}, {0, -1, 0}, Physics::kMaxDistance, terrain, "ground", 6},
      {{3, -5, 3}, {0, 1, 0}, Physics::kMaxDistance, terrain, nullptr, 0},  // the ground's back face
      {{0, 0, 0}, {0, 0, 0}, Physics::kMaxDistance, -1, nullptr, 0},        // no direction
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, c.direction, hit, c.length, c.mask);
    SCOPED_TRACE(c.origin.ToString() + " " + c.direction.ToString());
    ASSERT_EQ(found, c.hit != nullptr);
    if (!found) {
      EXPECT_EQ(hit.collider, nullptr);
      EXPECT_EQ(hit.distance, 0.0f);
      continue;
    }
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR((hit.point - (c.origin + c.direction.Normalized() * c.distance)).Magnitude(), 0, 1e-3f);
  }

  RaycastHit ground;
  ASSERT_TRUE(Physics::Raycast({3, 5, 3}, {0, -1, 0}, ground, 100, terrain));
  EXPECT_NEAR(Vector3::Dot(ground.normal, Vector3::Up()), 1, 1e-4f);
  // The point x = 3, z = 3 lies on the diagonal the two triangles share, so either index, 0 or 1,
  // is a right answer.
  EXPECT_GE(ground.triangleIndex, 0);

  std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, -1}, {0, 0, 1});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->GetGameObject()->Name(), "near");
  EXPECT_EQ(all[1].collider->GetGameObject()->Name(), "far");
}

TEST_F(PhysicsTest, RaysSeeThisFramesMovesAndDisabledCollidersVanish) {
  Ref<BoxCollider> box = AddBox("box", {0, 0, 5}, {1, 1, 1});
  // No loop step runs in this test, so each query has to pick up the moves and switches made just
  // before it.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  box->GetTransform()->SetPosition({0, 10, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(box->GetBounds().center, Vector3(0, 10, 5));
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 1}));
  box->SetEnabled(true);
  box->SetIsTrigger(true);
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, 0, 1}));  // rays hit triggers by default
  EXPECT_FALSE(
      Physics::Raycast({0, 10, 0}, {0, 0, 1}, Physics::kMaxDistance, -1, QueryTriggerInteraction::Ignore));
  box->GetGameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 1}));

  // A collider follows the moves, scaling and reparenting of the objects above it.
  Ref<GameObject> holder = GameObject::Create("holder");
  Ref<GameObject> grandHolder = GameObject::Create("grand holder");
  holder->GetTransform()->SetParent(grandHolder->GetTransform());
  Ref<BoxCollider> held = AddBox("held", {0, 0, 5}, {1, 1, 1});
  held->GetTransform()->SetParent(holder->GetTransform());
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  grandHolder->GetTransform()->SetPosition({0, 20, 0});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast({0, 20, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  // The scale works from the holder's origin, so it shifts the box as well as stretching it:
  // centre 5 * 3 = 15, half depth 0.5 * 3 = 1.5.
  holder->GetTransform()->SetLocalScale({1, 1, 3});  // the box now reaches from z = 13.5 to 16.5
  EXPECT_TRUE(Physics::Raycast({0, 20, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 13.5f, 1e-3f);
  held->GetTransform()->SetParent(nullptr);
  EXPECT_TRUE(Physics::Raycast({0, 20, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 13.5f, 1e-3f);  // the world pose stays, and so does the scale
}

TEST_F(PhysicsTest, SweepsAndOverlapsFindWhatAShapeWouldMeet) {
  AddBox("wall", {0, 0, 5}, {10, 10, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  // The wall's face is at z = 4.5 and the sphere's radius is 0.5, so the centre travels 4. The
  // upright capsule has the same radius and gives the same distance.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  ASSERT_TRUE(Physics::CapsuleCast({0, -1, 0}, {0, 1, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
  // From z = 4 the sphere reaches 4.6, past the face at 4.5; from z = 3 it reaches 3.6.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 4}, 0.6f).size(), 1u);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3}, 0.6f).empty());
}

TEST_F(PhysicsTest, ASweepReportsTheTriangleOfTheSurfaceItMetFirstOnly) {
  // A box over a mesh ground, made in both orders, since the library reports candidates in its own order.
  for (const bool groundFirst : {true, false}) {
    SCOPED_TRACE(groundFirst ? "ground made first" : "box made first");
    // The first round's objects are still in the scene, so the second round is built 100 units
    // away from them.
    const float x = groundFirst ? 0.0f : 100.0f;
    Ref<MeshCollider> ground;
    if (groundFirst) ground = AddGround(0);
    Ref<BoxCollider> box = AddBox("box", {x, 2, 0}, {4, 1, 4});
    if (!groundFirst) ground = AddGround(0);
    ground->GetTransform()->SetPosition({x, 0, 0});
    RaycastHit hit;
    // The sphere's underside starts at y = 3 and meets the box top at 2.5, well before the ground
    // at 0. A triangle index here could only belong to the ground.
    ASSERT_TRUE(Physics::SphereCast({x, 6, 0}, 3.0f, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.triangleIndex, -1) << "a box has no triangles";
  }
}

TEST_F(PhysicsTest, ABodyFallsRestsOnTheGroundAndBothSidesHearTheContacts) {
  AddGround(0);
  Ref<GameObject> crate = GameObject::Create("crate");
  crate->GetTransform()->SetPosition({0, 2, 0});
  crate->AddComponent<BoxCollider>();
  Ref<Rigidbody> body = crate->AddComponent<Rigidbody>();
  crate->AddComponent<Listener>();
  Ref<Listener> groundEar = GameObject::Find("ground")->AddComponent<Listener>();

  StepFixed(150);
  EXPECT_NEAR(crate->GetTransform()->Position().y, 0.5f, 0.05f);
  EXPECT_LT(body->Velocity().Magnitude(), 0.05f);
  // The side made first hears first.
  EXPECT_EQ(TakeJournal(), (Lines{"ground.CollisionEnter crate", "crate.CollisionEnter ground"}));
  EXPECT_GT(groundEar->stays, 50);
  EXPECT_NEAR(groundEar->lastNormal.y, -1, 1e-3f);  // the ground's side: pointing from the crate into it

  body->SetVelocity({0, 20, 0});
  StepFixed(10);
  EXPECT_EQ(TakeJournal(), (Lines{"ground.CollisionExit crate", "crate.CollisionExit ground"}));

  // Ground and crate are both on layer 0, so the pair (0, 0) covers them. The velocity is cleared
  // next, because the crate may still carry speed from the launch.
  Physics::IgnoreLayerCollision(0, 0);
  crate->GetTransform()->SetPosition({0, 2, 0});
  body->SetVelocity({});
  StepFixed(100);
  EXPECT_LT(crate->GetTransform()->Position().y, -1.0f);  // through the ground
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(PhysicsTest, TriggersReportEnterAndExitAndChildCollidersReachTheirBody) {
  Ref<BoxCollider> zone = AddBox("zone", {0, 0, 0}, {2, 2, 2});
  zone->SetIsTrigger(true);
  zone->GetGameObject()->AddComponent<Listener>();

  Ref<GameObject> cart = GameObject::Create("cart");
  cart->GetTransform()->SetPosition({-5, 0, 0});
  Ref<Rigidbody> body = cart->AddComponent<Rigidbody>();
  body->isKinematic = true;
  cart->AddComponent<Listener>();
  Ref<GameObject> wheel = GameObject::Create("wheel");
  // Passing false keeps the local pose, which puts the wheel at the cart. Keeping the world pose
  // would leave it at the origin, inside the zone, and the first journal would not be empty.
  wheel->GetTransform()->SetParent(cart->GetTransform(), false);
  wheel->AddComponent<SphereCollider>();

  StepFixed(1);
  EXPECT_TRUE(TakeJournal().empty());
  body->MovePosition({0, 0, 0});
  EXPECT_EQ(cart->GetTransform()->Position(), Vector3(-5, 0, 0));  // takes effect at the step
  StepFixed(1);
  EXPECT_EQ(cart->GetTransform()->Position(), Vector3(0, 0, 0));
  // The zone is told of the collider that entered, the wheel, while the wheel's own side is heard
  // by the listener on the cart, where the body is.
  EXPECT_EQ(TakeJournal(), (Lines{"zone.TriggerEnter wheel", "cart.TriggerEnter zone"}));
  StepFixed(2);
  EXPECT_TRUE(TakeJournal().empty());
  body->MovePosition({5, 0, 0});
  StepFixed(1);
  EXPECT_EQ(TakeJournal(), (Lines{"zone.TriggerExit wheel", "cart.TriggerExit zone"}));
}

TEST_F(PhysicsTest, ACharacterClimbsAGentleSlopeButNotASteepOneAndLandsWithoutTunnelling) {
  AddGround(0, -20);  // rising toward +z
  Ref<GameObject> hero = GameObject::Create("hero");
  hero->GetTransform()->SetPosition({0, 11, -5});
  Ref<CharacterController> character = hero->AddComponent<CharacterController>();
  character->center = {0, 1, 0};

  // Ten units straight down in one move: it stops on the slope.
  const CollisionFlags landed = character->Move({0, -20, 0});
  EXPECT_TRUE(HasFlag(landed, CollisionFlags::Below));
  // The slope passes through the origin, so at z = -5 its height is -5 * 0.364 = -1.82.
  const float groundAt = -5 * std::tan(20 * Mathf::Deg2Rad);
  EXPECT_NEAR(hero->GetTransform()->Position().y, groundAt, 0.15f);

  // Walking up: each move forward with a little gravity keeps it on the rising ground.
  for (int i = 0; i < 50; ++i) character->Move({0, -0.1f, 0.1f});
  const Vector3 at = hero->GetTransform()->Position();
  // Fifty moves of 0.1 cover five units, from z = -5 to 0, where the slope crosses y = 0.
  EXPECT_NEAR(at.z, 0, 0.05f);
  EXPECT_NEAR(at.y, 0, 0.15f);
  EXPECT_TRUE(character->IsGrounded());

  // Too steep: the same walk is stopped.
  AddGround(0, -60)->GetTransform()->SetPosition({0, 0, 20});
  // Here the steep ground is at (16 - 20) * tan 60 = -6.9, within the ten-unit drop. The gentle
  // slope already ends near z = 9.4.
  hero->GetTransform()->SetPosition({0, 0, 16});
  EXPECT_TRUE(HasFlag(character->Move({0, -10, 0}), CollisionFlags::Below));
  // Read after the landing, which may itself move the character. An unhindered walk would gain 5
  // units, so a gain below 2 shows that the slope held it back.
  const float startZ = hero->GetTransform()->Position().z;
  for (int i = 0; i < 50; ++i) character->Move({0, -0.1f, 0.1f});
  EXPECT_LT(hero->GetTransform()->Position().z - startZ, 2.0f);
}

TEST_F(PhysicsTest, ACharacterSlidesAlongWallsAndClimbsSteps) {
  AddBox("floor", {0, -0.5f, 0}, {40, 1, 40});
  AddBox("wall", {0, 1, 3}, {20, 2, 1});
  AddBox("step", {-5, 0.1f, 0}, {2, 0.2f, 20});
  Ref<GameObject> hero = GameObject::Create("hero");
  hero->GetTransform()->SetPosition({0, 0.1f, 0});
  Ref<CharacterController> character = hero->AddComponent<CharacterController>();
  character->center = {0, 1, 0};
  character->Move({0, -1, 0});
  // The floor's top is at 0; the character rests with a small gap above it, and the same gap
  // returns on the step: 0.2 + 0.08 = 0.28.
  EXPECT_NEAR(hero->GetTransform()->Position().y, 0.08f, 0.05f);

  // Diagonally into the wall: the forward part is stopped, the sideways part goes on.
  const CollisionFlags flags = character->Move({1, 0, 3});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  const Vector3 at = hero->GetTransform()->Position();
  // The wall's face is at 3 - 0.5 = 2.5, and the centre stays a radius of 0.5 short of it.
  EXPECT_LT(at.z, 2.5f - 0.5f + 0.01f);
  EXPECT_GT(at.x, 0.9f);

  // Onto the 0.2-unit step at x = -4.
  hero->GetTransform()->SetPosition({-2, 0.1f, 0});
  character->Move({0, -1, 0});
  for (int i = 0; i < 30; ++i) character->Move({-0.1f, -0.05f, 0});
  EXPECT_NEAR(hero->GetTransform()->Position().y, 0.28f, 0.05f);
}

TEST_F(PhysicsTest, CharactersFireTriggers) {
  Ref<BoxCollider> zone = AddBox("zone", {0, 1, 5}, {2, 2, 2});
  zone->SetIsTrigger(true);
  zone->GetGameObject()->AddComponent<Listener>();
  Ref<GameObject> hero = GameObject::Create("hero");
  Ref<CharacterController> character = hero->AddComponent<CharacterController>();
  character->center = {0, 1, 0};
  character->Move({0, 0, 5});  // passes into the trigger, which never blocks it
  EXPECT_NEAR(hero->GetTransform()->Position().z, 5, 1e-3f);
  // The move itself ran outside the loop; the enter call comes with the next physics step. The
  // hero has no listener, so one line is expected.
  StepFixed(1);
  EXPECT_EQ(TakeJournal(), (Lines{"zone.TriggerEnter hero"}));
}

}  // namespace
}  // namespace quillon::engine::testing
