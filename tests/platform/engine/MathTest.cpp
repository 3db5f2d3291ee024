/*
 * Fixes the conventions of the math types with hand-computed values: left-handed axes, angles in
 * degrees, the order in which Euler angles apply, and which edges count as inside. Many cases sit
 * on a boundary, such as zero vectors, parallel directions, NaN, values past the end of a range or
 * a matrix without an inverse, and expect a defined result there. The last test looks the same
 * types up by name in the type registry and reads a field through its description.
 */
#include <gtest/gtest.h>

#include "platform/engine/CoreTypes.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "support/ExpectNear.h"

namespace quillon::engine {
namespace {

using quillon::testing::ExpectNear;

TEST(Math, EulerAnglesApplyZThenXThenYAndReadBackInZeroTo360) {
  // Yaw turns +z toward +x; pitch turns +z toward -y; roll turns +x toward +y.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
  // Order: z first, then x, then y, i.e. q = y * x * z.
  Quaternion composed =
      Quaternion::Euler(0, 30, 0) * Quaternion::Euler(40, 0, 0) * Quaternion::Euler(0, 0, 50);
  EXPECT_TRUE(Quaternion::Euler(40, 30, 50) == composed);

  // Input angles and the triple expected back. Negative angles return in the range from 0 to 360,
  // so a pitch of -10 reads as 350.
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{-10, 0, 0}, {350, 0, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{80, 200, 300}, {80, 200, 300}},
      {{0, -90, 0}, {0, 270, 0}}, {{45, 45, 45}, {45, 45, 45}}, {{0, 0, 0}, {0, 0, 0}},
      {{90, 30, 0}, {90, 30, 0}},  // straight down: the roll folds into yaw
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.ToString());
    // Going through a quaternion of floats and back costs some accuracy, hence the allowance of
    // 0.02 degrees.
    ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out, 2e-2f);
  }
  // A pitch beyond 90 comes back as an equivalent rotation, not the same triple.
  Quaternion over = Quaternion::Euler(100, 0, 0);
  EXPECT_TRUE(Quaternion::Euler(over.EulerAngles()) == over);
}

TEST(Math, LookRotationSurvivesDegenerateInput) {
  // A zero direction gives nothing to look at, and the result is the identity rather than NaN.
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()) == Quaternion::Identity());
  ExpectNear(Quaternion::LookRotation({1, 0, 1}) * Vector3::Forward(), Vector3(1, 0, 1).Normalized());
  // Up and Down are parallel to the usual up vector, so no sideways axis follows from the pair; a
  // zero up gives no hint at all. The last direction has length 3 to show that it need not be
  // normalized.
  for (Vector3 forward : {Vector3::Up(), Vector3::Down(), Vector3(3, 0, 0)}) {
    for (Vector3 up : {Vector3::Up(), Vector3::Zero()}) {
      Quaternion q = Quaternion::LookRotation(forward, up);
      SCOPED_TRACE(forward.ToString() + " " + up.ToString());
      EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
      ExpectNear(q * Vector3::Forward(), forward.Normalized());
    }
  }
}

TEST(Math, QuaternionBlendsTakeTheShorterArcAndClamp) {
  // 10 and 350 degrees lie 20 apart through zero, so halfway is 0; the long way round would give
  // 180.
  Quaternion a = Quaternion::Euler(0, 10, 0);
  Quaternion b = Quaternion::Euler(0, 350, 0);
  EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).EulerAngles().y, 0.0f, 1e-3f);
  // Flipping the four signs gives the same rotation, so the blend has to notice the sign and still
  // take the short way.
  Quaternion negated(-b.x, -b.y, -b.z, -b.w);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, negated, 0.5f), Quaternion::Identity()), 0.0f, 0.05f);
  // A factor of 2 is clamped to 1 and gives the end rotation instead of going past it.
  EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);
  EXPECT_NEAR(Quaternion::Angle(a, b), 20.0f, 1e-2f);
  ExpectNear(Quaternion::Inverse(a) * (a * Vector3(1, 2, 3)), {1, 2, 3});
  ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
  // For opposite vectors the cross product is zero and the axis is not determined; any half turn
  // that maps one onto the other will do.
  ExpectNear(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()) * Vector3::Up(), Vector3::Down());
}

