/*
 * Create puts a copy of the template under the box layer, adds the component and hands it the
 * info; Start later binds the widgets by name through Form and lets Init fill and wire them. From
 * then on a click handler runs the matching action and destroys the box. The stages share
 * messageboxInfo: Init carries its texts and type into the widgets once, while the click handlers
 * look up its actions at the click.
 */
#include "ui/forms/MessageBox.h"

#include "base/Error.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/scene/Instantiate.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/root/GameRuntime.h"
#include "ui/widgets/WidgetExtension.h"

namespace quillon {

using engine::GameObject;
using engine::Transform;

const TypeInfo& MessageBox::StaticType() {
  static const TypeInfo type = [] {
    TypeInfo info = ClassBuilder<MessageBox, Form>("Quillon.MessageBox")
                        .Field("title", &MessageBox::title)
                        .Field("content", &MessageBox::content)
                        .Field("btnOK", &MessageBox::btnOK)
                        .Field("btnCancel", &MessageBox::btnCancel)
                        .Field("btnFastClose", &MessageBox::btnFastClose)
                        .Build();
    return info;
  }();
  // Runs once, on the first StaticType call, and has to follow type, whose address is the key of
  // the declaration. An empty name means the field's own: title looks for a child "title", btnOK
  // for one named "ok".
  static const bool declared = [] {
    UIBindMgr::Declare(type, {{"title", ""},
                              {"content", ""},
                              {"btnOK", "ok"},
                              {"btnCancel", "cancel"},
                              {"btnFastClose", "closeButton"}});
    return true;
  }();
  (void)declared;
  return type;
}

Ref<MessageBox> MessageBox::Create(MessageBoxInfo info) {
  engine::Debug::Log("MessageBox: " + info.content);
  Ref<GameObject> object = MakeFromTemplate(Layer());
  object->GetTransform()->SetLocalScale({1, 1, 1});
  object->GetTransform()->SetLocalPosition({0, 0, 0});
  object->SetActive(true);
  Ref<MessageBox> box = object->AddComponent<MessageBox>();
  // AUTO becomes OK_CANCEL when a cancel action is given, otherwise OK. The test has to come
  // before info is moved into the box below.
  if (info.type == MessageBoxType::AUTO) {
    info.type = info.cancelAction ? MessageBoxType::OK_CANCEL : MessageBoxType::OK;
  }
  box->messageboxInfo = std::move(info);
  return box;
}

Ref<Transform> MessageBox::Layer() {
  // Boxes go under "mbox/layer" of the canvas that start-up builds and the root runtime object holds.
  Ref<GameRuntime> runtime = GameRuntime::instance();
  Ref<Transform> root = runtime ? runtime->canvasRoot : nullptr;
  if (!root) throw NullReferenceError("MessageBox: the canvas root is missing");
  Ref<Transform> layer = root->Find("mbox/layer");
  if (!layer) throw NullReferenceError("MessageBox: the canvas has no 'mbox/layer'");
  return layer;
}

Ref<GameObject> MessageBox::MakeFromTemplate(const Ref<Transform>& layer) {
  Ref<AssetBundleInfo> bundle = GameConfigSetup::GetLaunchBundle();
  Ref<Object> asset = bundle ? bundle->LoadAsset(templateName, nullptr) : nullptr;
  // The asset may be a saved template or a live object, so both casts are tried. A missing bundle
  // leaves asset null, fails both and ends in the throw.
  if (auto saved = asset.As<engine::Template>()) return engine::Instantiate(saved, layer);
  if (auto live = asset.As<GameObject>()) return engine::Instantiate(live, layer);
  throw NullReferenceError(std::string("MessageBox: the launch bundle has no ") + templateName);
}

void MessageBox::Start() {
  // Binding has to come first: Init skips a widget whose field is null, so in the other order no
  // text would be set and no button wired.
  Form::Start();
  Init();
}

void MessageBox::Init() {
  const MessageBoxInfo& info = messageboxInfo;
  if (title && !info.title.empty()) title->setText(info.title);
  if (content && !info.content.empty()) content->setText(info.content);
  if (btnOK) btnOK->onClick.AddListener(Delegate<void()>::Bind(this, &MessageBox::OnOKBtnClick));
  if (btnCancel) {
    btnCancel->onClick.AddListener(Delegate<void()>::Bind(this, &MessageBox::OnCancelBtnClick));
    // An AUTO passed in through SetData is not resolved here: it hides the cancel button, and the
    // close button below then takes the cancel path.
    btnCancel->GetGameObject()->SetActive(info.type == MessageBoxType::OK_CANCEL);
  }
  if (btnFastClose) {
    // The close button stands for the only way out a box has: OK on an OK box, cancel otherwise.
    auto close = info.type == MessageBoxType::OK ? &MessageBox::OnOKBtnClick : &MessageBox::OnCancelBtnClick;
    btnFastClose->onClick.AddListener(Delegate<void()>::Bind(this, close));
  }
  if (!info.okText.empty()) SetButtonLabel(btnOK, info.okText);
  if (!info.cancelText.empty()) SetButtonLabel(btnCancel, info.cancelText);
}

void MessageBox::OnOKBtnClick() {
  // An empty action is skipped, and the box still closes.
  if (messageboxInfo.okAction) messageboxInfo.okAction();
  DestroySelf();
}

void MessageBox::OnCancelBtnClick() {
  if (messageboxInfo.cancelAction) messageboxInfo.cancelAction();
  DestroySelf();
}

// Takes the whole object with its child widgets, not just this component.
void MessageBox::DestroySelf() { engine::EngineObject::Destroy(GetGameObject()); }

void MessageBox::SetButtonLabel(const Ref<engine::Button>& button, const std::string& label) {
  if (!button) return;
  // Canvases draw the text widget; a text-mesh label that the template may carry is kept in step.
  if (Ref<engine::Text> text = button->GetComponentInChildren<engine::Text>(true)) text->setText(label);
  WidgetExtension::SetMeshText(button, label);
}

namespace MessageBoxTool {
void Show(const std::string&, const std::string&, int, const std::function<void(int)>&) {}
}  // namespace MessageBoxTool

}  // namespace quillon
