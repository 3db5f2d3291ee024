/*
 * Builds a small screen with a message box template by hand, opens boxes through
 * MessageBox::Create, taps them with injected mouse events and checks which action ran and whether
 * the box is gone. The fixture puts the template into the static launch bundle and the canvas root
 * into the runtime; without either a box cannot be created. A new box takes its texts and buttons
 * from its info when it starts, so the tests step the frame loop once between Create and looking
 * at it. The counters oks and cancels are shared by the actions of a test and show that an action
 * ran once and not twice.
 */
#include <gtest/gtest.h>

#include "runtime/root/GameRuntime.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/UiRaster.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/GraphicRaycaster.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/text/TextMesh.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "runtime/config/GameConfigSetup.h"
#include "ui/forms/MessageBox.h"

namespace quillon {
namespace {

using namespace engine;
using engine::testing::EngineTest;

/// A launch bundle holding only the box template, as a live inactive object.
class TemplateBundle final : public AssetBundleInfo {
 public:
  // May be null, in which case the bundle answers the template's name with nothing; the test of
  // the missing template relies on that.
  Ref<GameObject> prefab;
  Ref<Object> LoadAsset(const std::string& name, const TypeInfo*) override {
    return name == MessageBox::templateName ? Ref<Object>(prefab) : nullptr;
  }
};

// Screen pixels counted from the lower left corner, each inside its button. The box starts at (50,
// 60), so OK with its rectangle (20, 10, 120, 40) covers x 70 to 190 and y 70 to 110, and (100,
// 80) hits it. Moving a button in MakeTemplate means moving its point here.
constexpr Vector2 okAt{100, 80}, cancelAt{300, 80}, closeAt{330, 220};

/// A 400 × 300 screen with the canvas root, its "mbox/layer", an event system and a template whose box
/// spans (50, 60) to (350, 240): title and text at the top, OK left and cancel right at the bottom, the
/// close button in the top right corner.
class MessageBoxes : public EngineTest {
 protected:
  Ref<GameRuntime> runtime;
  // The bundle already exists when this body runs, because its member initialiser comes first.
  MessageBoxes() {
    Device::SetScreenSize(400, 300);
    Ref<GameObject> root = GameObject::Create("CanvasRoot");
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    layer = Stretched("layer", Stretched("mbox", root));
    GameObject::Create("events")->AddComponent<EventSystem>();
    runtime = GameObject::Create("Quillon")->AddComponent<GameRuntime>();
    runtime->canvasRoot = root->GetTransform();

    bundle->prefab = MakeTemplate();
    GameConfigSetup::launchBundle = bundle;
  }
  // launchBundle is static and would otherwise keep this test's template for whatever runs next in
  // the process.
  ~MessageBoxes() override {
    GameConfigSetup::launchBundle = nullptr;
    EngineObject::DestroyImmediate(runtime->GetGameObject());
  }