TEST(Math, VectorConventions) {
  // Equality allows a small tolerance: a difference of about 1e-6 is equal, 1e-4 is not.
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
  // A vector this short is normalized to exactly zero instead of being scaled up to length 1.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized().SqrMagnitude(), 0.0f);
  ExpectNear(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());  // left-handed axes
  // An angle to a zero vector has no meaning and is defined as exactly 0.
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 0}), 0.0f, 0.0f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-3f);
  // The vector (3, 4, 0) has length 5, so limiting it to 1 divides by 5.
  ExpectNear(Vector3::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0});
  ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
  // A quarter of PI is half of the right angle between the two, which ends midway at (1, 0, 1)
  // normalized.
  ExpectNear(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), Mathf::PI / 4, 0),
             Vector3(1, 0, 1).Normalized());
  // 2.25 lies exactly between two one-decimal values and is shown as 2.2, the even neighbour.
  EXPECT_EQ(Vector3(1, 2.25f, -3).ToString(), "(1.0, 2.2, -3.0)");
  EXPECT_EQ(Color(1, 0.5f, 0, 1).ToString(), "RGBA(1.000, 0.500, 0.000, 1.000)");
  // Half of 255 is 127.5 and rounds to 128, while -2 and 7 are clamped to 0 and 255.
  EXPECT_EQ(Color32(Color(1, 0.5f, -2, 7)), Color32(255, 128, 0, 255));
}

TEST(Math, ScalarHelpers) {
  // The short way from 350 to 10 crosses 360 and is +20; the reverse is -20.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
  // Going up to 2 takes two units, and the third comes back down to 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
  // The range from 2 to 2 is empty, and the result is 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 15), 1);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  // Halves round to the even neighbour, so 2.5 gives 2 and not 3.
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  // Converting NaN or an out-of-range float to int is undefined in C++, so the helpers define it:
  // NaN gives 0 and 1e20 stops at INT32_MAX.
  EXPECT_EQ(Mathf::FloorToInt(std::nanf("")), 0);
  EXPECT_EQ(Mathf::CeilToInt(1e20f), INT32_MAX);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  // numeric_limits min is the smallest normal float, so Epsilon is a denormal: above zero but
  // below that limit.
  EXPECT_LT(Mathf::Epsilon, std::numeric_limits<float>::min());

  // The critically damped spring approaches without overshoot and settles on the target.
  float velocity = 0;
  float value = 0;
  float previous = 0;
  // 200 steps of 0.02 make 4 seconds, more than 13 times the smoothing time of 0.3, which is ample
  // for settling.
  for (int frame = 0; frame < 200; ++frame) {
    value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, 0.02f);
    ASSERT_LE(value, 10.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10, 1e-3f);
}

TEST(Math, RectKeepsTheOppositeEdgeAndExcludesItsMaximum) {
  // Spans x from 10 to 110 and y from 20 to 70. Moving the minimum to (30, 0) keeps the far edges,
  // so the size becomes 80 by 70.
  Rect rect(10, 20, 100, 50);
  rect.SetXMin(30);
  rect.SetYMin(0);
  EXPECT_EQ(rect, Rect(30, 0, 80, 70));
  rect.SetXMax(40);
  EXPECT_EQ(rect, Rect(30, 0, 10, 70));
  // The minimum edge is inside. The next two points lie on the maximum edges, x = 40 and y = 70,
  // and are outside.
  EXPECT_TRUE(rect.Contains(Vector2(30, 0)));
  EXPECT_FALSE(rect.Contains(Vector2(40, 10)));
  EXPECT_FALSE(rect.Contains(Vector2(35, 70)));
  // Overlaps by one unit at the corner, whereas the next rectangle merely touches the edge at x =
  // 40 and does not count.
  EXPECT_TRUE(rect.Overlaps(Rect(39, 69, 5, 5)));
  EXPECT_FALSE(rect.Overlaps(Rect(40, 0, 5, 5)));
}

