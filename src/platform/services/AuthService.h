#pragma once
/// The authentication service: it turns a games-service sign-in into an account with id tokens.

#include <string>

#include "platform/services/ServiceTask.h"

namespace quillon::services {

class TokenTask;

/// The signed-in account. Main thread only.
class AuthUser : public Extends<AuthUser, Object> {
 public:
  static const TypeInfo& StaticType();

  AuthUser(std::string displayName, std::string userId);

  const std::string& DisplayName() const noexcept { return displayName_; }
  const std::string& UserId() const noexcept { return userId_; }

  /// Asks for an id token for the game server; null when the service gives no task. A user who is no
  /// longer signed in gets a faulted task.
  Ref<TokenTask> GetIdToken(bool forceRefresh);

 private:
  std::string displayName_;
  std::string userId_;
};

/// A sign-in; its result is the user once completed.
class SignInTask : public Extends<SignInTask, ServiceTask> {
 public:
  static const TypeInfo& StaticType();
  const Ref<AuthUser>& Result() const noexcept { return user_; }

 private:
  friend struct AuthServiceAccess;
  Ref<AuthUser> user_;
};

/// A token request; its result is the id token once completed.
class TokenTask : public Extends<TokenTask, ServiceTask> {
 public:
  static const TypeInfo& StaticType();
  const std::string& Result() const noexcept { return token_; }

 private:
  friend struct AuthServiceAccess;
  std::string token_;
};

/// The credential a games-service sign-in gives: its server authorisation code.
struct GamesCredential {
  std::string authCode;
};

/// Answers as ServiceAnswers::credential and ::token say; results arrive in a later frame. Main thread.
namespace AuthService {

/// Signs in with a games-service credential; null when the service gives no task. A credential
/// without a code faults.
Ref<SignInTask> SignInWithCredential(const GamesCredential& credential);
/// The signed-in user, or null.
Ref<AuthUser> CurrentUser();
/// Signs the user out at once.
void SignOut();

}  // namespace AuthService

}  // namespace quillon::services
