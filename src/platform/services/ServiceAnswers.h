#pragma once
/// What the stand-ins of the platform services answer, and what was asked of them. A test sets the
/// answers directly; the desktop player reads them from a settings file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillon::services {

/// How a task of the authentication service ends; `Absent` is a request that gave no task at all.
enum class TaskOutcome : uint8_t { Success, Cancelled, Faulted, Absent };

/// How showing a rewarded ad goes: watched to the end (paid, rewarded, closed), closed early (paid,
/// closed), or the full-screen content failed to open.
enum class ShowOutcome : uint8_t { Rewarded, Closed, Failed };

/// Every answer of the stand-ins. The defaults are a player who signs in and watches every ad.
struct ServiceAnswers {
  struct SignIn {
    bool succeeds = true;                ///< whether the games service authenticates the player
    std::string authCode = "auth-code";  ///< the server authorisation code it then gives; "" for none
  } signIn;

  struct Credential {
    TaskOutcome outcome = TaskOutcome::Success;
    std::string error = "The sign-in was refused.";  ///< the fault's text
    std::string displayName = "Player";
    std::string userId = "user-1";
  } credential;

  struct Token {
    TaskOutcome outcome = TaskOutcome::Success;
    std::string error = "The token could not be issued.";
    std::string token = "id-token";
  } token;

  struct Ads {
    bool ready = true;  ///< whether the ads service reports that it started
    bool loads = true;  ///< whether a load gives an ad
    std::string loadError = "No fill.";
    std::string responseInfo = "stand-in ad";
    bool canShow = true;  ///< whether a loaded ad may be shown
    ShowOutcome show = ShowOutcome::Rewarded;
    std::string showError = "The ad could not be shown.";
    std::string rewardType = "coins";
    double rewardAmount = 10;
    int64_t paidMicros = 10000;  ///< what the impression earned, in millionths of the currency
    std::string paidCurrency = "USD";
  } ads;
};

/// How often each service was asked, for tests and the desktop player's log.
struct ServiceRequests {
  int authentications = 0;
  int credentialSignIns = 0;
  int signOuts = 0;
  int tokenRequests = 0;
  int adLoads = 0;
  int adShows = 0;
  int adsDestroyed = 0;
  std::string lastAdUnitId;
};

/// The answers in use; main thread. Changes apply to the next request.
ServiceAnswers& Answers();
ServiceRequests& Requests();
/// Back to the default answers and no requests, and no signed-in player; for a fresh test or run.
void ResetServices();

/// Reads answers from a JSON settings file over the current ones: sections "signIn", "credential",
/// "token" and "ads" with the fields above by name; outcomes by name ("success", "cancelled",
/// "faulted", "absent"; "rewarded", "closed", "failed"). Absent fields keep their value. Throws
/// engine::JsonError naming the file and the field on bad text, a wrong kind or an unknown outcome,
/// and IOError when the file cannot be read.
void LoadAnswers(const std::filesystem::path& file);
/// The same, from text; `fileName` names it in errors.
void LoadAnswersFromText(std::string_view text, std::string_view fileName);

}  // namespace quillon::services
