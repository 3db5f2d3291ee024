#pragma once

#include <memory>
#include <string>

#include "base/Text.h"
#include "base/TypeInfo.h"
#include "platform/lua/LuaRef.h"
#include "platform/services/RewardedAd.h"

namespace quillon {

/// Rewarded ads: starts the ads service, keeps one loaded ad, shows it, and tells the scripts through
/// their callbacks; after a close or a failure to open it loads the next one. The reward itself is only
/// logged. Reports that arrive after FiniSDK are dropped. Main thread.
class AdmobSDK : public Extends<AdmobSDK, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The rewarded-ad unit loaded when none is named: a build setting.
  static inline std::string defaultAdUnitId = "tarnwick-rewarded";

  /// Starts the ads service; once it is ready an ad of the default unit loads.
  AdmobSDK();
  ~AdmobSDK() override;

  /// Destroys the loaded ad and requests a new one; null asks for the default unit.
  void LoadRewardedAd(const NullableString& adUnitId);
  /// Shows the loaded ad; without one that can be shown, starts a new load and sends "admobShowFailed".
  void ShowRewardedAd();
  /// Drops the callbacks and the loaded ad.
  void FiniSDK();

  bool m_bHasInited = false;
  Ref<services::RewardedAd> rewardedAd;
  Ref<lua::LuaFunction> onAdPaidCallback;
  /// Kept for the scripts; no ad report calls it.
  Ref<lua::LuaFunction> onAdOpenedCallback;
  Ref<lua::LuaFunction> onAdClosedCallback;
  Ref<lua::LuaFunction> onAdOpenFailedCallback;

 private:
  void OnReady();
  void OnLoaded(const Ref<services::RewardedAd>& ad, const std::optional<std::string>& error);
  void Attach(const Ref<services::RewardedAd>& ad);
  void DestroyAd();

  std::shared_ptr<AdmobSDK*> self_;
  bool finished_ = false;
};

}  // namespace quillon
