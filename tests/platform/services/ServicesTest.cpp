/*
 * Plays sign-in and rewarded ads against scripted answers, one engine frame at a time. A test sets
 * fields of Answers() to choose an outcome, calls the service, then steps the loop so that
 * callbacks and task results arrive; Requests() records what the services were asked. This state
 * is shared by the whole process, so the fixture resets it before and after each test. The final
 * test fills the same answers from JSON text and from a file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/json/JsonError.h"
#include "platform/services/AuthService.h"
#include "platform/services/GamesService.h"
#include "platform/services/RewardedAd.h"
#include "platform/services/ServiceAnswers.h"

namespace quillon::services {
namespace {

using Strings = std::vector<std::string>;

class ServicesTest : public ::testing::Test {
 protected:
  // The loop already exists here, because member initializers run before the constructor body.
  ServicesTest() { ResetServices(); }
  ~ServicesTest() override {
    // Services are reset while the loop is still alive, and the loop goes before heard does, so no
    // late callback can write to a destroyed list.
    ResetServices();
    loop.reset();
  }

  void Frame() { loop->Step(0.02f); }

  /// Signs in through both services and gives the user, or null.
  Ref<AuthUser> SignIn() {
    // The first field asks for the server authorisation code; with false the code stays empty.
    GamesService::Initialize({true, false, "client"});
    GamesService::Authenticate(nullptr);
    // The code is there only after this frame, and the credential call below reads it, so the two
    // steps cannot share one frame.
    Frame();
    Ref<SignInTask> task = AuthService::SignInWithCredential({GamesService::GetServerAuthCode()});
    Frame();
    // Null both when the service gave no task and when the sign-in did not succeed.
    return task ? task->Result() : nullptr;
  }

  std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();
  Strings heard;
};

TEST_F(ServicesTest, SignInReportsInALaterFrameWithTheAuthorisationCodeOnlyWhenAskedFor) {
  std::optional<bool> result;
  GamesService::Authenticate(Delegate<void(bool)>::FromCallable([&](bool success) { result = success; }));
  Frame();
  EXPECT_EQ(result, false);  // not set up

  GamesService::Initialize({false, false, "client"});
  GamesService::Authenticate(Delegate<void(bool)>::FromCallable([&](bool success) { result = success; }));
  // Cleared after the call, so a report made inside Authenticate would be lost and the check after
  // the frame would fail. This is what proves the report comes later.
  result.reset();
  EXPECT_FALSE(result);
  Frame();
  EXPECT_EQ(result, true);
  EXPECT_EQ(GamesService::GetServerAuthCode(), "");

  GamesService::Initialize({true, false, "client"});
  Answers().signIn.authCode = "code-7";
  // A null callback is accepted; the sign-in still runs and its code can be read afterwards.
  GamesService::Authenticate(nullptr);
  Frame();
  EXPECT_EQ(GamesService::GetServerAuthCode(), "code-7");

  Answers().signIn.succeeds = false;
  GamesService::Authenticate(Delegate<void(bool)>::FromCallable([&](bool success) { result = success; }));
  Frame();
  EXPECT_EQ(result, false);
  EXPECT_FALSE(GamesService::IsAuthenticated());
  // Counts each call, including the one before Initialize and the one without a callback.
  EXPECT_EQ(Requests().authentications, 4);
}

TEST_F(ServicesTest, CredentialAndTokenTasksEndAsScripted) {
  struct Case {
    TaskOutcome outcome;
    ServiceTask::State state;
    const char* error;
  };
  const Case cases[] = {
      {TaskOutcome::Success, ServiceTask::State::Completed, ""},
      {TaskOutcome::Cancelled, ServiceTask::State::Cancelled, ""},
      {TaskOutcome::Faulted, ServiceTask::State::Faulted, "The sign-in was refused."},
  };
  for (const Case& test : cases) {
    // The success case leaves a user signed in, who would otherwise still be there when the next
    // case checks CurrentUser.
    AuthService::SignOut();
    Answers().credential.outcome = test.outcome;
    Ref<SignInTask> task = AuthService::SignInWithCredential({"code"});
    ASSERT_TRUE(task);
    std::optional<ServiceTask::State> seen;
    // The continuation receives the ended task, so the state is read from its argument and not
    // from the outer variable.
    task->ContinueOnMainThread(Delegate<void(const Ref<ServiceTask>&)>::FromCallable(
        [&](const Ref<ServiceTask>& ended) { seen = ended->GetState(); }));
    EXPECT_FALSE(task->IsCompleted());
    Frame();
    EXPECT_EQ(seen, test.state);
    EXPECT_EQ(task->Error(), test.error);
    // A user exists after success only; cancelled and faulted sign-ins both leave none.
    EXPECT_EQ(AuthService::CurrentUser() != nullptr, test.outcome == TaskOutcome::Success);
  }
  // Absent differs from a failure: the call returns a null task, so there is nothing to wait for
  // or to ask for an error.
  Answers().credential.outcome = TaskOutcome::Absent;
  EXPECT_FALSE(AuthService::SignInWithCredential({"code"}));

  Answers().credential.outcome = TaskOutcome::Success;
  Ref<AuthUser> user = SignIn();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->DisplayName(), "Player");
  // The same table drives the token request. Its error texts belong to sign-in, so only state and
  // result are compared here.
  for (const Case& test : cases) {
    Answers().token.outcome = test.outcome;
    Ref<TokenTask> token = user->GetIdToken(false);
    Frame();
    EXPECT_EQ(token->GetState(), test.state);
    // A token that was cancelled or faulted gives an empty string as its result.
    EXPECT_EQ(token->Result(), test.outcome == TaskOutcome::Success ? "id-token" : "");
  }
  Answers().token.outcome = TaskOutcome::Absent;
  EXPECT_FALSE(user->GetIdToken(false));
}

TEST_F(ServicesTest, SignOutEndsTheUserAndItsLaterTokenRequestsFault) {
  Ref<AuthUser> user = SignIn();
  ASSERT_EQ(AuthService::CurrentUser(), user);
  AuthService::SignOut();
  EXPECT_FALSE(AuthService::CurrentUser());
  // The held reference keeps the user object usable after sign-out. The request still returns a
  // task, and the refusal shows as its fault one frame later.
  Ref<TokenTask> token = user->GetIdToken(false);
  Frame();
  EXPECT_TRUE(token->IsFaulted());

  Answers().credential.outcome = TaskOutcome::Faulted;  // a failed sign-in keeps nobody signed in
  EXPECT_FALSE(SignIn());
  EXPECT_FALSE(AuthService::CurrentUser());
}

// Even for a task that has already ended, the continuation is queued and does not run inside
// ContinueOnMainThread, so callers can rely on one order of events.
TEST_F(ServicesTest, AContinuationAddedAfterTheEndRunsInALaterFrame) {
  Ref<SignInTask> task = AuthService::SignInWithCredential({"code"});
  Frame();
  bool ran = false;
  task->ContinueOnMainThread(
      Delegate<void(const Ref<ServiceTask>&)>::FromCallable([&](auto&) { ran = true; }));
  EXPECT_FALSE(ran);
  Frame();
  EXPECT_TRUE(ran);
}

class RewardedAdTest : public ServicesTest {
 protected:
  /// Loads an ad and listens to all it reports.
  Ref<RewardedAd> LoadAd(std::optional<AdError>* error = nullptr) {
    // The callback captures this local by reference, which holds because the Frame below delivers
    // the answer before the function returns.
    Ref<RewardedAd> loaded;
    RewardedAd::Load("unit-1", RewardedAd::LoadDone::FromCallable(
                                   [&](const Ref<RewardedAd>& ad, const std::optional<AdError>& failed) {
                                     loaded = ad;
                                     if (error) *error = failed;
                                   }));
    Frame();
    // A failed load passes a null ad, and there is then nothing to subscribe to; the reason has
    // already gone to error if the caller asked for it.
    if (!loaded) return nullptr;
    // Payment, closing and failure all append to heard, so their order can be compared as one
    // list. The reward joins them through the delegate that Show passes.
    loaded->OnAdPaid += Delegate<void(const AdValue&)>::FromCallable(
        [this](const AdValue& value) { heard.push_back("paid " + std::to_string(value.micros)); });
    loaded->OnAdFullScreenContentClosed +=
        Delegate<void()>::FromCallable([this] { heard.push_back("closed"); });
    loaded->OnAdFullScreenContentFailed += Delegate<void(const AdError&)>::FromCallable(
        [this](const AdError& error) { heard.push_back("failed: " + error.message); });
    return loaded;
  }

  void Show(const Ref<RewardedAd>& ad) {
    ad->Show(Delegate<void(const AdReward&)>::FromCallable(
        [this](const AdReward& reward) { heard.push_back("reward " + reward.type); }));
  }
};

TEST_F(RewardedAdTest, TheServiceReportsReadyInALaterFrameUnlessItCannotStart) {
  int ready = 0;
  MobileAds::Initialize(Delegate<void()>::FromCallable([&] { ++ready; }));
  EXPECT_EQ(ready, 0);
  Frame();
  EXPECT_EQ(ready, 1);
  // A service that cannot start makes no call at all, so the counter stays at 1 instead of
  // reporting a failure.
  Answers().ads.ready = false;
  MobileAds::Initialize(Delegate<void()>::FromCallable([&] { ++ready; }));
  Frame();
  EXPECT_EQ(ready, 1);
}

TEST_F(RewardedAdTest, ShowingReportsInOrderForEachOutcome) {
  struct Case {
    ShowOutcome outcome;
    Strings reports;
  };
  // Payment comes first, then the reward if it was earned, then closing. A show that fails reports
  // only the failure, with neither payment nor closing.
  const Case cases[] = {
      {ShowOutcome::Rewarded, {"paid 10000", "reward coins", "closed"}},
      {ShowOutcome::Closed, {"paid 10000", "closed"}},
      {ShowOutcome::Failed, {"failed: The ad could not be shown."}},
  };
  for (const Case& test : cases) {
    Answers().ads.show = test.outcome;
    Ref<RewardedAd> ad = LoadAd();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->CanShowAd());
    Show(ad);
    EXPECT_TRUE(heard.empty());
    // Showing uses the ad up at once, before any report has arrived.
    EXPECT_FALSE(ad->CanShowAd());
    Frame();
    // Taking the list also empties it, so reports of one case cannot leak into the next.
    EXPECT_EQ(std::exchange(heard, {}), test.reports);
  }
  EXPECT_EQ(Requests().lastAdUnitId, "unit-1");
  // One load for each case, as an ad can be shown only once.
  EXPECT_EQ(Requests().adLoads, 3);
}

TEST_F(RewardedAdTest, LoadFailuresShowsThatCannotHappenAndDestroyedAds) {
  Answers().ads.loads = false;
  std::optional<AdError> error;
  EXPECT_FALSE(LoadAd(&error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "No fill.");

  Answers().ads.loads = true;
  Ref<RewardedAd> ad = LoadAd();
  Show(ad);
  Frame();
  // Drops the reports of the first, successful show, leaving only what the second one says.
  heard.clear();
  Show(ad);  // a second time
  Frame();
  EXPECT_EQ(std::exchange(heard, {}), Strings{"failed: The ad is not ready to be shown."});

  Answers().ads.canShow = false;
  // Loading and being showable are separate answers: here the ad arrives, yet CanShowAd is false.
  EXPECT_FALSE(LoadAd()->CanShowAd());

  Answers().ads.canShow = true;
  ad = LoadAd();
  Show(ad);
  // Destroying the ad cancels reports already queued by Show. The reference still keeps the object
  // alive, so CanShowAd can be asked afterwards.
  ad->Destroy();  // before its reports arrive
  Frame();
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(ad->CanShowAd());
}

TEST(ServiceAnswersTest, ASettingsFileOverwritesTheFieldsItNamesAndRefusesBadOnes) {
  ResetServices();
  // Fields the text does not name keep their defaults, such as signIn.succeeds, and an unknown key
  // such as "other" is ignored.
  LoadAnswersFromText(R"({"signIn": {"authCode": "file-code"}, "token": {"outcome": "cancelled"},
                          "ads": {"show": "closed", "paidMicros": 250, "rewardAmount": 2.5}, "other": 1})",
                      "services.json");
  EXPECT_EQ(Answers().signIn.authCode, "file-code");
  EXPECT_TRUE(Answers().signIn.succeeds);
  EXPECT_EQ(Answers().token.outcome, TaskOutcome::Cancelled);
  EXPECT_EQ(Answers().ads.show, ShowOutcome::Closed);
  EXPECT_EQ(Answers().ads.paidMicros, 250);
  EXPECT_EQ(Answers().ads.rewardAmount, 2.5);

  struct Case {
    const char* text;
    const char* error;
  };
  // A wrong value is reported by file name and path to the field. Broken syntax has no field to
  // name, so that message gives the line instead: "services.json:1:".
  const Case cases[] = {
      {R"({"token": {"outcome": "maybe"}})", "services.json: token.outcome: expected one of \"success\""},
      {R"({"ads": {"ready": "yes"}})", "services.json: ads.ready: expected true or false"},
      {R"({"ads": {"paidMicros": 1.5}})", "services.json: ads.paidMicros: expected a whole number"},
      {R"({"credential": []})", "services.json: credential: expected an object"},
      {R"({"signIn": )", "services.json:1:"},
  };
  for (const Case& test : cases) {
    try {
      LoadAnswersFromText(test.text, "services.json");
      // Reached only if bad text was accepted; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << test.text;
    } catch (const engine::JsonError& error) {
      EXPECT_NE(std::string(error.what()).find(test.error), std::string::npos) << error.what();
    }
  }
  EXPECT_EQ(Answers().signIn.authCode, "file-code");  // a refused file changes nothing

  const auto file = std::filesystem::temp_directory_path() / "quillon-services-answers.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // LoadAnswers opens the file.
  std::ofstream(file) << R"({"credential": {"displayName": "From File"}})";
  LoadAnswers(file);
  std::filesystem::remove(file);
  EXPECT_EQ(Answers().credential.displayName, "From File");
  // The file has been removed by now, so this shows that a missing file throws and is not taken as
  // empty settings.
  EXPECT_THROW(LoadAnswers(file), IOError);
  // This test does not use the fixture, so it must clear the shared answers itself for whatever
  // runs next.
  ResetServices();
}

}  // namespace
}  // namespace quillon::services
