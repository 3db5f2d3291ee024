#pragma once
/// The games service of the store platform: it authenticates the local player and gives a server
/// authorisation code for the authentication service.

#include <string>

#include "base/Delegate.h"

namespace quillon::services {

/// How the game sets the games service up.
struct GamesServiceConfig {
  bool requestServerAuthCode = false;  ///< whether a sign-in also gives a server authorisation code
  bool forceRefresh = false;           ///< whether that code is refreshed at each sign-in
  std::string clientId;                ///< the game's sign-in client id, a build setting
};

/// Answers as ServiceAnswers::signIn says; results arrive in a later frame. Main thread.
namespace GamesService {

/// Sets the service up; sign-ins before this fail.
void Initialize(GamesServiceConfig config);
bool IsInitialized();

/// Authenticates the local player; `done` gets whether it worked, in a later frame.
void Authenticate(Delegate<void(bool success)> done);
bool IsAuthenticated();
/// The server authorisation code of the last successful sign-in; "" when none was asked for or given.
std::string GetServerAuthCode();

/// Back to not set up and not signed in.
void Reset();

}  // namespace GamesService

}  // namespace quillon::services
