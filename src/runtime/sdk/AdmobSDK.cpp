/*
 * Keeps a rewarded ad ready and replaces it after use. The constructor starts the ads service,
 * whose answer leads through OnReady to LoadRewardedAd; OnLoaded then stores the ad and Attach
 * connects its reports to the script callbacks. Closing the ad or failing to open it begins
 * another load, which repeats the cycle. Service callbacks reach this object only through weak
 * handles and check finished_, so FiniSDK ends the cycle for good.
 */
#include "runtime/sdk/AdmobSDK.h"

#include "core/events/EventDispatcher.h"
#include "platform/engine/log/Debug.h"
#include "platform/lua/LuaRef.h"
#include "platform/services/RewardedAd.h"
#include "runtime/sdk/ScriptCallback.h"

namespace quillon {

namespace {

using services::AdError;
using services::AdReward;
using services::AdValue;
using services::RewardedAd;

}  // namespace

const TypeInfo& AdmobSDK::StaticType() {
  using Self = AdmobSDK;
  static const TypeInfo type = ClassBuilder<Self, Object>("Quillon.AdmobSDK")
                                   .Field("m_bHasInited", &Self::m_bHasInited)
                                   .Field("onAdPaidCallback", &Self::onAdPaidCallback)
                                   .Field("onAdOpenedCallback", &Self::onAdOpenedCallback)
                                   .Field("onAdClosedCallback", &Self::onAdClosedCallback)
                                   .Field("onAdOpenFailedCallback", &Self::onAdOpenFailedCallback)
                                   .Build();
  return type;
}

AdmobSDK::AdmobSDK() : self_(std::make_shared<AdmobSDK*>(this)) {
  // No reference to this object may be made before its constructor returns, so the service's answer
  // finds it through a token that the destructor clears.
  services::MobileAds::Initialize(Delegate<void()>::FromCallable([token = std::weak_ptr(self_)] {
    // The token fails to lock once the object is gone. The reference made here keeps the object
    // alive until OnReady returns.
    if (std::shared_ptr<AdmobSDK*> self = token.lock(); self && *self) RefTo(*self)->OnReady();
  }));
}

// A callback that has already locked the token then reads null instead of a dangling pointer.
AdmobSDK::~AdmobSDK() { *self_ = nullptr; }

void AdmobSDK::OnReady() {
  // If the service becomes ready after FiniSDK, no ad is requested and m_bHasInited stays false.
  if (finished_) return;
  m_bHasInited = true;
  LoadRewardedAd(std::nullopt);
}

void AdmobSDK::DestroyAd() {
  if (!rewardedAd) return;
  rewardedAd->Destroy();
  rewardedAd = nullptr;
}

void AdmobSDK::LoadRewardedAd(const NullableString& adUnitId) {
  // The old ad goes first, so rewardedAd is null from here until a load succeeds.
  DestroyAd();
  const std::string unit = adUnitId.value_or(defaultAdUnitId);
  engine::Debug::Log("Loading the rewarded ad. adUnitId = " + unit);
  // The request holds the SDK weakly, so a pending load does not keep it alive.
  WeakRef<AdmobSDK> weak(RefTo(this));
  RewardedAd::Load(unit, RewardedAd::LoadDone::FromCallable(
                             [weak](const Ref<RewardedAd>& ad, const std::optional<AdError>& error) {
                               Ref<AdmobSDK> sdk = weak.Lock();
                               const bool wanted = sdk && !sdk->finished_;
                               if (!wanted) {
                                 // With no SDK left to take it, the ad that just arrived is
                                 // destroyed here.
                                 if (ad) ad->Destroy();
                                 return;
                               }
                               sdk->OnLoaded(ad, error ? std::optional(error->message) : std::nullopt);
                             }));
}

void AdmobSDK::OnLoaded(const Ref<RewardedAd>& ad, const std::optional<std::string>& error) {
  // A failed load is not retried here. The next ShowRewardedAd that finds no ad to show asks
  // again.
  if (!ad || error) {
    engine::Debug::LogError("Rewarded ad failed to load an ad with error : " + error.value_or("no ad"));
    return;
  }
  engine::Debug::Log("Rewarded ad loaded with response : " + ad->ResponseInfo());
  // A load started later may have answered first; the ad kept is the last one loaded.
  DestroyAd();
  rewardedAd = ad;
  Attach(ad);
}

void AdmobSDK::Attach(const Ref<RewardedAd>& ad) {
  WeakRef<AdmobSDK> weak(RefTo(this));
  // The ad is owned by this object and holds these handlers, so a strong reference in them would
  // form a cycle. Each report calls live() anew and is dropped once the SDK is gone or finished.
  auto live = [weak]() -> Ref<AdmobSDK> {
    Ref<AdmobSDK> sdk = weak.Lock();
    return sdk && !sdk->finished_ ? sdk : nullptr;
  };
  ad->OnAdPaid += Delegate<void(const AdValue&)>::FromCallable([live](const AdValue&) {
    if (Ref<AdmobSDK> sdk = live()) {
      engine::Debug::Log("Rewarded Ad OnAdPaid");
      CallScriptCallback(sdk->onAdPaidCallback, "AdmobSDK OnAdPaid");
    }
  });
  ad->OnAdFullScreenContentClosed += Delegate<void()>::FromCallable([live] {
    if (Ref<AdmobSDK> sdk = live()) {
      engine::Debug::Log("Rewarded Ad full screen content closed.");
      // The next load is requested before the script runs, so the request is out whatever the
      // callback does. The script therefore should not expect the closed ad in rewardedAd.
      sdk->LoadRewardedAd(std::nullopt);
      CallScriptCallback(sdk->onAdClosedCallback, "AdmobSDK OnAdClosed");
    }
  });
  ad->OnAdFullScreenContentFailed += Delegate<void(const AdError&)>::FromCallable([live](
                                                                                      const AdError& error) {
    if (Ref<AdmobSDK> sdk = live()) {
      engine::Debug::LogError("Rewarded ad failed to open full screen content with error : " + error.message);
      // An ad that could not open is replaced just like one that was closed.
      sdk->LoadRewardedAd(std::nullopt);
      CallScriptCallback(sdk->onAdOpenFailedCallback, "AdmobSDK OnAdOpenFailed");
    }
  });
}

void AdmobSDK::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->CanShowAd()) {
    rewardedAd->Show(Delegate<void(const AdReward&)>::FromCallable([](const AdReward& reward) {
      engine::Debug::Log(
          Format("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", reward.type, reward.amount));
    }));
    return;
  }
  // The new load serves a later call; this one still reports failure, even if an ad arrives soon
  // after.
  LoadRewardedAd(std::nullopt);
  EventDispatcher::Emit(std::string("admobShowFailed"));
  engine::Debug::Log("ShowRewardedAd failed");
}

void AdmobSDK::FiniSDK() {
  // Set before the ad is destroyed, so reports caused by the destruction are dropped as well.
  finished_ = true;
  onAdPaidCallback = nullptr;
  onAdOpenedCallback = nullptr;
  onAdClosedCallback = nullptr;
  onAdOpenFailedCallback = nullptr;
  DestroyAd();
}

}  // namespace quillon
