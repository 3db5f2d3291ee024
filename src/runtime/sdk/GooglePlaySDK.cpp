/*
 * Signs a player in through a chain of asynchronous steps. Login asks the games service to
 * authenticate, OnAuthenticated trades the server auth code for a credential sign-in, and
 * OnSignedIn stores the user and announces it. GetToken is a separate step that needs that user
 * and ends in OnToken. Each handler first checks Live(), and each failure is both logged and sent
 * as an event, so a script waiting for an answer hears of it.
 */
#include "runtime/sdk/GooglePlaySDK.h"

#include "base/Delegate.h"
#include "base/Error.h"
#include "core/events/EventDispatcher.h"
#include "platform/engine/log/Debug.h"
#include "platform/services/AuthService.h"
#include "platform/services/GamesService.h"

namespace quillon {

namespace {

using services::ServiceTask;

void Fail(std::string_view reason) {
  // Sign-in and token failures share this one event; the reason text tells them apart, for example
  // "auth task IsCanceled" from "GetToken task IsCanceled".
  EventDispatcher::Emit(std::string("fireBaseAuthFailed"), std::string(reason));
}

/// A main-thread result handler that holds its object only weakly: a dropped SDK drops its results.
template <class... Args>
Delegate<void(Args...)> Weakly(GooglePlaySDK* self, void (GooglePlaySDK::*handler)(Args...)) {
  WeakRef<GooglePlaySDK> weak(RefTo(self));
  return Delegate<void(Args...)>::FromCallable([weak, handler](Args... args) {
    // Locking gives a strong reference for the length of the handler, so the object cannot go away
    // while it runs.
    if (Ref<GooglePlaySDK> sdk = weak.Lock()) (sdk.Get()->*handler)(args...);
  });
}

}  // namespace

const TypeInfo& GooglePlaySDK::StaticType() {
  using Self = GooglePlaySDK;
  static const TypeInfo type = ClassBuilder<Self, Object>("Quillon.GooglePlaySDK")
                                   .Field("authCode", &Self::authCode)
                                   .Field("displayName", &Self::displayName)
                                   .Field("userId", &Self::userId)
                                   .Field("token", &Self::token)
                                   .Field("bInited", &Self::bInited)
                                   .Build();
  return type;
}

GooglePlaySDK::GooglePlaySDK() { InitSDK(); }

bool GooglePlaySDK::InitSDK() {
  // The constructor has already come through here, so a later InitSDK call returns true without
  // initialising the service again.
  if (!bInited) {
    services::GamesService::Initialize({true, false, signInClientId});
    bInited = true;
  }
  return true;
}

void GooglePlaySDK::Login() {
  // A signed-in user skips authentication, so this path ends in the token event and sends no
  // "fireBaseAuthSucceed".
  if (user) {
    GetToken();
    return;
  }
  services::GamesService::Authenticate(Weakly(this, &GooglePlaySDK::OnAuthenticated));
}

void GooglePlaySDK::OnAuthenticated(bool success) {
  if (!Live()) return;
  if (!success) {
    engine::Debug::LogWarning("googleplay login failed");
    Fail("googleplay login failed");
    return;
  }
  // The code is read only after successful authentication. Without one there is nothing to build
  // the credential from, so the chain stops here.
  authCode = services::GamesService::GetServerAuthCode();
  if (authCode.empty()) {
    engine::Debug::LogWarning("googleplay authCode is NULL");
    Fail("googleplay authCode is NULL");
    return;
  }
  Ref<services::SignInTask> task = services::AuthService::SignInWithCredential({authCode});
  if (!task) {
    engine::Debug::LogWarning("SignInWithCredential task is null.");
    Fail("auth task is null");
    return;
  }
  // The task's result is handled on the main thread, where the event may be sent and the members
  // written.
  task->ContinueOnMainThread(Weakly(this, &GooglePlaySDK::OnSignedIn));
}

void GooglePlaySDK::OnSignedIn(const Ref<ServiceTask>& task) {
  if (!Live()) return;
  if (task->IsCanceled()) {
    engine::Debug::LogWarning("SignInWithCredential was canceled.");
    Fail("auth task IsCanceled");
    return;
  }
  if (task->IsFaulted()) {
    engine::Debug::LogWarning("SignInWithCredential encountered an error: " + task->Error());
    Fail("auth task IsFaulted");
    return;
  }
  // Cancelled and faulted tasks have returned above, so the result is read only from a completed
  // task. The handler receives the base type; the cast restores the type SignInWithCredential
  // returned.
  user = task.Cast<services::SignInTask>()->Result();
  displayName = user ? user->DisplayName() : std::string();
  userId = user ? user->UserId() : std::string();
  engine::Debug::Log(Format("User signed in successfully: {0} ({1})", displayName, userId));
  EventDispatcher::Emit(std::string("fireBaseAuthSucceed"), displayName, userId);
}

void GooglePlaySDK::GetToken() {
  // Thrown before any task is started, unlike service failures, which arrive as events.
  if (!user) throw NullReferenceError("GetToken needs a signed-in user");
  Ref<services::TokenTask> task = user->GetIdToken(false);
  if (!task) {
    engine::Debug::LogWarning("GetToken task is null.");
    Fail("GetToken task is null");
    return;
  }
  task->ContinueOnMainThread(Weakly(this, &GooglePlaySDK::OnToken));
}

void GooglePlaySDK::OnToken(const Ref<ServiceTask>& task) {
  if (!Live()) return;
  if (task->IsCanceled()) {
    engine::Debug::LogWarning("GetToken was canceled.");
    Fail("GetToken task IsCanceled");
    return;
  }
  if (task->IsFaulted()) {
    engine::Debug::LogWarning("GetToken encountered an error: " + task->Error());
    Fail("GetToken task IsFaulted");
    return;
  }
  token = task.Cast<services::TokenTask>()->Result();
  // Logs only that a token came, not its value; the value travels in the event.
  engine::Debug::Log("GetToken received the id token.");
  EventDispatcher::Emit(std::string("fireBaseGetTokenSucceed"), token);
}

void GooglePlaySDK::Logout() {
  services::AuthService::SignOut();
  // With no user, the next Login goes through the whole authentication again.
  user = nullptr;
}

void GooglePlaySDK::FiniSDK() {
  // Nothing sets this back, so a finished object handles no further results and a new one is
  // needed. Unlike Logout, this does not sign out of the authentication service.
  finished_ = true;
  user = nullptr;
}

}  // namespace quillon
