#include "app/Launch.h"

#include <filesystem>

#include "app/GameEntryHelper.h"
#include "content/bundles/AssetBundleManager.h"
#include "core/config/GameAppInfo.h"
#include "platform/engine/assets/Template.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/scene/Instantiate.h"
#include "runtime/config/DataConfigure.h"
#include "runtime/config/GameConfigLoader.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/root/GameRuntime.h"

namespace quillon {

namespace {

constexpr std::string_view kLaunchAsset = "Launch.prefab";
constexpr std::string_view kDefaultBackground = "bj.jpg";
constexpr float kLogoSeconds = 2;
/// The local setting that lets the player skip the game-start video.
constexpr const char* kCanSkipEndVideoKey = "canSkipLaunchEndVideo";

}  // namespace

const TypeInfo& Launch::StaticType() {
  static const TypeInfo type = ClassBuilder<Launch, engine::Behaviour>("Quillon.Launch")
                                   .Field("launchAnimation", &Launch::launchAnimation)
                                   .Field("videoBG", &Launch::videoBG)
                                   .Field("animatorGo", &Launch::animatorGo)
                                   .Field("m_vesperLogoImg", &Launch::m_vesperLogoImg)
                                   .Field("m_playVideo", &Launch::m_playVideo)
                                   .Field("m_skipVideo", &Launch::m_skipVideo)
                                   .Field("launchVideoName", &Launch::launchVideoName)
                                   .Field("launchEndVideoName", &Launch::launchEndVideoName)
                                   .Method("LaterHideVideoUI", &Launch::LaterHideVideoUI)
                                   .Build();
  return type;
}

Ref<Launch> Launch::Create(const Ref<engine::Transform>& parent) {
  Ref<engine::Transform> under = parent;
  Ref<GameRuntime> runtime = GameRuntime::instance();
  if (!under && runtime && runtime->canvasRoot) under = runtime->canvasRoot->Find("top");
  Ref<AssetBundleInfo> bundle = GameConfigSetup::GetLaunchBundle();
  Ref<engine::Template> asset =
      bundle ? bundle->LoadAsset<engine::Template>(std::string(kLaunchAsset)) : nullptr;
  if (!asset) return nullptr;
  Ref<engine::GameObject> view = engine::Instantiate(asset, under, false);
  view->GetTransform()->SetLocalScale({1, 1, 1});
  view->GetTransform()->SetLocalPosition({0, 0, 0});
  view->SetActive(true);
  if (runtime) runtime->launchView = view;
  return view->GetComponent<Launch>();
}

void Launch::Awake() {
  engine::Debug::Log("Launch.Awake");
  ListenForAnimationEnd();
  if (Ref<engine::Transform> background = GetTransform()->Find("TransitBG"))
    TransitBG = background->GetComponent<engine::Image>();
  engine::Debug::Log("Launch.Init");
  const Ref<GameConfigLoader>& config = GameConfigSetup::configLoader;
  if (config && config->CanShowLaunchVideo(GameAppInfo::sdkName)) {
    ShowVideo();
  } else {
    onFinishVideo(true);
  }
  LoadBackground();
}

void Launch::ListenForAnimationEnd() {
  if (!launchAnimation) return;
  Ref<tween::TweenListeners> listeners = launchAnimation->Listeners(tween::TweenCallback::Complete);
  if (!listeners) {
    listeners = MakeRef<tween::TweenListeners>();
    launchAnimation->SetListeners(tween::TweenCallback::Complete, listeners);
    launchAnimation->SetCallbackFlag(tween::TweenCallback::Complete);
    if (Ref<tween::Tween> tween = launchAnimation->LiveTween())
      tween::TweenComponent::Wire(*tween, tween::TweenCallback::Complete, listeners);
  }
  listeners->Add(Delegate<void()>::Bind<&Launch::OnTweenAnimFinish>(this));
}

void Launch::LoadBackground() {
  Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
  const std::string configured = GameConfigSetup::configLoader ? GameConfigSetup::configLoader->launchBG : "";
  Ref<AssetBundleInfo> bundle = manager ? manager->Load(configured, true) : nullptr;
  if (!bundle) return;
  bgBundle = bundle;
  bgBundle->Retain();
  // The picture is "bj.jpg" in the configured bundle; a bundle without one is asked for the configured
  // picture's own name. Without either the view keeps its own picture.
  const std::string fileName = std::filesystem::path(configured).filename().string();
  for (const std::string& name : {std::string(kDefaultBackground), fileName}) {
    if (Ref<engine::Sprite> sprite = bundle->LoadAsset<engine::Sprite>(name)) {
      backgroundAsset = name;
      if (TransitBG) TransitBG->setSprite(sprite);
      return;
    }
  }
}

void Launch::ShowVideo() {
  if (!m_playVideo) return onFinishVideo(true);
  engine::Debug::Log("***start play launch video");
  SetShowVideoUIState(true);
  m_playVideo->ShowVideo(launchVideoName, PlayVideo::OnPlayVideoFinish::Bind<&Launch::onFinishVideo>(this));
}

void Launch::onFinishVideo(bool bSucceed) {
  if (bSucceed) return SetShowVideoUIState(false);
  if (m_vesperLogoImg) m_vesperLogoImg->SetActive(true);
  Invoke("LaterHideVideoUI", kLogoSeconds);
}

void Launch::SetShowVideoUIState(bool bShowVideo) {
  if (videoBG) videoBG->SetActive(bShowVideo);
  for (const Ref<engine::GameObject>& element : animatorGo) {
    if (element) element->SetActive(!bShowVideo);
  }
  if (!bShowVideo && !launchAnimation) OnTweenAnimFinish();
}

void Launch::OnTweenAnimFinish() {
  const Ref<GameConfigLoader>& config = GameConfigSetup::configLoader;
  if (!m_playVideo || !config || !config->CanShowLaunchEndVideo(GameAppInfo::sdkName)) {
    return StartValidateFiles(false);
  }
  engine::Debug::Log("***start play gamestart video");
  if (m_skipVideo) {
    m_skipVideo->skipCallBack = Delegate<void()>::Bind<&Launch::SkipVideo>(this);
    const Ref<DataConfigure>& settings = GameConfigSetup::engineConfig;
    m_skipVideo->CanSkip(settings && settings->GetInt(kCanSkipEndVideoKey, 0) != 0);
  }
  if (videoBG) videoBG->SetActive(true);
  m_playVideo->ShowVideo(launchEndVideoName,
                         PlayVideo::OnPlayVideoFinish::Bind<&Launch::StartValidateFiles>(this));
}

void Launch::SkipVideo() {
  if (m_playVideo) m_playVideo->StopVideo();
}

void Launch::StartValidateFiles(bool) {
  engine::Debug::Log("Launch.StartValidateFiles");
  // From the next launch on the player may skip the game-start video.
  if (const Ref<DataConfigure>& settings = GameConfigSetup::engineConfig)
    settings->SetInt(kCanSkipEndVideoKey, 1);
  if (videoBG) videoBG->SetActive(false);
  GameEntryHelper::CheckHotUpdate();
}

void Launch::OnDestroy() {
  if (!bgBundle) return;
  bgBundle->Release();
  if (bgBundle->refCount <= 0) bgBundle->UnloadBundle(true);
  bgBundle = nullptr;
}

}  // namespace quillon
