/*
 * Bundles the sign-in and the rewarded ads of one store platform behind the ISDK interface.
 * InitSDK creates both objects and FiniSDK finishes them, and the three account calls are passed
 * to the sign-in object in between.
 */
#include "runtime/sdk/FireBaseSDK.h"

#include "base/Error.h"

namespace quillon {

namespace {

constexpr std::string_view kSignInType = "googleplay";

GooglePlaySDK& SignIn(const Ref<GooglePlaySDK>& sdk) {
  // Reached when an account call comes before InitSDK or after FiniSDK.
  if (!sdk) throw NullReferenceError("the sign-in of FireBaseSDK is not there (not initialised or finished)");
  return *sdk;
}

}  // namespace

const TypeInfo& FireBaseSDK::StaticType() {
  static const TypeInfo type = ClassBuilder<FireBaseSDK, ISDK>("Quillon.FireBaseSDK")
                                   .Field("googlePlaySDK", &FireBaseSDK::googlePlaySDK)
                                   .Field("admobSDK", &FireBaseSDK::admobSDK)
                                   .Build();
  return type;
}

bool FireBaseSDK::InitSDK() {
  googlePlaySDK = MakeRef<GooglePlaySDK>();
  admobSDK = MakeRef<AdmobSDK>();
  return true;
}

void FireBaseSDK::FiniSDK() {
  // The null checks let FiniSDK run without InitSDK or a second time.
  if (googlePlaySDK) {
    googlePlaySDK->FiniSDK();
    googlePlaySDK = nullptr;
  }
  if (admobSDK) {
    admobSDK->FiniSDK();
    admobSDK = nullptr;
  }
}

void FireBaseSDK::LoginSDK(const std::string& type) {
  // The type is compared first, so an unknown type is ignored even when no sign-in object exists.
  if (type == kSignInType) SignIn(googlePlaySDK).Login();
}

void FireBaseSDK::LogoutSDK(const std::string& type) {
  if (type == kSignInType) SignIn(googlePlaySDK).Logout();
}

void FireBaseSDK::GetToken(const std::string& type) {
  if (type == kSignInType) SignIn(googlePlaySDK).GetToken();
}

}  // namespace quillon
