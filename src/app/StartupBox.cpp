/*
 * Keeps at most one start-up prompt in a static slot, with the view made for it from the launch
 * bundle's template. Showing a prompt replaces the open one, and confirming empties the slot
 * before running the action. The prompt counts as open even when no view could be made.
 */
#include "app/StartupBox.h"

#include <optional>

#include "platform/engine/assets/Template.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/scene/Instantiate.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/root/GameRuntime.h"

namespace quillon::StartupBox {

namespace {

constexpr std::string_view kTemplate = "MessageBoxOKCancel.prefab";

struct OpenBox {
  StartupPrompt prompt;
  // Null when the layer or the template was not found.
  Ref<engine::GameObject> view;
};

std::optional<OpenBox>& Open() {
  static std::optional<OpenBox> open;
  return open;
}

Ref<engine::GameObject> ShowTemplate() {
  Ref<GameRuntime> runtime = GameRuntime::instance();
  Ref<engine::Transform> layer =
      runtime && runtime->canvasRoot ? runtime->canvasRoot->Find("mbox/layer") : nullptr;
  Ref<AssetBundleInfo> bundle = GameConfigSetup::GetLaunchBundle();
  Ref<engine::Template> box = bundle ? bundle->LoadAsset<engine::Template>(std::string(kTemplate)) : nullptr;
  if (!layer || !box) return nullptr;
  Ref<engine::GameObject> view = engine::Instantiate(box, layer, false);
  view->GetTransform()->SetLocalScale({1, 1, 1});
  view->GetTransform()->SetLocalPosition({0, 0, 0});
  view->SetActive(true);
  return view;
}

}  // namespace

void Show(StartupPrompt prompt) {
  engine::Debug::Log("MessageBox: " + prompt.content);
  // The replaced prompt's action never runs; only its view is destroyed.
  if (Open() && Open()->view) engine::EngineObject::Destroy(Open()->view);
  Open() = OpenBox{std::move(prompt), ShowTemplate()};
}

bool IsOpen() { return Open().has_value(); }

const std::string& OpenContent() {
  static const std::string none;
  return Open() ? Open()->prompt.content : none;
}

void Confirm() {
  if (!Open()) return;
  // Moved out and reset first, so an okAction that calls Show keeps its new prompt.
  OpenBox box = std::move(*Open());
  Open().reset();
  if (box.view) engine::EngineObject::Destroy(box.view);
  if (box.prompt.okAction) box.prompt.okAction();
}

}  // namespace quillon::StartupBox
