#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/layout/LayoutElement.h"
#include "platform/engine/ui/layout/LayoutRebuilder.h"
#include "ui/layout/FlowLayoutGroup.h"

namespace quillon {
namespace {

using namespace engine;
using engine::testing::EngineTest;

/// A group of the given inner width (no padding unless set) and 100-wide, 20-high children.
class FlowLayout : public EngineTest {
 protected:
  Ref<FlowLayoutGroup> Group(float width, std::vector<float> childWidths,
                             TextAnchor alignment = TextAnchor::UpperLeft) {
    Ref<GameObject> object = GameObject::Create("flow");
    rect = RectTransform::Of(object);
    rect->SetSizeDelta({width, 200});
    Ref<FlowLayoutGroup> group = object->AddComponent<FlowLayoutGroup>();
    group->setChildAlignment(alignment);
    children.clear();
    for (float childWidth : childWidths) {
      Ref<GameObject> child = GameObject::Create("child");
      child->GetTransform()->SetParent(object->GetTransform(), false);
      Ref<LayoutElement> element = child->AddComponent<LayoutElement>();
      element->preferredWidthValue = childWidth;
      element->preferredHeightValue = 20;
      children.push_back(RectTransform::Of(child));
    }
    return group;
  }
  void Lay() { LayoutRebuilder::ForceRebuildLayoutImmediate(rect); }
  /// A child's left edge and top edge, measured from the group's left and top edges.
  Vector2 At(size_t i) const {
    const RectTransform& child = *children[i];
    Rect own = rect->GetRect(), box = child.GetRect();
    Vector3 p = child.GetTransform()->LocalPosition();
    return {p.x + box.x - own.x, own.YMax() - (p.y + box.YMax())};
  }
  float Width(size_t i) const { return children[i]->GetRect().width; }

  Ref<RectTransform> rect;
  std::vector<Ref<RectTransform>> children;
};

TEST_F(FlowLayout, RowsWrapShrinkAndExpand) {
  auto group = Group(250, {100, 100, 100});
  group->SpacingX = 10;
  group->SpacingY = 5;
  Lay();
  EXPECT_EQ(At(0), Vector2(0, 0));
  EXPECT_EQ(At(1), Vector2(110, 0));
  EXPECT_EQ(At(2), Vector2(0, 25));
  EXPECT_FLOAT_EQ(group->preferredHeight(), 45);

  // A child wider than the room shrinks to it and sits alone.
  group = Group(250, {300, 50});
  Lay();
  EXPECT_FLOAT_EQ(Width(0), 250);
  EXPECT_EQ(At(1), Vector2(0, 20));

  // Forced width: two children share the spare width and fill the row.
  group = Group(250, {100, 100});
  group->SpacingX = 10;
  group->ChildForceExpandWidth = true;
  Lay();
  EXPECT_FLOAT_EQ(Width(0), 120);
  EXPECT_EQ(At(1), Vector2(130, 0));

  // No children: only the padding.
  group = Group(250, {});
  group->padding()->top = 3;
  group->padding()->bottom = 4;
  Lay();
  EXPECT_FLOAT_EQ(group->preferredHeight(), 7);
}

TEST_F(FlowLayout, AlignmentsPlaceRowsAndTheLoneLastChild) {
  // A lone child on the last row is centred by its true width.
  auto group = Group(250, {100, 100, 100}, TextAnchor::UpperCenter);
  group->SpacingX = 10;
  Lay();
  EXPECT_EQ(At(0), Vector2(20, 0));
  EXPECT_EQ(At(2), Vector2(75, 20));
  group = Group(250, {100, 100, 100}, TextAnchor::UpperRight);
  group->SpacingX = 10;
  Lay();
  EXPECT_EQ(At(2), Vector2(150, 20));  // flush with the right edge, not beyond it

  // Lower alignments fill rows from the last child backwards and stack them from the bottom; within a
  // row the children keep their order, and the first children end in the top row.
  group = Group(250, {100, 100, 100}, TextAnchor::LowerLeft);
  group->SpacingX = 10;
  Lay();
  EXPECT_EQ(At(0), Vector2(0, 160));
  EXPECT_EQ(At(1), Vector2(0, 180));
  EXPECT_EQ(At(2), Vector2(110, 180));

  // One child with spread gaps: nothing to spread, it sits by the alignment alone.
  group = Group(250, {100}, TextAnchor::UpperCenter);
  group->ExpandHorizontalSpacing = true;
  Lay();
  EXPECT_EQ(At(0), Vector2(75, 0));

  // Middle alignments centre the block by the height of the last measuring pass.
  group = Group(250, {100, 100, 100}, TextAnchor::MiddleLeft);
  Lay();
  EXPECT_EQ(At(0), Vector2(0, 80));
  EXPECT_EQ(At(2), Vector2(0, 100));
}

}  // namespace
}  // namespace quillon
