/*
 * Drives the update window from events: it subscribes on start, asks HotUpdater for a run once the
 * package check is done, and turns the status and progress events that follow into text and a
 * moving bar. Create keeps a single window in GameRuntime, which later calls find again and a
 * reboot clears. PackageUpdater supplies the gate: its checkFinished flag must be set before
 * StartCheck does more than log, and its finish event makes the window try again.
 */
#include "update/UpdaterView.h"

#include <cmath>

#include "base/Text.h"
#include "content/bundles/AssetBundleInfo.h"
#include "core/config/GameVersion.h"
#include "core/events/EventBase.h"
#include "platform/engine/assets/Template.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweener.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/root/GameRuntime.h"
#include "runtime/root/GameStartMonitor.h"
#include "runtime/text/Language.h"
#include "update/HotUpdater.h"
#include "update/UpdateTexts.h"

namespace quillon {

using engine::Debug::Log;
using engine::Debug::LogWarning;

const TypeInfo& UpdaterView::StaticType() {
  static const TypeInfo type = ClassBuilder<UpdaterView, Form>("Quillon.UpdaterView")
                                   .Field("progressHintText", &UpdaterView::progressHintText)
                                   .Field("labVersionText", &UpdaterView::labVersionText)
                                   .Field("progressBar", &UpdaterView::progressBar)
                                   .Field("repairBtn", &UpdaterView::repairBtn)
                                   .Field("forceEnterBtn", &UpdaterView::forceEnterBtn)
                                   .Field("isStarted", &UpdaterView::isStarted)
                                   .Build();
  // The bindings are declared once, through a second static that is initialised after type because
  // Declare takes the finished descriptor.
  static const bool declared = [] {
    UIBindMgr::Declare(type, {{"progressHintText", ""},
                              {"labVersionText", ""},
                              {"progressBar", ""},
                              {"repairBtn", ""},
                              {"forceEnterBtn", ""}});
    return true;
  }();
  (void)declared;
  return type;
}

Ref<UpdaterView> UpdaterView::Create(Ref<engine::Transform> parent) {
  Ref<GameRuntime> runtime = GameRuntime::instance();
  // A window that is still alive is returned as it is, and parent is then ignored.
  if (Ref<UpdaterView> live = runtime->updaterView.As<UpdaterView>()) return live;
  if (!parent && runtime->canvasRoot) parent = runtime->canvasRoot->Find("top3/layer");
  Ref<AssetBundleInfo> bundle = GameConfigSetup::GetLaunchBundle();
  Ref<Object> asset = bundle ? bundle->LoadAsset(templateName, nullptr) : nullptr;
  Ref<engine::GameObject> object;
  // A missing bundle, a missing asset and an asset that is not a Template all leave object null,
  // so the single check below covers all three.
  if (auto saved = asset.As<engine::Template>()) object = engine::Instantiate(saved, parent);
  if (!object) throw NullReferenceError(std::string("UpdaterView: the launch bundle has no ") + templateName);
  object->GetTransform()->SetLocalScale({1, 1, 1});
  object->GetTransform()->SetLocalPosition({0, 0, 0});
  // Deactivated before the component is added, so the caller gets a hidden window and decides with
  // Show when it appears.
  object->SetActive(false);
  Ref<UpdaterView> view = object->AddComponent<UpdaterView>();
  runtime->updaterView = view;
  return view;
}

// Puts the window in its neutral state before subscribing, so an event that arrives early is not
// overwritten by the initial texts. The check is then tried once directly, because the package
// check may have finished before this window was listening.
void UpdaterView::Start() {
  Log("[updater]UpdaterView.Start");
  Form::Start();
  SetStatus(Language::LaunchGetText("M_ACTION_MODEL_LOADING"));
  SetVersion(UpdateTexts::Format("ui.version", {GameVersion::localVersionInfo.ToText()}));
  SetProgress(-1);
  if (repairBtn) repairBtn->GetGameObject()->SetActive(false);
  if (forceEnterBtn) forceEnterBtn->GetGameObject()->SetActive(false);
  listenerList_.emplace();
  listenerList_->AddAny<EventUpgradeCheckFinish>(Delegate<void()>::Bind(this, &UpdaterView::StartCheck))
      .Add<EventUpgradeProgress>(
          Delegate<void(const Ref<EventUpgradeProgress>&)>::Bind(this, &UpdaterView::OnUpgradeProgress))
      .AddAny<AuditDownloadedEvent>(Delegate<void()>::Bind(this, &UpdaterView::StartCheck))
      .Add<EventHotUpdateStatus>(
          Delegate<void(const Ref<EventHotUpdateStatus>&)>::Bind(this, &UpdaterView::OnStatus))
      .AddAny<EventHotUpdateFinish>(Delegate<void()>::Bind(this, &UpdaterView::OnUpdateFinish))
      .AddAny<EventReboot>(Delegate<void()>::Bind(this, &UpdaterView::OnReboot))
      .Subscribe();
  // From here on Show starts the check itself. On the first Show the flag is still false and the
  // call below does it instead, which keeps the two from both starting a run.
  isStarted = true;
  StartCheck();
}

void UpdaterView::OnDestroy() {
  Log("[updater]UpdaterView.OnDestroy");
  // The list exists only after Start, so a window destroyed before it ever started has nothing to
  // unsubscribe.
  if (listenerList_) listenerList_->Unsubscribe(true);
  listenerList_.reset();
  Form::OnDestroy();
}

// Reached from Start, from Show and from two events. While the package check is still running it
// only logs; nothing is queued, and the retry comes from EventUpgradeCheckFinish.
void UpdaterView::StartCheck() {
  if (PackageUpdater::instance()->checkFinished) {
    LogWarning("[updater]New updater is enabled.");
    HotUpdater::instance()->StartUpdate(false);
  } else {
    LogWarning("[updater]CheckForContinue failed, wait...");
  }
}

void UpdaterView::Show() {
  GetGameObject()->SetActive(true);
  if (isStarted) StartCheck();
}

void UpdaterView::Hide() { GetGameObject()->SetActive(false); }

// Null text leaves the current line standing, while an empty string clears it; OnUpdateFinish
// relies on the latter.
void UpdaterView::SetStatus(const NullableString& text) {
  if (progressHintText && text) progressHintText->setText(*text);
}

void UpdaterView::SetVersion(const std::string& text) {
  if (labVersionText) labVersionText->setText(text);
}

void UpdaterView::SetProgress(float progress) {
  if (!progressBar) return;
  // The previous tween has to go first, even when hiding, or it would go on writing its own values
  // to the slider.
  tween::TweenManager::Instance().Kill(progressBar);
  if (progress < 0) {
    progressBar->GetGameObject()->SetActive(false);
    // Resetting the value makes the next display grow from 0 instead of from where the last run
    // stopped.
    progressBar->setValue(0);
    return;
  }
  progressBar->GetGameObject()->SetActive(true);
  // An input of 1.3 ends at a full bar. Negative values have already returned above.
  const float target = std::clamp(progress, 0.0f, 1.0f);
  // The callbacks hold their own reference to the slider and not the window, so they do not depend
  // on the progressBar member.
  Ref<engine::Slider> bar = progressBar;
  auto tweener = MakeRef<tween::Tweener<float>>(
      tween::Tweener<float>::Getter::FromCallable([bar] { return bar->value(); }),
      tween::Tweener<float>::Setter::FromCallable([bar](float value) { bar->setValue(value); }), target,
      0.2f);
  // The target set here is the same slider that is passed to Kill, which ties this tween to the
  // next SetProgress call.
  tweener->SetEase(tween::Ease::Linear).SetTarget(bar);
  tween::TweenManager::Instance().Add(tweener);
}

void UpdaterView::OnStatus(const Ref<EventHotUpdateStatus>& status) {
  SetProgress(status->progress);
  SetStatus(status->text);
}

void UpdaterView::OnUpdateFinish() {
  // Once the client has booted, the window has no further use. Otherwise it stays up with the bar
  // hidden and the status line blank, ready for another run.
  if (HotUpdater::instance()->isBooted) return Hide();
  SetProgress(-1);
  SetStatus(std::string());
}

namespace {

/// "#.###": at most three decimals, no digit before the point below 1, empty for 0.
std::string ShortNumber(double value) {
  // The steps must run in this order. 12.500 becomes 12.5, 10.000 becomes 10 because the loop
  // stops at the point, and 0.250 becomes .25. For 0.000 the zeros go first, then the point, then
  // the last 0, which leaves nothing.
  std::string text = Format("{0:F3}", value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text.starts_with("0")) text.erase(0, 1);
  return text;
}

}  // namespace

void UpdaterView::OnUpgradeProgress(const Ref<EventUpgradeProgress>& progress) {
  const double done = static_cast<double>(progress->downloadedBytes) / MB;
  const double total = static_cast<double>(progress->totalBytes) / MB;
  // An unknown total of 0 shows an empty bar and avoids the division; a negative value would hide
  // it. With 1572864 of 6291456 bytes, done is 1.5, total is 6 and the bar moves to 0.25.
  SetProgress(total > 0 ? static_cast<float>(done / total) : 0.0f);
  SetStatus(UpdateTexts::Format("host.upgrade_progress", {ShortNumber(done), ShortNumber(total)}));
}

void UpdaterView::OnReboot() {
  Ref<GameRuntime> runtime = GameRuntime::instance();
  // Cleared before the object is destroyed so that Create does not hand out a dying window, and
  // only if the runtime still refers to this one, so a successor is not forgotten.
  if (runtime && runtime->updaterView.Get() == this) runtime->updaterView = nullptr;
  engine::EngineObject::Destroy(GetGameObject());
}

void UpdaterView::OnFinished() {
  Hide();
  // The route is a replaceable hook and may be unset, in which case the window just closes.
  if (HotUpdater::createLuaClientRoute) HotUpdater::createLuaClientRoute();
}

const TypeInfo& PackageUpdater::StaticType() {
  static const TypeInfo type = ClassBuilder<PackageUpdater, Object>("Quillon.PackageUpdater")
                                   .Field("checkFinished", &PackageUpdater::checkFinished)
                                   .Field("needUpgrade", &PackageUpdater::needUpgrade)
                                   .Field("autoUpgrade", &PackageUpdater::autoUpgrade)
                                   .Build();
  return type;
}

Ref<PackageUpdater> PackageUpdater::instance() {
  static Ref<PackageUpdater> updater = MakeRef<PackageUpdater>();
  return updater;
}

// The flags are set before the event goes out, because UpdaterView answers it by reading
// checkFinished. Without a runtime or dispatcher no event is sent, but the flag stays set and the
// next StartCheck passes.
void PackageUpdater::StartCheck() {
  Log("[PackageUpdater]StartCheck...");
  DotDataManager::GuideFlow(GuideFlow::gmt_app_upgrade_check);
  checkFinished = true;
  needUpgrade = false;
  if (Ref<GameRuntime> runtime = GameRuntime::instance(); runtime && runtime->dispatcher)
    runtime->dispatcher->Emit<EventUpgradeCheckFinish>();
}

}  // namespace quillon
