/*
 * Builds small trees of rectangles, runs layout over them and checks the order of the passes and
 * the resulting positions and sizes. The geometry tests rebuild one root at once, while the
 * queueing test steps the loop to show that a property change waits for the next frame. Positions
 * are read relative to the parent's pivot, so with a centred pivot a 300-wide parent runs from
 * -150 to 150. A separate test registers the engine types and looks them up by full name.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/imgui/GuiTypes.h"
#include "platform/engine/input/InputTypes.h"
#include "platform/engine/text/TextTypes.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/engine/ui/layout/ContentSizeFitter.h"
#include "platform/engine/ui/layout/GridLayoutGroup.h"
#include "platform/engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "platform/engine/ui/layout/LayoutElement.h"
#include "platform/engine/ui/layout/LayoutRebuilder.h"

namespace quillon::engine::testing {
namespace {

using Lines = std::vector<std::string>;

/// A layout element and self controller that writes each layout call into the probe journal.
class LayoutProbe : public Extends<LayoutProbe, UIBehaviour>,
                    public ILayoutElement,
                    public ILayoutSelfController {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<LayoutProbe, UIBehaviour>("Test.LayoutProbe").Build();
    return type;
  }
  std::string label;
  void CalculateLayoutInputHorizontal() override { Probe::Journal().push_back(label + ".inputX"); }
  void CalculateLayoutInputVertical() override { Probe::Journal().push_back(label + ".inputY"); }
  void SetLayoutHorizontal() override { Probe::Journal().push_back(label + ".placeX"); }
  void SetLayoutVertical() override { Probe::Journal().push_back(label + ".placeY"); }
  float minWidth() const override { return -1; }
  float preferredWidth() const override { return -1; }
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return -1; }
  float preferredHeight() const override { return -1; }
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return -1; }
};

class UiLayout : public EngineTest {
 protected:
  Ref<RectTransform> Node(const std::string& name, const Ref<RectTransform>& parent,
                          Vector2 size = {100, 100}) {
    Ref<GameObject> object = GameObject::Create(name);
    if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
    Ref<RectTransform> rect = RectTransform::Of(object);
    rect->SetSizeDelta(size);
    return rect;
  }
  Ref<LayoutElement> Sizes(const Ref<RectTransform>& rect, float min, float preferred, float flexible) {
    Ref<LayoutElement> element = rect->GetGameObject()->AddComponent<LayoutElement>();
    // One set of numbers serves both axes, so the same helper works for a row and for a column.
    element->minWidthValue = element->minHeightValue = min;
    element->preferredWidthValue = element->preferredHeightValue = preferred;
    element->flexibleWidthValue = element->flexibleHeightValue = flexible;
    return element;
  }
  // Left edge and width of a child in its parent's rectangle, which has its pivot at the centre.
  static std::pair<float, float> Span(const Ref<RectTransform>& child, int axis) {
    // Corner 0 is the lower-left one, given relative to the child's own pivot; adding the child's
    // local position moves it into the parent's space. On axis 1 the result is therefore the
    // bottom edge and the height.
    const auto corners = child->GetLocalCorners();
    const float offset = child->GetTransform()->LocalPosition()[axis];
    return {corners[0][axis] + offset, child->GetRect().Size()[axis]};
  }
};

TEST_F(UiLayout, PassesRunInputsChildrenFirstAndPlacementParentsFirst) {
  Ref<RectTransform> root = Node("root", nullptr);
  root->GetGameObject()->AddComponent<VerticalLayoutGroup>();
  Ref<RectTransform> child = Node("child", root);
  child->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
  Ref<RectTransform> leaf = Node("leaf", child);
  for (const auto& [rect, label] : {std::pair{root, "root"}, {child, "child"}, {leaf, "leaf"}}) {
    auto probe = MakeRef<LayoutProbe>();
    probe->label = label;
    rect->GetGameObject()->AttachComponent(probe);
  }
  TakeJournal();
  LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  // Width is finished before height starts, so a height may depend on the final width. Inputs run
  // leaf to root because a parent adds up its children's sizes; placement runs root to leaf
  // because a child needs the size its parent gives it.
  EXPECT_EQ(TakeJournal(), (Lines{"leaf.inputX", "child.inputX", "root.inputX", "root.placeX", "child.placeX",
                                  "leaf.placeX", "leaf.inputY", "child.inputY", "root.inputY", "root.placeY",
                                  "child.placeY", "leaf.placeY"}));
}

TEST_F(UiLayout, HorizontalGroupSharesRoomByMinimumPreferredAndFlexibleSizes) {
  Ref<RectTransform> row = Node("row", nullptr, {300, 50});
  Ref<HorizontalLayoutGroup> group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
  group->setPadding(MakeRef<RectOffset>(10, 10, 5, 5));
  group->setSpacing(10);
  // Force-expand is on unless switched off, and it would give some of the spare width to a as
  // well.
  group->setChildForceExpandWidth(false);
  Ref<RectTransform> a = Node("a", row), b = Node("b", row), c = Node("c", row);
  Sizes(a, 20, 50, 0);
  Sizes(b, 20, 50, 1);
  Sizes(c, 20, 50, 3);
  Node("hidden", row)->GetGameObject()->SetActive(false);  // inactive children take no room
  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // 300 - 20 padding - 20 spacing = 260; preferred 150; the 110 left goes 1:3 to b and c.
  EXPECT_EQ(Span(a, 0), (std::pair{-140.0f, 50.0f}));
  // Each child starts 10 after the one before ends: a ends at -90, so b starts at -80 with 50 +
  // 27.5; c starts at 7.5 with 50 + 82.5 and ends at 140, where the right padding begins.
  EXPECT_EQ(Span(b, 0), (std::pair{-80.0f, 77.5f}));
  EXPECT_EQ(Span(c, 0), (std::pair{7.5f, 132.5f}));
  EXPECT_EQ(Span(a, 1), (std::pair{-20.0f, 40.0f}));  // across: the inner height
  // Padding 20 and spacing 20 are counted in: 40 + 3 * 50 = 190, and 40 + 3 * 20 = 100 for the
  // minimum.
  EXPECT_EQ(group->preferredWidth(), 190.0f);
  EXPECT_EQ(group->minWidth(), 100.0f);

  row->SetSizeDelta({100, 50});  // between minimum and preferred: children shrink alike
  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // 100 - 40 leaves 60 for three children, exactly their minimum of 20 each.
  EXPECT_EQ(Span(a, 0).second, 20.0f);
}

TEST_F(UiLayout, VerticalGroupPlacesFromTheTopAndAlignsWhatIsLeft) {
  Ref<RectTransform> column = Node("column", nullptr, {100, 300});
  Ref<VerticalLayoutGroup> group = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
  group->setChildForceExpandHeight(false);
  group->setChildControlWidth(false);
  group->setChildAlignment(TextAnchor::LowerRight);
  Ref<RectTransform> a = Node("a", column, {40, 0}), b = Node("b", column, {60, 0});
  Sizes(a, 0, 100, 0);
  Sizes(b, 0, 50, 0);
  LayoutRebuilder::ForceRebuildLayoutImmediate(column);
  // The column runs from -150 to 150 and the children need 150, so a has its top at 0 and spans
  // -100 to 0, with b right below.
  EXPECT_EQ(Span(a, 1), (std::pair{-150.0f + 150.0f - 100.0f, 100.0f}));  // bottom-aligned: 150 free above
  EXPECT_EQ(Span(b, 1), (std::pair{-150.0f, 50.0f}));
  // Right edge 50 less its own width 40 is 10; control of the width is off, so the size set on the
  // node stays.
  EXPECT_EQ(Span(a, 0), (std::pair{10.0f, 40.0f}));  // kept its width, moved to the right
}

TEST_F(UiLayout, GridFillsRowsFromItsCornerAndAFitterSizesItsParent) {
  Ref<RectTransform> grid = Node("grid", nullptr, {250, 100});
  // With the pivot at the top-left, that corner stays at the origin while the fitter changes the
  // height, so the world corners below follow from cell size and spacing alone.
  grid->SetPivot({0, 1});
  Ref<GridLayoutGroup> group = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
  group->cellSize = Vector2(50, 20);
  group->spacing = Vector2(10, 5);
  group->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // Without the fixed count a width of 250 would hold four columns: 4 * 50 + 3 * 10 = 230.
  group->constraintCount = 3;
  Ref<ContentSizeFitter> fitter = grid->GetGameObject()->AddComponent<ContentSizeFitter>();
  fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  std::vector<Ref<RectTransform>> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Node("cell" + std::to_string(i), grid));
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  // Five cells in three columns make two rows: 2 * 20 + 5 = 45, replacing the 100 set at the
  // start.
  EXPECT_EQ(grid->GetRect().height, 45.0f);  // two rows
  EXPECT_EQ(cells[4]->GetRect().Size(), Vector2(50, 20));
  EXPECT_EQ(Vector2(cells[1]->GetWorldCorners()[1]), Vector2(60, 0));   // top-left of the second cell
  EXPECT_EQ(Vector2(cells[3]->GetWorldCorners()[1]), Vector2(0, -25));  // the second row
}

TEST_F(UiLayout, ChangesQueueOneRebuildForTheNextFrame) {
  Ref<RectTransform> row = Node("row", nullptr, {300, 50});
  row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
  Ref<RectTransform> a = Node("a", row);
  Ref<LayoutElement> element = Sizes(a, 10, 10, 0);
  loop->Step(0.016f);
  EXPECT_EQ(a->GetRect().width, 300.0f);  // forced to expand
  row->GetGameObject()->GetComponent<HorizontalLayoutGroup>()->setChildForceExpandWidth(false);
  EXPECT_EQ(a->GetRect().width, 300.0f);  // not until the update
  loop->Step(0.016f);
  // No longer expanded, the child falls back to its preferred width of 10.
  EXPECT_EQ(a->GetRect().width, 10.0f);
}

TEST(UiTypes, RegistrationIsRepeatableAndFindsFullNames) {
  // A second round must neither fail nor lose the names looked up below.
  for (int twice = 0; twice < 2; ++twice) {
    RegisterUiTypes();
    RegisterTextTypes();
    RegisterInputTypes();
    RegisterGuiTypes();
  }
  for (const char* name :
       {"Engine.UI.RectTransform", "Engine.UI.Image", "Engine.UI.Button", "Engine.UI.ScrollRect",
        "Engine.UI.GridLayoutGroup", "Engine.Sprite", "Engine.TextAnchor", "Engine.UI.Text", "Engine.Font",
        "Engine.KeyCode", "Engine.UI.EventSystem", "Engine.UI.PointerEventData", "Engine.Event",
        "Engine.GUIStyle"}) {
    EXPECT_NE(TypeRegistry::Find(name), nullptr) << "missing " << name;
  }
}

}  // namespace
}  // namespace quillon::engine::testing