TEST(Math, MatricesInvertAndTransformPoints) {
  Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  Matrix4x4 identity = trs * trs.Inverse();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column)
      EXPECT_NEAR(identity.At(row, column), row == column ? 1 : 0, 1e-5f);
  }
  Vector3 point(0.5f, -1, 2);
  // States the order in which the parts apply: scale first, then rotation, then translation.
  ExpectNear(trs.MultiplyPoint3x4(point),
             Quaternion::Euler(10, 20, 30) * Vector3::Scale(point, {2, 3, 4}) + Vector3(1, 2, 3));
  ExpectNear(trs.Inverse().MultiplyPoint(trs.MultiplyPoint(point)), point);
  // The determinant of a pure scale is the product of its factors, 2 * 3 * 4.
  EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f, 1e-5f);
  // Flattening x to zero cannot be undone; instead of an error the result is a default-constructed
  // matrix.
  EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).Inverse(), Matrix4x4());
  ExpectNear(trs.LossyScale(), {2, 3, 4});
  EXPECT_THROW(trs.At(4, 0), IndexError);
  // Perspective: a point on the near plane maps to depth -1, on the far plane to +1.
  Matrix4x4 projection = Matrix4x4::Perspective(60, 1, 1, 100);
  // The visible points have negative z here, so the projection looks along -z although
  // Vector3::Forward is +z.
  EXPECT_NEAR(projection.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(projection.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4f);
}

TEST(Math, BoundsAndRays) {
  // The second argument is the full size, so the box runs from -1 to 1 on each axis. Including (3,
  // 0, 0) moves just the maximum x.
  Bounds box({0, 0, 0}, {2, 2, 2});
  box.Encapsulate(Vector3(3, 0, 0));
  ExpectNear(box.Min(), {-1, -1, -1});
  ExpectNear(box.Max(), {3, 1, 1});
  // The maximum corner belongs to the box, unlike the maximum edges of Rect.
  EXPECT_TRUE(box.Contains({3, 1, 1}));
  // From x = -5 to the face at x = -1 is 4. The direction has length 2, so the result is a
  // distance, not a multiple of the given vector.
  EXPECT_EQ(box.IntersectRay(Ray({-5, 0, 0}, {2, 0, 0})).value_or(-1), 4.0f);
  // A ray that starts inside the box hits at distance 0.
  EXPECT_EQ(box.IntersectRay(Ray({0, 0, 0}, {0, 1, 0})).value_or(-1), 0.0f);
  EXPECT_FALSE(box.IntersectRay(Ray({-5, 5, 0}, {1, 0, 0})).has_value());
  ExpectNear(Ray({0, 0, 0}, {0, 0, 5}).GetPoint(2), {0, 0, 2});
}

TEST(Math, LayerNamesAndMasks) {
  LayerMask::SetLayerName(8, "Terrain");
  LayerMask::SetLayerName(9, "Trigger");
  EXPECT_EQ(LayerMask::NameToLayer("Terrain"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Missing"), -1);
  // An unknown name adds no bit: layers 0 and 9 give 1 + 512 = 513.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Trigger", "Missing"}).value, (1 << 0) | (1 << 9));
  EXPECT_EQ(LayerMask::LayerToName(5), "UI");
  EXPECT_FALSE(LayerMask(0).Contains(0));
  // -1 has all 32 bits set, so it contains layer 31, the highest; 32 is refused below.
  EXPECT_TRUE(LayerMask(-1).Contains(31));
  EXPECT_THROW(LayerMask::SetLayerName(32, "x"), ArgumentError);
}

TEST(Math, ValuesAreDescribedForTheMapper) {
  RegisterCoreTypes();
  RegisterCoreTypes();  // twice is harmless
  const TypeInfo* vector = TypeRegistry::Find("Engine.Vector3");
  ASSERT_NE(vector, nullptr);
  Vector3 value(1, 2, 3);
  ASSERT_EQ(vector->fields.size(), 3u);
  // In returns the address of the field inside the given object, untyped, so the caller must cast
  // to the field's real type.
  EXPECT_EQ(*static_cast<float*>(vector->FindField("z")->In(&value)), 3.0f);
  for (const char* name :
       {"Engine.Quaternion", "Engine.Color", "Engine.Rect", "Engine.Bounds", "Engine.LayerMask",
        "Engine.LogType", "Engine.GameObject", "Engine.Transform", "Engine.Behaviour"}) {
    EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;
  }
  EXPECT_TRUE(TypeRegistry::Find("Engine.Transform")->DerivesFrom(*TypeRegistry::Find("Engine.Component")));
}

}  // namespace
}  // namespace quillon::engine
