/*
 * Answers sign-in and token requests from the outcomes held in Answers(), counting each request in
 * Requests(). A request returns a task whose result is stored by a callback given to EndLater, and
 * a successful sign-in also sets the shared signed-in user there. Token requests depend on that
 * user, so the sign-in's callback must have run before they can succeed.
 */
#include "platform/services/AuthService.h"

#include "platform/engine/threading/MainThread.h"
#include "platform/services/ServiceAnswers.h"

namespace quillon::services {

namespace {

// The one signed-in user of the process, null when there is none. The reference keeps the user
// alive even if no caller holds it.
Ref<AuthUser>& SignedIn() {
  static Ref<AuthUser> user;
  return user;
}

// Callers deal with Absent and Success themselves before they come here for the remaining
// outcomes.
ServiceTask::State EndState(TaskOutcome outcome) {
  switch (outcome) {
    case TaskOutcome::Cancelled:
      return ServiceTask::State::Cancelled;
    case TaskOutcome::Faulted:
      return ServiceTask::State::Faulted;
    default:
      return ServiceTask::State::Completed;
  }
}

}  // namespace

/// Lets the service end its own tasks with their results.
struct AuthServiceAccess {
  static void Finish(const Ref<SignInTask>& task, ServiceTask::State state, std::string error,
                     Ref<AuthUser> user) {
    // The callback captures the task by reference count, so the task lives at least as long as the
    // callback.
    task->EndLater(state, std::move(error), [task, user = std::move(user)] {
      task->user_ = user;
      // A sign-in that fails passes a null user and so leaves the earlier user signed in.
      if (user) SignedIn() = user;
    });
  }
  static void Finish(const Ref<TokenTask>& task, ServiceTask::State state, std::string error,
                     std::string token) {
    task->EndLater(state, std::move(error), [task, token = std::move(token)] { task->token_ = token; });
  }
};

const TypeInfo& AuthUser::StaticType() {
  static const TypeInfo type = ClassBuilder<AuthUser, Object>("Services.AuthUser").Build();
  return type;
}

const TypeInfo& SignInTask::StaticType() {
  static const TypeInfo type = ClassBuilder<SignInTask, ServiceTask>("Services.SignInTask").Build();
  return type;
}

const TypeInfo& TokenTask::StaticType() {
  static const TypeInfo type = ClassBuilder<TokenTask, ServiceTask>("Services.TokenTask").Build();
  return type;
}

AuthUser::AuthUser(std::string displayName, std::string userId)
    : displayName_(std::move(displayName)), userId_(std::move(userId)) {}

// The flag is ignored. The outcome and token are chosen at the time of the call.
Ref<TokenTask> AuthUser::GetIdToken(bool) {
  engine::MainThread::Check("AuthUser::GetIdToken");
  ++Requests().tokenRequests;
  const ServiceAnswers::Token& answer = Answers().token;
  // Absent yields no task at all, so callers must handle null; the request has been counted by
  // then.
  if (answer.outcome == TaskOutcome::Absent) return nullptr;
  auto task = MakeRef<TokenTask>();
  // Compares objects, not user ids: an AuthUser kept from an earlier sign-in faults here even if
  // its id equals the current one's.
  if (SignedIn().Get() != this) {
    AuthServiceAccess::Finish(task, ServiceTask::State::Faulted, "The user is not signed in.", "");
  } else if (answer.outcome == TaskOutcome::Success) {
    AuthServiceAccess::Finish(task, ServiceTask::State::Completed, "", answer.token);
  } else {
    // Only a fault carries the configured error text; a cancelled task ends with an empty one.
    AuthServiceAccess::Finish(task, EndState(answer.outcome),
                              answer.outcome == TaskOutcome::Faulted ? answer.error : "", "");
  }
  return task;
}

namespace AuthService {

Ref<SignInTask> SignInWithCredential(const GamesCredential& credential) {
  engine::MainThread::Check("AuthService::SignInWithCredential");
  ++Requests().credentialSignIns;
  const ServiceAnswers::Credential& answer = Answers().credential;
  if (answer.outcome == TaskOutcome::Absent) return nullptr;
  auto task = MakeRef<SignInTask>();
  // An empty code faults whatever the configured outcome, except Absent, which has already
  // returned null.
  if (credential.authCode.empty()) {
    AuthServiceAccess::Finish(task, ServiceTask::State::Faulted, "The credential has no authorisation code.",
                              nullptr);
  } else if (answer.outcome == TaskOutcome::Success) {
    // Each success makes a new AuthUser, which replaces the previous object even for the same id.
    AuthServiceAccess::Finish(task, ServiceTask::State::Completed, "",
                              MakeRef<AuthUser>(answer.displayName, answer.userId));
  } else {
    AuthServiceAccess::Finish(task, EndState(answer.outcome),
                              answer.outcome == TaskOutcome::Faulted ? answer.error : "", nullptr);
  }
  return task;
}

Ref<AuthUser> CurrentUser() { return SignedIn(); }

void SignOut() {
  ++Requests().signOuts;
  // Drops only this reference. Callers may still hold the user, but its GetIdToken then ends in a
  // fault.
  SignedIn() = nullptr;
}

}  // namespace AuthService

}  // namespace quillon::services
