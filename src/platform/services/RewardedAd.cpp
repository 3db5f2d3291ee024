/*
 * Plays a rewarded ad's life from the prepared ads answers and counts the loads, shows and
 * destructions. Load and Show settle their outcome during the call and post what follows from it.
 * Show sends its events through Report, which holds a reference to the ad until the event has run.
 */
#include "platform/services/RewardedAd.h"

#include "platform/engine/threading/MainThread.h"
#include "platform/services/ServiceAnswers.h"

namespace quillon::services {

void MobileAds::Initialize(Delegate<void()> onReady) {
  engine::MainThread::Check("MobileAds::Initialize");
  if (!Answers().ads.ready) return;
  engine::MainThread::Post([onReady = std::move(onReady)] {
    if (onReady) onReady();
  });
}

const TypeInfo& RewardedAd::StaticType() {
  static const TypeInfo type = ClassBuilder<RewardedAd, Object>("Services.RewardedAd").Build();
  return type;
}

void RewardedAd::Load(std::string adUnitId, LoadDone done) {
  engine::MainThread::Check("RewardedAd::Load");
  ServiceRequests& requests = Requests();
  ++requests.adLoads;
  // Copied before the id is moved into the ad below.
  requests.lastAdUnitId = adUnitId;
  const ServiceAnswers::Ads& answer = Answers().ads;
  Ref<RewardedAd> ad = answer.loads ? MakeRef<RewardedAd>(std::move(adUnitId), answer.responseInfo) : nullptr;
  std::optional<AdError> error;
  if (!ad) error = AdError{answer.loadError};
  engine::MainThread::Post([ad, error, done = std::move(done)] {
    if (done) done(ad, error);
  });
}

RewardedAd::RewardedAd(std::string adUnitId, std::string responseInfo)
    : adUnitId_(std::move(adUnitId)), responseInfo_(std::move(responseInfo)) {}

// The service's answer is read at each call, so changing it also affects ads that are already
// loaded.
bool RewardedAd::CanShowAd() const { return !shown_ && !destroyed_ && Answers().ads.canShow; }

void RewardedAd::Show(Delegate<void(const AdReward& reward)> onReward) {
  engine::MainThread::Check("RewardedAd::Show");
  ++Requests().adShows;
  const ServiceAnswers::Ads& answer = Answers().ads;
  if (!CanShowAd()) {
    Report(
        [](RewardedAd& ad) { ad.OnAdFullScreenContentFailed(AdError{"The ad is not ready to be shown."}); });
    return;
  }
  // Marked during the call, not when the reports arrive, so a second Show in the same frame gets
  // the not-ready error. An ad that then fails to open is used up too.
  shown_ = true;
  if (answer.show == ShowOutcome::Failed) {
    Report([error = AdError{answer.showError}](RewardedAd& ad) { ad.OnAdFullScreenContentFailed(error); });
    return;
  }
  Report([value = AdValue{answer.paidMicros, answer.paidCurrency}](RewardedAd& ad) { ad.OnAdPaid(value); });
  if (answer.show == ShowOutcome::Rewarded) {
    Report([reward = AdReward{answer.rewardType, answer.rewardAmount},
            onReward = std::move(onReward)](RewardedAd&) {
      if (onReward) onReward(reward);
    });
  }
  Report([](RewardedAd& ad) { ad.OnAdFullScreenContentClosed(); });
}

void RewardedAd::Destroy() {
  // The early return makes a repeated call harmless and counts each ad once.
  if (destroyed_) return;
  destroyed_ = true;
  ++Requests().adsDestroyed;
}

void RewardedAd::Report(std::function<void(RewardedAd&)> report) {
  engine::MainThread::Post([self = RefTo(this), report = std::move(report)] {
    // Tested when the report runs: a listener that destroys the ad on OnAdPaid also stops the
    // reward and the closed report behind it.
    if (!self->destroyed_) report(*self);
  });
}

}  // namespace quillon::services
