/*
 * Checks how a Form fills its fields from named child objects. BoundView declares field and child
 * name pairs with UIBindMgr; when the view starts, its children are indexed by name in
 * `transformDict` and each declared field is looked up there. The tests build a small object tree,
 * step the loop once to trigger that start, then compare the fields and the logged messages.
 * Binding reuses the index once it is built, so the tree has to be complete before the first step.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/controls/Button.h"
#include "ui/forms/Form.h"

namespace quillon {
namespace {

using namespace engine;
using engine::testing::EngineTest;

/// A view whose fields cover every kind the binder fills, and the ways a field stays unbound.
class BoundView : public Extends<BoundView, Form> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<BoundView, Form>("Tests.BoundView")
                                     .Field("ok", &BoundView::ok)
                                     .Field("okObject", &BoundView::okObject)
                                     .Field("okTransform", &BoundView::okTransform)
                                     .Field("okAsSelectable", &BoundView::okAsSelectable)
                                     .Field("hidden", &BoundView::hidden)
                                     .Field("insideHidden", &BoundView::insideHidden)
                                     .Field("late", &BoundView::late)
                                     .Field("count", &BoundView::count)
                                     .Build();
    // Runs once, on the first call and after `type` is complete, so the pairs are declared a
    // single time and before a caller can receive the type.
    static const bool declared = [] {
      // Each pair is a field name and a child name. An empty child name stands for the field's
      // own, and several fields may share one child.
      UIBindMgr::Declare(type, {{"ok", ""},
                                {"okObject", "ok"},
                                {"okTransform", "ok"},
                                {"okAsSelectable", "ok"},
                                {"hidden", "#hidden"},
                                {"insideHidden", "inner"},
                                {"late", "late"},
                                {"count", "ok"}});
      return true;
    }();
    (void)declared;
    return type;
  }
  Ref<Button> ok;
  // Bound to the same child as `ok`, to show that the field's type decides what is taken from it:
  // the object, its transform or a component.
  Ref<GameObject> okObject;
  Ref<Transform> okTransform;
  Ref<Selectable> okAsSelectable;
  Ref<Image> hidden;
  Ref<Text> insideHidden;
  // Starts out set, so the test can tell a field left alone from one that was cleared.
  Ref<Text> late = MakeRef<Text>();
  // Its child `ok` exists, so the error it causes comes from the field being an integer and not
  // from a failed lookup.
  int count = 0;
};

/// A view that declares nothing: it must not even index its children.
class PlainView : public Extends<PlainView, Form> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<PlainView, Form>("Tests.PlainView").Build();
    return type;
  }
};

class FormBinding : public EngineTest {
 protected:
  Ref<GameObject> Child(const std::string& name, const Ref<GameObject>& parent) {
    Ref<GameObject> child = GameObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
  }
  // Matches the exact text as well as the type, so a message about another field is not counted.
  size_t Logged(LogType type, const std::string& text) {
    size_t count = 0;
    for (const auto& entry : log->Entries()) count += entry.type == type && entry.text == text ? 1 : 0;
    return count;
  }
};

TEST_F(FormBinding, BindsByNameAtStartWithTheLastDuplicateAndExactTypes) {
  Ref<GameObject> root = GameObject::Create("view");
  Ref<GameObject> first = Child("ok", root);
  // The losing duplicate has a button too; picking the wrong child would therefore bind something,
  // and the pointer comparison would reveal it.
  first->AddComponent<Button>();
  Ref<GameObject> panel = Child("panel", root);
  Ref<GameObject> second = Child("ok", panel);  // met later in depth-first order: it wins
  Ref<Button> secondButton = second->AddComponent<Button>();
  Ref<GameObject> hidden = Child("#hidden", root);
  Ref<Image> hiddenImage = hidden->AddComponent<Image>();
  // A '#' name is indexed but what lies below it is not, so `inner` counts as missing although it
  // is there.
  Child("inner", hidden)->AddComponent<Text>();
  Child("", root);  // skipped with whatever it holds
  Ref<BoundView> view = root->AddComponent<BoundView>();
  EXPECT_FALSE(view->ok) << "binding waits for the start";

  loop->Step(0.016f);
  EXPECT_EQ(view->ok.Get(), secondButton.Get());
  EXPECT_EQ(view->okObject.Get(), second.Get());
  EXPECT_EQ(view->okTransform.Get(), second->GetTransform().Get());
  EXPECT_FALSE(view->okAsSelectable) << "a base type of the child's component does not match";
  EXPECT_EQ(view->hidden.Get(), hiddenImage.Get()) << "a '#' name is itself indexed";
  EXPECT_FALSE(view->insideHidden);
  EXPECT_TRUE(view->late) << "a missing child leaves the field as it was";
  EXPECT_EQ(Logged(LogType::Warning, "Failed find ui 'inner' for field 'insideHidden'"), 1u);
  EXPECT_EQ(Logged(LogType::Warning, "Failed find ui 'late' for field 'late'"), 1u);
  // The `okAsSelectable` mismatch leaves its field empty without an error, otherwise this would be
  // 2.
  EXPECT_EQ(log->Count(LogType::Error), 1u) << "only the integer field fails to bind";
  EXPECT_FALSE(view->transformDict->contains(""));
  EXPECT_FALSE(view->transformDict->contains("view")) << "the view's own root is not indexed";

  // A second bind reuses the first index: a child added since is not found.
  Ref<Text> lateText = Child("late", root)->AddComponent<Text>();
  // Called directly, since the start has already happened. The warning count going from 1 to 2
  // shows that the lookup ran again and still used the old index.
  view->BindUI();
  EXPECT_NE(view->late.Get(), lateText.Get());
  EXPECT_EQ(Logged(LogType::Warning, "Failed find ui 'late' for field 'late'"), 2u);
}

TEST_F(FormBinding, ADestroyedViewDropsItsIndexAndAViewWithoutDeclarationsBuildsNone) {
  Ref<GameObject> root = GameObject::Create("view");
  Child("ok", root)->AddComponent<Button>();
  Ref<BoundView> bound = root->AddComponent<BoundView>();
  Ref<PlainView> plain = root->AddComponent<PlainView>();
  loop->Step(0.016f);
  // Both views sit on the same object and start in the same step, so the difference comes from
  // their declarations.
  EXPECT_TRUE(bound->transformDict.has_value());
  EXPECT_FALSE(plain->transformDict.has_value());
  EXPECT_EQ(UIBindMgr::GetUIAttributes(PlainView::StaticType()), nullptr);

  const auto* attributes = UIBindMgr::GetUIAttributes(BoundView::StaticType());
  ASSERT_NE(attributes, nullptr);
  // Attributes keep the order of declaration, so index 0 is the `ok` pair.
  EXPECT_EQ((*attributes)[0].uiName, "ok") << "an empty child name is the field's own";
  EXPECT_EQ(UIBindMgr::FindAttribute(*BoundView::StaticType().FindField("hidden"))->uiName, "#hidden");

  // Taken before the destruction so that the field can still be read afterwards; `bound` stays in
  // scope and keeps the memory alive.
  const BoundView* destroyed = bound.Get();  // the reference keeps its memory, not its use
  EngineObject::Destroy(root);
  // Gives the loop a frame to carry out the destruction before the index is checked.
  loop->Step(0.016f);
  EXPECT_FALSE(destroyed->transformDict.has_value());
}

}  // namespace
}  // namespace quillon
