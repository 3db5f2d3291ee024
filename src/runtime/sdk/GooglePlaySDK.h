#pragma once

#include <string>

#include "base/TypeInfo.h"
#include "platform/services/AuthService.h"

namespace quillon {

/// The games-service sign-in and the authentication service behind it: signs the player in, then turns
/// the sign-in into an account with an id token for the game server. Results reach the scripts as the
/// events "fireBaseAuthSucceed", "fireBaseAuthFailed" and "fireBaseGetTokenSucceed"; failures never
/// throw. Results that arrive after FiniSDK are dropped. Main thread.
class GooglePlaySDK : public Extends<GooglePlaySDK, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The games service's sign-in client id: a build setting.
  static inline std::string signInClientId = "tarnwick-games-client";

  /// Sets the games service up, asking for a server authorisation code (no forced refresh).
  GooglePlaySDK();

  bool InitSDK();
  /// Signs in, or asks for the token at once when a user is signed in already.
  void Login();
  /// Signs out of the authentication service and drops the user.
  void Logout();
  /// Asks the signed-in user for an id token; without one a NullReferenceError reaches the caller.
  void GetToken();
  /// Releases the signed-in user; later results are dropped.
  void FiniSDK();

  std::string authCode;
  std::string displayName;
  std::string userId;
  Ref<services::AuthUser> user;
  std::string token;
  bool bInited = false;

 private:
  void OnAuthenticated(bool success);
  void OnSignedIn(const Ref<services::ServiceTask>& task);
  void OnToken(const Ref<services::ServiceTask>& task);
  /// A result may still be handled: not finished.
  bool Live() const noexcept { return !finished_; }

  bool finished_ = false;
};

}  // namespace quillon
