/*
 * Answers sign-ins from the prepared signIn answers. Authenticate settles the outcome during the
 * call, and a posted callback stores it in one shared state that the getters read, so they show
 * the old values until then.
 */
#include "platform/services/GamesService.h"

#include <optional>

#include "platform/engine/threading/MainThread.h"
#include "platform/services/ServiceAnswers.h"

namespace quillon::services::GamesService {

namespace {

struct State {
  std::optional<GamesServiceConfig> config;
  bool authenticated = false;
  std::string authCode;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

void Initialize(GamesServiceConfig config) {
  engine::MainThread::Check("GamesService::Initialize");
  Current().config = std::move(config);
}

bool IsInitialized() { return Current().config.has_value(); }

void Authenticate(Delegate<void(bool success)> done) {
  engine::MainThread::Check("GamesService::Authenticate");
  ++Requests().authentications;
  const bool success = IsInitialized() && Answers().signIn.succeeds;
  // A failed sign-in carries an empty code, which replaces the one from an earlier success.
  const std::string code =
      success && Current().config->requestServerAuthCode ? Answers().signIn.authCode : "";
  engine::MainThread::Post([success, code, done = std::move(done)] {
    // Both fields are written before done runs, so the callback can already fetch the new code.
    Current().authenticated = success;
    Current().authCode = code;
    if (done) done(success);
  });
}

bool IsAuthenticated() { return Current().authenticated; }

std::string GetServerAuthCode() { return Current().authCode; }

void Reset() { Current() = State{}; }

}  // namespace quillon::services::GamesService
