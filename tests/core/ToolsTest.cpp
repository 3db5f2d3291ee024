/*
 * Checks small helpers against worked values: angles and geometry, strings and bytes, rectangles,
 * and the making and clearing of a singleton. Several cases pin down a convention that callers
 * depend on, such as yaw 0 pointing along +z or a shared edge counting as an intersection. The
 * singleton lives as long as the process, so its test clears it before looking.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "core/tools/MathTool.h"
#include "core/tools/RectInt.h"
#include "core/tools/RectTool.h"
#include "core/tools/StringExtension.h"
#include "core/tools/StringUtils.h"
#include "support/LogCapture.h"

namespace quillon {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(MathTool, AnglesAndYaws) {
  struct Case {
    float got, want;
  };
  // Yaw turns from +z towards +x, so Dir2Yaw(1, 0) is 90, while Dir2Angle gives 90 for (0, 1).
  // AdvanceAngle takes the shorter way round and stops at its target: 10 towards 350 by 5 gives 5,
  // and 0 towards 3 by 5 gives 3. AdvanceYaw follows the sign of its step: 0 towards 180 by -10
  // gives 350. Div yields 0 for a zero divisor.
  const Case cases[] = {
      {MathTool::FormatDegree(-10), 350},
      {MathTool::FormatDegree(360), 0},
      {MathTool::FormatDegree(725), 5},
      {MathTool::FormatDegree(-0.00001f), 0},
      {MathTool::FormatDegree2(190), -170},
      {MathTool::Dir2Yaw(0, 1), 0},
      {MathTool::Dir2Yaw(1, 0), 90},
      {MathTool::Dir2Yaw(0, -1), 180},
      {MathTool::Dir2Yaw(-1, 0), 270},
      {MathTool::Dir2Angle(0, 1), 90},
      {MathTool::AdvanceAngle(350, 10, 5), 355},
      {MathTool::AdvanceAngle(10, 350, 5), 5},
      {MathTool::AdvanceAngle(0, 3, 5), 3},
      {MathTool::AdvanceYaw(0, 180, 10), 10},
      {MathTool::AdvanceYaw(0, 180, -10), 350},
      {MathTool::AdvanceYaw(20, 10, -5), 15},
      {MathTool::AdvanceValue(0, 1, 5), 1},
      {MathTool::AdvanceValue(3, 3, 1), 3},
      {MathTool::Div(5, 0), 0},
      {MathTool::Div(3 * 1048576LL, 1048576), 3},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NEAR(cases[i].got, cases[i].want, 1e-4f) << "case " << i;
  // Floats near 360 are about 0.00003 apart, so adding 360 to this tiny negative angle rounds to
  // exactly 360. The result has to wrap to 0 to stay in the half-open range.
  EXPECT_LT(MathTool::FormatDegree(-0.00001f), 360.0f);
  const Vector3 east = MathTool::Yaw2Dir(90);
  EXPECT_NEAR(east.x, 1, 1e-6f);
  EXPECT_NEAR(east.z, 0, 1e-6f);
}

TEST(MathTool, AxesAndDistances) {
  EXPECT_EQ(MathTool::MinAxis({1, 1, 2}), 1);
  EXPECT_EQ(MathTool::MaxAxis({2, 2, 2}), 2);
  EXPECT_EQ(MathTool::MaxComponent({1, 5, 3}), 5);
  EXPECT_EQ(MathTool::MinComponent({1, 5, -3}), -3);
  // Height is left out: 3 * 3 + 4 * 4 = 25, although the y values differ by 107.
  EXPECT_EQ(MathTool::SquareDistance2D({0, 100, 0}, {3, -7, 4}), 25);
  EXPECT_EQ(MathTool::SquareDistance(Vector3{0, 0, 0}, Vector3{1, 2, 2}), 9);
}

TEST(MathTool, RaycastRectClipsOrMisses) {
  const Rect unit(0, 0, 1, 1);
  struct Case {
    Vector2 start, end;
    bool hits;
    Vector2 hit;
  };
  // In the slanted case x lies within 0..1 for t from 1/3 to 2/3, but y would do so only for t
  // from 2 to 4, so no t serves both.
  const Case cases[] = {
      {{-1, 0.5f}, {2, 0.5f}, true, {0, 0.5f}},    // enters through the left edge
      {{0.5f, 0.5f}, {2, 0.5f}, true, {1, 0.5f}},  // starts inside: where it leaves
      {{2, -1}, {2, 3}, false, {0, 0}},            // parallel and beside
      {{-1, 2}, {2, 1.5f}, false, {0, 0}},         // slanted and beside: the slabs do not overlap
  };
  for (const Case& c : cases) {
    // Preset to 9 to show that a miss also writes the output, setting it to (0, 0).
    Vector2 hit{9, 9};
    EXPECT_EQ(MathTool::RaycastRect(c.start, c.end, unit, hit), c.hits);
    EXPECT_NEAR(hit.x, c.hit.x, 1e-6f);
    EXPECT_NEAR(hit.y, c.hit.y, 1e-6f);
  }
}

TEST(MathTool, NearestPointAndSegments) {
  const Vector3 a{1, 0, 1};
  // A segment of zero length has no direction to project on; its single point is the answer.
  EXPECT_EQ(MathTool::GetNearstPoint({5, 5, 5}, a, a), a);
  // The projection falls at x = 5, past the end, so it is held at the end point.
  const Vector3 nearest = MathTool::GetNearstPoint({5, 0, 0}, {0, 0, 0}, {2, 0, 0});
  EXPECT_EQ(nearest, Vector3(2, 0, 0));
  EXPECT_TRUE(
      MathTool::Segment2DIntersect(Vector3{0, 0, 0}, Vector3{2, 0, 2}, Vector3{0, 9, 2}, Vector3{2, -9, 0}));
  // Sharing just the end point (1, 1) counts as an intersection.
  EXPECT_TRUE(MathTool::Segment2DIntersect(Vector2{0, 0}, Vector2{1, 1}, Vector2{1, 1}, Vector2{2, 0}));
  EXPECT_FALSE(MathTool::Segment2DIntersect(Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}));
}

TEST(Strings, HexAsciiAndCStrings) {
  const std::vector<uint8_t> bytes{0x0A, 0xFF};
  EXPECT_EQ(StringUtils::ToHexString(bytes), "0aff");
  EXPECT_EQ(StringUtils::ToHexStringUpper(bytes), "0AFF");
  EXPECT_EQ(StringUtils::ToHexString({}), "");
  EXPECT_TRUE(StringExtension::IsAscii(""));
  EXPECT_FALSE(StringExtension::IsAscii("caf\xC3\xA9"));
  // The length stops at the first zero byte, or is the whole size when there is none.
  EXPECT_EQ(StringExtension::GetCStrLength(std::vector<uint8_t>{0x41, 0x00, 0x42}), 1);
  EXPECT_EQ(StringExtension::GetCStrLength(std::vector<uint8_t>{0x41, 0x42}), 2);
  EXPECT_EQ(StringExtension::FromUtf8CStr(std::vector<uint8_t>{0x41, 0x00, 0x42}), "A");
  // The byte 0xFF never occurs in UTF-8, so it becomes U+FFFD, written EF BF BD, and reading goes
  // on up to the zero. The expected literal is split because the B would otherwise be taken as
  // another hex digit.
  EXPECT_EQ(StringExtension::FromUtf8CStr(std::vector<uint8_t>{0x41, 0xFF, 0x42, 0x00}),
            "A\xEF\xBF\xBD"
            "B");
  const std::vector<std::string> parts{"a", "b"};
  EXPECT_EQ(StringExtension::Join(",", parts), "ab");
}

TEST(RectInt, BoundsAreInclusive) {
  // The last two arguments are sizes: -3 + 2 puts xMax at -1.
  const RectInt rect(-3, 0, 2, 2);
  EXPECT_EQ(rect.xMax, -1);
  EXPECT_EQ(rect.centerX(), -2);
  const RectInt left(0, 0, 2, 2);
  // Begins at x = 2, exactly where the other ends: Intersect counts the shared edge,
  // IntersectLoose does not.
  const RectInt right(2, 0, 2, 2);
  EXPECT_TRUE(left.Intersect(right));
  EXPECT_FALSE(left.IntersectLoose(right));
  EXPECT_TRUE(left.Contains(2, 2));
  EXPECT_EQ(RectInt(4, 7).ToString(), "[4, 7, 4, 7]");
}

TEST(RectTool, EmptyUntilAPointIsAdded) {
  Rect rc(1, 1, 5, 5);
  RectTool::SetEmpty(rc);
  EXPECT_TRUE(RectTool::IsEmpty(rc));
  // The first point replaces the empty state instead of widening it. The result has size 0 yet is
  // no longer empty, so the two must not be confused.
  RectTool::AddPoint(rc, 4, 7);
  EXPECT_FALSE(RectTool::IsEmpty(rc));
  EXPECT_EQ(rc, Rect(4, 7, 0, 0));
  // The Vector3 form uses x and z: -1 and 9 stretch the point (4, 7) to x from -1 to 4 and y from
  // 7 to 9, and the height 50 is ignored.
  RectTool::AddPoint(rc, Vector3{-1, 50, 9});
  EXPECT_EQ(rc, Rect(-1, 7, 5, 2));
}

struct Registry final : Singleton<Registry> {
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Registry, Object>("Tests.Registry").Build();
    return type;
  }
  // Each new instance takes the next number, so one made after a clear can be told from the first.
  int serial = ++made;
  static inline int made = 0;
};

TEST(Singleton, MadeOnFirstUseAndAnewAfterClear) {
  testing::LogCapture log;
  // An instance left from an earlier run in the same process would otherwise fail the next check.
  Registry::ClearInstance();
  EXPECT_FALSE(Registry::HasInstance());
  Ref<Registry> first = Registry::Instance();
  EXPECT_EQ(Registry::Instance(), first);
  EXPECT_EQ(log.Count(engine::LogType::Log, "Create singleton instance for class Registry"), 1);
  Registry::ClearInstance();
  // Clearing gives up only the singleton's own hold; the first instance is still readable through
  // its Ref.
  EXPECT_NE(Registry::Instance()->serial, first->serial);
  EXPECT_EQ(log.Count(engine::LogType::Log, "Create singleton instance for class Registry"), 2);
}

}  // namespace
}  // namespace quillon
