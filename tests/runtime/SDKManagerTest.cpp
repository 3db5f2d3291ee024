/*
 * Drives the SDK manager and its sign-in and advertising parts against scripted service answers,
 * and judges them mostly by the events that reach the scripts. Start creates the manager as a
 * component and initializes it; a test then calls the SDK and steps frames, because results arrive
 * later than the call. Answers has to be filled in before the request it is meant for. Fini ends
 * the manager's work, and results still under way must then have no effect.
 */
#include "runtime/sdk/SDKManager.h"

#include "RuntimeTest.h"
#include "core/config/GameAppInfo.h"
#include "platform/engine/object/GameObject.h"
#include "platform/lua/LuaRef.h"
#include "platform/services/ServiceAnswers.h"
#include "runtime/sdk/FireBaseSDK.h"

namespace quillon::testing {
namespace {

using services::Answers;
using services::TaskOutcome;

class SDKManagerTest : public RuntimeTest {
 protected:
  // Makes the Lua state and its event recorder before any SDK call, so that no early event is
  // missed.
  SDKManagerTest() { Scripts(); }
  // Runs before the RuntimeTest destructor, while the Lua state that the callbacks belong to still
  // exists. A test that called Fini itself gets it a second time here, and manager is null where
  // Start was not used.
  ~SDKManagerTest() override {
    if (manager) manager->Fini();
  }
  Ref<FireBaseSDK> Start() {
    Ref<engine::GameObject> object = engine::GameObject::Create("SDKManager");
    manager = object->AddComponent<SDKManager>();
    EXPECT_TRUE(manager->Init());
    return manager->getSDK().Cast<FireBaseSDK>();
  }
  // Three frames cover the chains of answers these tests wait for, such as a sign-in followed by
  // its credential task.
  void Frames(int count = 3) {
    for (int i = 0; i < count; ++i) Step();
  }
  Ref<SDKManager> manager;
};

TEST_F(SDKManagerTest, CreatesTheBuildsSdkOnceAndGoesOnWithoutOne) {
  // The fixture's SDK name is "googleplay", which is what leads Init to a FireBaseSDK with both of
  // its parts.
  Ref<FireBaseSDK> sdk = Start();
  ASSERT_TRUE(sdk);
  EXPECT_TRUE(sdk->googlePlaySDK && sdk->admobSDK);
  // While an SDK exists, a second start is refused and the first object stays in use.
  EXPECT_FALSE(manager->InitWithName("googleplay"));
  EXPECT_EQ(manager->getSDK().Get(), sdk.Get());
  manager->Fini();
  EXPECT_FALSE(manager->isInitialized());
  EXPECT_FALSE(sdk->googlePlaySDK);
  // A name without an SDK class still counts as a successful start, with only a warning, so the
  // game can go on without one.
  EXPECT_TRUE(manager->InitWithName("steam"));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Failed find sdk class for: steam"), 1);

  manager->SetSDKName("oriel");
  EXPECT_EQ(manager->sdkType, SDKManager::SDKType::oriel);
  // Names are compared with their case, so "Oriel" is unknown and falls back on the test type.
  manager->SetSDKName("Oriel");
  EXPECT_EQ(manager->sdkType, SDKManager::SDKType::test);

  // A second manager leaves the first in charge.
  Ref<SDKManager> second = engine::GameObject::Create("Other")->AddComponent<SDKManager>();
  EXPECT_EQ(SDKManager::instance().Get(), manager.Get());
}

TEST_F(SDKManagerTest, SignInThenTokenReachTheScripts) {
  Ref<FireBaseSDK> sdk = Start();
  sdk->LoginSDK("steam");  // ignored
  sdk->LoginSDK("googleplay");
  Frames();
  // Exactly one event is expected, which also shows that the "steam" call above sent nothing.
  ASSERT_EQ(Events(), std::vector<std::string>{"fireBaseAuthSucceed|Player|user-1"});
  EXPECT_EQ(sdk->googlePlaySDK->userId, "user-1");
  // Signed in already: straight to the token.
  sdk->LoginSDK("googleplay");
  Frames();
  EXPECT_EQ(Events().back(), "fireBaseGetTokenSucceed|id-token");
  // The token goes to the scripts but must not appear in the log.
  EXPECT_EQ(log.Count(engine::LogType::Log, "id-token"), 0);
  sdk->LogoutSDK("googleplay");
  // Logging out drops the user, and GetToken cannot work without one: it throws instead of sending
  // a failure event.
  EXPECT_THROW(sdk->GetToken("googleplay"), NullReferenceError);
}

TEST_F(SDKManagerTest, FailuresEndInAReasonNeverAnError) {
  struct Case {
    const char* setup;
    const char* reason;
  };
  // The first two cases fail in the Google Play sign-in itself. In the other three it succeeds and
  // the credential task that follows is absent, cancelled or faulted.
  const Case cases[] = {
      {"refused", "googleplay login failed"}, {"no code", "googleplay authCode is NULL"},
      {"absent", "auth task is null"},        {"cancelled", "auth task IsCanceled"},
      {"faulted", "auth task IsFaulted"},
  };
  for (const Case& c : cases) {
    // Puts the answers back to their defaults, so a case differs from success only by its own
    // setting.
    services::ResetServices();
    const std::string setup = c.setup;
    Answers().signIn.succeeds = setup != "refused";
    if (setup == "no code") Answers().signIn.authCode = "";
    if (setup == "absent") Answers().credential.outcome = TaskOutcome::Absent;
    if (setup == "cancelled") Answers().credential.outcome = TaskOutcome::Cancelled;
    if (setup == "faulted") Answers().credential.outcome = TaskOutcome::Faulted;
    Ref<GooglePlaySDK> signIn = MakeRef<GooglePlaySDK>();
    // Events returns everything recorded so far, so the list is emptied to leave just this case's
    // reason.
    Scripts().DoString("events = {}");
    signIn->Login();
    Frames();
    EXPECT_EQ(Events(), std::vector<std::string>{std::string("fireBaseAuthFailed|") + c.reason}) << c.setup;
  }
}

TEST_F(SDKManagerTest, ResultsArrivingAfterFiniAreDropped) {
  Ref<FireBaseSDK> sdk = Start();
  Ref<GooglePlaySDK> signIn = sdk->googlePlaySDK;  // a script may still hold it
  sdk->LoginSDK("googleplay");
  Ref<AdmobSDK> ads = sdk->admobSDK;
  // No frame has run since the login and the ad load began, so both answers are still on their way
  // when the manager ends.
  manager->Fini();
  Frames();
  EXPECT_TRUE(Events().empty());
  EXPECT_FALSE(signIn->user);
  EXPECT_FALSE(ads->rewardedAd);
}

TEST_F(SDKManagerTest, RewardedAdsLoadShowAndReloadBeforeTheCloseCallback) {
  Ref<FireBaseSDK> sdk = Start();
  Ref<AdmobSDK> ads = sdk->admobSDK;
  ads->ShowRewardedAd();  // nothing has loaded yet
  EXPECT_EQ(Events(), std::vector<std::string>{"admobShowFailed"});
  Frames();
  // The test has not asked for a load, so the ad comes from the one begun during Start.
  ASSERT_TRUE(ads->rewardedAd);
  EXPECT_TRUE(ads->m_bHasInited);

  Scripts().DoString("calls = {} function paid() calls[#calls + 1] = 'paid' end");
  Scripts().DoString("function closed() calls[#calls + 1] = 'closed' end");
  ads->onAdPaidCallback = Scripts().GetFunction("paid");
  ads->onAdClosedCallback = Scripts().GetFunction("closed");
  // Taken after the first ad has loaded, so the difference below counts only the reload caused by
  // showing it.
  const int loadsBefore = services::Requests().adLoads;
  // Holding the shown ad keeps its memory in use, so the new ad cannot get the same address and
  // the pointer comparison at the end means something.
  Ref<services::RewardedAd> shown = ads->rewardedAd;
  ads->ShowRewardedAd();
  Frames();
  // Each callback must run once, the payment before the closing; a repeated or swapped call would
  // change the joined text.
  Scripts().DoString("assert(table.concat(calls, ',') == 'paid,closed', table.concat(calls, ','))");
  EXPECT_EQ(services::Requests().adLoads, loadsBefore + 1);
  EXPECT_EQ(log.Count(engine::LogType::Log, "Rewarded ad rewarded the user. Type: coins, amount: 10."), 1);
  ASSERT_TRUE(ads->rewardedAd);
  EXPECT_NE(ads->rewardedAd.Get(), shown.Get());
}

}  // namespace
}  // namespace quillon::testing
