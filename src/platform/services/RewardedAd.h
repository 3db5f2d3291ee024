#pragma once
/// The rewarded-ads service: start-up, loading an ad, showing it, and its reports.

#include <cstdint>
#include <optional>
#include <string>

#include "base/Delegate.h"
#include "base/Event.h"
#include "base/TypeInfo.h"

namespace quillon::services {

/// Why an ad did not load or show.
struct AdError {
  std::string message;
};

/// What an impression earned: millionths of the currency, and the currency's code.
struct AdValue {
  int64_t micros = 0;
  std::string currency;
};

/// What the player earned by watching.
struct AdReward {
  std::string type;
  double amount = 0;
};

/// The ads service as a whole. Main thread.
namespace MobileAds {
/// Starts the service; `onReady` runs in a later frame once it has started, or never when it cannot.
void Initialize(Delegate<void()> onReady);
}  // namespace MobileAds

/// One loaded rewarded ad. It may be shown once; its reports (paid, reward, closed, failed to open) come
/// in a later frame, in that order, and stop once it is destroyed. Answers as ServiceAnswers::ads says.
/// Main thread only.
class RewardedAd : public Extends<RewardedAd, Object> {
 public:
  static const TypeInfo& StaticType();

  using LoadDone = Delegate<void(const Ref<RewardedAd>& ad, const std::optional<AdError>& error)>;

  /// Requests an ad of that unit; `done` gets the ad or the error, in a later frame.
  static void Load(std::string adUnitId, LoadDone done);

  RewardedAd(std::string adUnitId, std::string responseInfo);

  const std::string& AdUnitId() const noexcept { return adUnitId_; }
  const std::string& ResponseInfo() const noexcept { return responseInfo_; }

  /// Whether Show would show it: not shown yet, not destroyed, and the service allows it.
  bool CanShowAd() const;
  /// Shows the ad; `onReward` runs when the player has earned the reward. An ad that cannot be shown
  /// reports OnAdFullScreenContentFailed instead.
  void Show(Delegate<void(const AdReward& reward)> onReward);
  /// Frees the ad; reports still on their way are dropped.
  void Destroy();
  bool IsDestroyed() const noexcept { return destroyed_; }

  Event<const AdValue&> OnAdPaid;
  Event<> OnAdFullScreenContentClosed;
  Event<const AdError&> OnAdFullScreenContentFailed;

 private:
  /// Runs `report` in a later frame unless the ad has been destroyed by then.
  void Report(std::function<void(RewardedAd&)> report);

  std::string adUnitId_;
  std::string responseInfo_;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace quillon::services