  // The child names are part of the contract: the tests look up paths such as "cancel/label".
  // Centred on a 400 × 300 layer, the 300 × 180 box begins at (200 - 150, 150 - 90) = (50, 60),
  // which the tap points build on.
  Ref<GameObject> MakeTemplate() {
    // Centred on its pivot, since a new box is placed at the layer's centre.
    Ref<GameObject> box = Placed("MessageBoxOKCancel", Rect(0, 0, 300, 180), nullptr);
    RectTransform::Of(box)->SetPivot({0.5f, 0.5f});
    box->SetActive(false);
    box->AddComponent<Image>()->setColor(Color(0.15f, 0.2f, 0.3f, 1));
    Label(Placed("title", Rect(20, 140, 260, 30), box), "Template title", 22);
    Label(Placed("content", Rect(20, 60, 260, 70), box), "Template text", 18);
    MakeButton("ok", Rect(20, 10, 120, 40), box, Color(0.2f, 0.6f, 0.3f, 1), "OK");
    MakeButton("cancel", Rect(160, 10, 120, 40), box, Color(0.6f, 0.25f, 0.2f, 1), "Cancel");
    box->GetTransform()->Find("cancel/label")->GetGameObject()->AddComponent<TextMesh>();
    MakeButton("closeButton", Rect(270, 150, 24, 24), box, Color(0.5f, 0.5f, 0.5f, 1), "x");
    return box;
  }
  // Anchors at the parent's opposite corners with a size delta of zero make the rectangle exactly
  // as large as the parent.
  static Ref<GameObject> Stretched(const std::string& name, const Ref<GameObject>& parent) {
    Ref<GameObject> object = GameObject::Create(name);
    object->GetTransform()->SetParent(parent->GetTransform(), false);
    Ref<RectTransform> rect = RectTransform::Of(object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return object;
  }
  // Anchors and pivot all sit at the lower left, so the position in "at" is the offset from the
  // parent's lower left corner. The parent may be null, as it is for the template box.
  static Ref<GameObject> Placed(const std::string& name, Rect at, const Ref<GameObject>& parent) {
    Ref<GameObject> object = GameObject::Create(name);
    if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
    Ref<RectTransform> rect = RectTransform::Of(object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(at.Size());
    rect->SetAnchoredPosition(at.Position());
    return object;
  }
  static void Label(const Ref<GameObject>& object, const std::string& text, int size) {
    Ref<Text> label = object->AddComponent<Text>();
    label->setFontSize(size);
    label->setText(text);
    label->setAlignment(TextAnchor::MiddleCenter);
  }
  static void MakeButton(const std::string& name, Rect at, const Ref<GameObject>& box, Color color,
                         const std::string& text) {
    Ref<GameObject> button = Placed(name, at, box);
    button->AddComponent<Image>()->setColor(color);
    button->AddComponent<Button>();
    Ref<GameObject> label = Stretched("label", button);
    Label(label, text, 18);
  }

  // Press and release go into separate frames. The click is handled in the second step, so on
  // return its action has run and a box it closed is already destroyed.
  void Tap(Vector2 at) {
    Input::Inject({.type = InputEvent::Type::MouseDown, .button = 0, .position = at});
    loop->Step(0.016f);
    Input::Inject({.type = InputEvent::Type::MouseUp, .button = 0, .position = at});
    loop->Step(0.016f);
  }
  static std::string TextOf(const Ref<MessageBox>& box, const std::string& path) {
    return box->GetTransform()->Find(path)->GetGameObject()->GetComponent<Text>()->text();
  }
  // Reads the button's own active flag, which does not depend on whether the box around it is
  // active.
  static bool CancelShown(const Ref<MessageBox>& box) {
    return box->GetTransform()->Find("cancel")->GetGameObject()->ActiveSelf();
  }

  Ref<GameObject> layer;
  Ref<TemplateBundle> bundle = MakeRef<TemplateBundle>();
  int oks = 0, cancels = 0;
  // Both delegates capture the fixture, so they must not be called after it is destroyed.
  Delegate<void()> countOk = Delegate<void()>::FromCallable([this] { ++oks; });
  Delegate<void()> countCancel = Delegate<void()>::FromCallable([this] { ++cancels; });
};

// The close button stands for cancel where a cancel button is shown and for OK otherwise. The
// third case is the telling one: type OK hides the cancel button and ignores the cancel action
// although one was given.
TEST_F(MessageBoxes, TheCloseButtonRunsTheOnlyWayOutOnceAndCloses) {
  struct Case {
    const char* name;
    MessageBoxType type;
    bool withCancel;
    bool cancelShown;
    int oks, cancels;  // after a tap on the close button
  };
  const Case cases[] = {
      {"auto without cancel is OK", MessageBoxType::AUTO, false, false, 1, 0},
      {"auto with cancel is OK/cancel", MessageBoxType::AUTO, true, true, 0, 1},
      {"OK never cancels", MessageBoxType::OK, true, false, 1, 0},
      {"OK/cancel", MessageBoxType::OK_CANCEL, true, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters belong to the fixture and would carry over from the previous case.
    oks = cancels = 0;
    MessageBoxInfo info{.type = c.type, .okAction = countOk};
    if (c.withCancel) info.cancelAction = countCancel;
    Ref<MessageBox> box = MessageBox::Create(info);
    loop->Step(0.016f);
    EXPECT_EQ(CancelShown(box), c.cancelShown);
    Tap(closeAt);
    EXPECT_EQ(oks, c.oks);
    EXPECT_EQ(cancels, c.cancels);
    // The test still holds its reference, which turns false once the object behind it is
    // destroyed.
    EXPECT_FALSE(box) << "the box is gone at the end of the clicked frame";
    Tap(closeAt);
    EXPECT_EQ(oks + cancels, 1) << "a closed box answers no more taps";
  }
}

// The OK action opens a second box while the first is still handling its click, so closing the
// first must not touch the new one.
TEST_F(MessageBoxes, OkAndCancelFillTheTemplateAndAnActionMayOpenTheNextBox) {
  Ref<MessageBox> next;
  MessageBoxInfo info{.type = MessageBoxType::OK_CANCEL, .content = "Retry the download?"};
  info.okText = "Retry";
  info.cancelText = "Later";
  info.okAction = Delegate<void()>::FromCallable([&] {
    ++oks;
    next = MessageBox::Create({.title = "Again", .cancelAction = countCancel});
  });
  Ref<MessageBox> box = MessageBox::Create(info);
  box->messageboxInfo.title = "Set after Create";  // read only when the box starts
  loop->Step(0.016f);
  EXPECT_EQ(TextOf(box, "title"), "Set after Create");
  EXPECT_EQ(TextOf(box, "content"), "Retry the download?");
  EXPECT_EQ(TextOf(box, "ok/label"), "Retry");
  EXPECT_EQ(TextOf(box, "cancel/label"), "Later");
  // A text-mesh label beside the drawn text follows it.
  EXPECT_EQ(box->GetTransform()->Find("cancel/label")->GetGameObject()->GetComponent<TextMesh>()->text,
            "Later");

  Tap(okAt);
  EXPECT_EQ(oks, 1);
  EXPECT_FALSE(box);
  ASSERT_TRUE(next);
  // No type was given for this box; having a cancel action is enough to make it OK_CANCEL.
  EXPECT_EQ(next->messageboxInfo.type, MessageBoxType::OK_CANCEL);
  EXPECT_EQ(TextOf(next, "content"), "Template text") << "an empty text keeps the template's";
  EXPECT_EQ(TextOf(next, "ok/label"), "OK");
  EXPECT_EQ(next->GetTransform()->Parent().Get(), layer->GetTransform().Get());

  Ref<MessageBox> above = MessageBox::Create({.content = "second"});
  // The last sibling is drawn on top and is hit first, so the newest box gets the taps.
  EXPECT_EQ(above->GetTransform()->GetSiblingIndex(), layer->GetTransform()->ChildCount() - 1);
  loop->Step(0.016f);
  Tap(cancelAt);  // the upper box is an OK box: its panel covers the cancel button below
  EXPECT_EQ(cancels, 0);
  EXPECT_TRUE(next);
  // This hits the upper box, which has no OK action and merely closes. That is why oks is still 1
  // at the end.
  Tap(okAt);
  EXPECT_FALSE(above);
  EXPECT_TRUE(next) << "boxes close independently";
  Tap(cancelAt);
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(next);
  EXPECT_EQ(oks, 1);
}

// The box closes only when its action returns normally. The exception does not escape from the
// frame step either, or the test would end at the first tap.
TEST_F(MessageBoxes, AFailingActionLeavesTheBoxOpen) {
  bool fail = true;
  Ref<MessageBox> box = MessageBox::Create({.okAction = Delegate<void()>::FromCallable([&] {
                                              // Counted before the throw, so the failed attempt
                                              // shows up as 1 and the successful one as 2.
                                              ++oks;
                                              if (fail) throw std::runtime_error("not yet");
                                            })});
  loop->Step(0.016f);
  Tap(okAt);
  EXPECT_EQ(oks, 1);
  EXPECT_TRUE(box);
  fail = false;
  Tap(okAt);
  EXPECT_EQ(oks, 2);
  EXPECT_FALSE(box);
}

TEST_F(MessageBoxes, AMissingLayerOrTemplateFailsWithoutABox) {
  bundle->prefab = nullptr;
  EXPECT_THROW(MessageBox::Create({.okAction = countOk}), NullReferenceError);
  // With the template back in place, the second exception can only come from the destroyed layer.
  bundle->prefab = MakeTemplate();
  EngineObject::DestroyImmediate(layer);
  EXPECT_THROW(MessageBox::Create({.okAction = countOk}), NullReferenceError);
  // Gives a half-made box the chance to start and run its action; the count of 0 shows there was
  // none.
  loop->Step(0.016f);
  EXPECT_EQ(oks, 0);
}

// Only the result of RasteriseUi is checked, so the look of the box has to be judged from the
// written picture.
TEST_F(MessageBoxes, PictureOfAnOkCancelBox) {
  if (Font::DefaultFontFiles().empty()) GTEST_SKIP() << "no system font";
  MessageBox::Create({.title = "Update", .content = "A new version is ready.", .cancelAction = countCancel});
  loop->Step(0.016f);
  auto& list = CanvasUpdateRegistry::Instance()->DrawList();
  EXPECT_TRUE(testing::RasteriseUi(list, 400, 300, testing::PictureFolder() + "/message-box.png"));
}

}  // namespace
}  // namespace quillon
