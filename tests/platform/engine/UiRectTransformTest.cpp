/*
 * Checks how rectangles are laid out from anchors, pivot, size delta and anchored position, with
 * numbers that can be worked out by hand. The tests hang children under a 200 × 100 parent, change
 * an input, then read back the rect, local position, anchored position or world corners. The
 * relation is exercised both ways, from anchored to local position and back. No test steps a
 * frame, so results have to be current as soon as a setter or the hierarchy build returns.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/scene/HierarchyBuild.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace quillon::engine::testing {
namespace {

// Sits beside a RectTransform and counts the size callbacks that its object receives, so that a
// test can tell a resize from a mere move.
class ResizeCounter : public Extends<ResizeCounter, UIBehaviour> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<ResizeCounter, UIBehaviour>("Test.ResizeCounter").Build();
    return type;
  }
  void OnRectTransformDimensionsChange() override { ++calls; }
  int calls = 0;
};

class UiRectTransform : public EngineTest {
 protected:
  // The object is parented before its RectTransform is fetched, so the anchors set by the tests
  // refer to the real parent from the start. Without a parent the size of the rect is simply its
  // size delta.
  Ref<RectTransform> MakeRect(const std::string& name, const Ref<RectTransform>& parent = nullptr) {
    Ref<GameObject> object = GameObject::Create(name);
    if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
    return RectTransform::Of(object);
  }
};

struct RectCase {
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  Rect expectedRect;        // local rect
  Vector2 expectedLocalXY;  // the transform's local position
};

TEST_F(UiRectTransform, AnchorsPivotAndSizeGiveRectAndLocalPosition) {
  // Parent: 200 x 100, pivot at the centre, so its rect spans (-100, -50) to (100, 50).
  const std::vector<RectCase> cases = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10}, {0, 0}, {-10, -5, 20, 10}, {0, 0}},
      {{0, 0}, {0, 0}, {0, 0}, {20, 10}, {5, 5}, {0, 0, 20, 10}, {-95, -45}},
      {{1, 1}, {1, 1}, {1, 1}, {20, 10}, {0, 0}, {-20, -10, 20, 10}, {100, 50}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}, {0, 0}},  // stretched, inset
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}, {-100, 0, 200, 30}, {0, -50}},       // bottom bar
      {{0, 1}, {0, 1}, {0, 1}, {50, 20}, {10, -10}, {0, -20, 50, 20}, {-90, 40}},       // top-left inset
  };
  Ref<RectTransform> parent = MakeRect("parent");
  parent->SetSizeDelta({200, 100});
  // Case 1 by hand: anchors at (0, 0) put the reference point at the parent's corner (-100, -50),
  // and adding the anchored (5, 5) gives (-95, -45). Case 3 stretches over the whole parent, so
  // its size is 200 - 20 by 100 - 10, or 180 × 90, and the central pivot makes the rect start at
  // (-90, -45).
  for (size_t i = 0; i < cases.size(); ++i) {
    const RectCase& c = cases[i];
    Ref<RectTransform> child = MakeRect("child", parent);
    child->SetAnchorMin(c.anchorMin);
    child->SetAnchorMax(c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.anchored);
    EXPECT_EQ(child->GetRect(), c.expectedRect) << "case " << i << ": " << child->GetRect().ToString();
    EXPECT_EQ(Vector2(child->GetTransform()->LocalPosition()), c.expectedLocalXY) << "case " << i;
  }
}

// A template's rectangles are laid out against the parent the build hangs them under, not against the
// nothing they were read in: a corner-anchored child lands in its parent's corner before anyone reads it.
TEST_F(UiRectTransform, ABuiltTemplateAnchorsItsRectanglesUnderItsNewParent) {
  Ref<RectTransform> parent = MakeRect("parent");
  parent->SetSizeDelta({200, 100});
  const JsonValue file = ParseJson(R"({"objects": [{"id": 1, "name": "panel", "components": [
      {"type": "Engine.UI.RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
       "sizeDelta": {"x": 0, "y": 0}}}],
      "children": [{"id": 2, "name": "corner", "components": [{"type": "Engine.UI.RectTransform", "fields": {
       "anchorMin": {"x": 1, "y": 0}, "anchorMax": {"x": 1, "y": 0}, "pivot": {"x": 1, "y": 0},
       "sizeDelta": {"x": 20, "y": 10}, "anchoredPosition": {"x": -10, "y": 10}}}]}]}]})");
  HierarchyBuild build(file, "panel.prefab", nullptr);
  build.Finish(parent->GetTransform(), false);
  const Ref<Transform> corner = build.Roots()[0]->GetTransform()->Find("corner");
  ASSERT_TRUE(corner);
  // The panel stretches to 200 × 100, so its bottom-right corner is at (100, -50), and the
  // anchored (-10, 10) leads to (90, -40).
  EXPECT_EQ(Vector2(corner->LocalPosition()), Vector2(90, -40));
  EXPECT_EQ(Vector2(build.Roots()[0]->GetTransform()->LocalPosition()), Vector2(0, 0));
}

TEST_F(UiRectTransform, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
  Ref<RectTransform> parent = MakeRect("parent");
  parent->SetSizeDelta({200, 100});
  Ref<RectTransform> child = MakeRect("child", parent);
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({0, 0});
  child->GetTransform()->SetLocalPosition(Vector3(-80, -40, 3));
  // The anchors sit at (-100, -50) in the parent, so (-80, -40) lies (20, 10) away from them.
  // Depth has no anchor and passes through as 3.
  EXPECT_EQ(child->AnchoredPosition(), Vector2(20, 10));
  EXPECT_EQ(child->AnchoredPosition3D(), Vector3(20, 10, 3));
}

TEST_F(UiRectTransform, ResizingAParentReachesStretchedChildrenAndKeepsAnchoredPositions) {
  Ref<RectTransform> parent = MakeRect("parent");
  parent->SetSizeDelta({200, 100});
  Ref<RectTransform> stretched = MakeRect("stretched", parent);
  stretched->SetAnchorMin({0, 0});
  stretched->SetAnchorMax({1, 1});
  stretched->SetSizeDelta({-10, -10});
  Ref<RectTransform> grandchild = MakeRect("grandchild", stretched);
  grandchild->SetAnchorMin({0, 0});
  grandchild->SetAnchorMax({1, 0});
  grandchild->SetSizeDelta({0, 20});
  Ref<RectTransform> corner = MakeRect("corner", parent);
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetAnchoredPosition({-5, -5});
  // The counters are added after the setup calls, so they count only what the parent's resize
  // below causes.
  Ref<ResizeCounter> stretchedHears = stretched->GetGameObject()->AddComponent<ResizeCounter>();
  Ref<ResizeCounter> cornerHears = corner->GetGameObject()->AddComponent<ResizeCounter>();

  parent->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 400);

  EXPECT_EQ(stretched->GetRect().Size(), Vector2(390, 90));
  EXPECT_EQ(grandchild->GetRect().width, 390.0f);
  EXPECT_EQ(corner->AnchoredPosition(), Vector2(-5, -5));
  // The top-right anchor moves from (100, 50) to (200, 50), and the unchanged offset of (-5, -5)
  // puts the child at (195, 45).
  EXPECT_EQ(Vector2(corner->GetTransform()->LocalPosition()), Vector2(195, 45));  // follows the edge
  EXPECT_EQ(stretchedHears->calls, 1);
  EXPECT_EQ(cornerHears->calls, 0);  // moved, not resized
}

TEST_F(UiRectTransform, OffsetsInsetsAndWorldCorners) {
  Ref<RectTransform> parent = MakeRect("parent");
  parent->SetSizeDelta({200, 100});
  parent->GetTransform()->SetLocalPosition(Vector3(100, 50, 0));
  Ref<RectTransform> child = MakeRect("child", parent);
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 1});
  // Each offset runs from an anchor corner to the matching corner of the rect, so the width
  // becomes 200 - 10 - 30 = 160 and the height 100 - 20 - 40 = 40.
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  EXPECT_EQ(child->GetRect().Size(), Vector2(160, 40));
  const auto corners = child->GetWorldCorners();  // parent spans 0..200 x 0..100 in the world
  EXPECT_EQ(corners[0], Vector3(10, 20, 0));
  EXPECT_EQ(corners[2], Vector3(170, 60, 0));

  child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 30);
  // Corner 1 is the top left: an inset of 5 from the parent's top edge at 100 leaves it at 95.
  EXPECT_EQ(child->GetWorldCorners()[1].y, 95.0f);
  EXPECT_EQ(child->GetRect().height, 30.0f);
}

}  // namespace
}  // namespace quillon::engine::testing
