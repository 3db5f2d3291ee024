#pragma once

#include <string>

#include "runtime/sdk/AdmobSDK.h"
#include "runtime/sdk/GooglePlaySDK.h"
#include "runtime/sdk/ISDK.h"

namespace quillon {

/// The SDK of the store platform "googleplay": the games-service sign-in with its account token, and
/// rewarded ads. Main thread.
class FireBaseSDK : public Extends<FireBaseSDK, ISDK> {
 public:
  static const TypeInfo& StaticType();

  /// Makes the sign-in and ads objects, which start their services at once; true.
  bool InitSDK() override;
  void UpdateSDK() override {}
  /// Finishes and drops both objects.
  void FiniSDK() override;

  /// For the type "googleplay" the sign-in's Login, Logout and GetToken; any other type is ignored.
  void LoginSDK(const std::string& type);
  void LogoutSDK(const std::string& type);
  void GetToken(const std::string& type);

  Ref<GooglePlaySDK> googlePlaySDK;
  Ref<AdmobSDK> admobSDK;
};

}  // namespace quillon
