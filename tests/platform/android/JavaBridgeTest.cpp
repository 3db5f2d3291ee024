/*
 * Exercises the bridge that reaches Java classes, fields and methods by name: lookup, signature
 * matching, thread attachment and calls on the activity. The fixture has already launched an
 * activity, which GameInstance reaches through the static getInstance, as a script would. Failures
 * on the test's own thread are caught as JavaError, while those on other threads come back as text
 * from ThrownOnOtherThread.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "AndroidTestSupport.h"
#include "platform/android/JavaError.h"
#include "platform/android/JavaRuntime.h"

namespace quillon::android::testing {
namespace {

using Bytes = JavaValue::Bytes;

/// Runs `work` on a thread of its own and gives back the text of what it threw, or "" when nothing.
template <class Work>
std::string ThrownOnOtherThread(Work work) {
  std::string thrown;
  // An exception that leaves a thread's function terminates the process, so it is turned into text
  // inside the thread. The join comes before the return, so thrown is complete when it is read.
  std::thread([&] {
    try {
      work();
    } catch (const std::exception& error) {
      thrown = DescribeException(error);
    }
  }).join();
  return thrown;
}

Ref<JavaObject> GameInstance() {
  Ref<JavaClass> javaClass = JavaRuntime::FindClass("com.vendrel.game.Quillon");
  // Null has two sources: the class is not found, or no activity is running.
  return javaClass ? javaClass->CallStatic<Ref<JavaObject>>("getInstance") : nullptr;
}

using JavaBridgeTest = AndroidTest;

TEST_F(JavaBridgeTest, ClassesAreFoundByExactNameAndGetInstanceFollowsTheRunningActivity) {
  EXPECT_TRUE(JavaRuntime::FindClass("com.vendrel.game.Quillon"));
  // Differs from the name above only in the case of one letter.
  EXPECT_FALSE(JavaRuntime::FindClass("com.vendrel.game.quillon"));
  EXPECT_FALSE(JavaRuntime::FindClass("com.vendrel.game.Missing"));

  EXPECT_EQ(GameInstance(), activity);
  QuillonActivity::Finish();
  EXPECT_FALSE(GameInstance());
  // Stored in the fixture's member so that the next check compares against the new activity, not
  // the finished one.
  activity = QuillonActivity::Launch({package, data, {}});
  EXPECT_EQ(GameInstance(), activity);
}

TEST_F(JavaBridgeTest, ToolObjectsAreFieldsOfTheGameInstance) {
  Ref<JavaObject> game = GameInstance();
  for (const char* field : {"deviceTool", "screenAdapter", "networkTool", "audioTool"}) {
    Ref<JavaObject> tool = game->Get<Ref<JavaObject>>(field);
    ASSERT_TRUE(tool) << field;
  }
  // The field has to give the very object that Tools() holds, not an equal one.
  EXPECT_EQ(game->Get<Ref<JavaObject>>("networkTool"), activity->Tools().networkTool);
  EXPECT_EQ(game->Get<Ref<JavaObject>>("audioTool")->Call<Ref<JavaObject>>("getAudioManager")->ToString(),
            "android.media.AudioManager");
}

TEST_F(JavaBridgeTest, CallsMustMatchASignatureExactly) {
  Ref<JavaObject> game = GameInstance();
  struct Case {
    std::function<void()> call;
    const char* thrown;
  };
  // Return type, name case, argument types and static or instance all count. The first row has a
  // matching signature but a missing file: the null result cannot become plain Bytes, whereas the
  // optional form in the next rows could hold it. Passing 7 looks for an int overload, and
  // getInstance, which GameInstance calls as a static, is not found through an instance.
  const Case cases[] = {
      {[&] { game->Call<Bytes>("readAssetsBinary", "a.txt"); }, "NullPointerException: byte[] is null"},
      {[&] { game->Call<std::optional<Bytes>>("readAssetsBinary", 7); }, "readAssetsBinary(int)"},
      {[&] { game->Call<std::optional<Bytes>>("ReadAssetsBinary", "a.txt"); }, "NoSuchMethodError"},
      {[&] { game->Call<bool>("extractFile", "a.txt"); },
       "boolean extractFile(String) in com.vendrel.game.Quillon"},
      {[&] { game->Call<Ref<JavaObject>>("getInstance"); }, "NoSuchMethodError: Object getInstance()"},
      {[&] { game->Get<int32_t>("deviceTool"); }, "NoSuchFieldError: int deviceTool"},
      {[&] { game->Call("InstallApk", static_cast<const char*>(nullptr)); }, "NullPointerException"},
      {[&] { game->Get<Ref<JavaObject>>("deviceTool")->Call<float>("getModel"); }, "NoSuchMethodError"},
  };
  for (const Case& test : cases) {
    try {
      test.call();
      // Reached only when the call returned normally; an exception other than JavaError leaves the
      // loop and fails the test.
      ADD_FAILURE() << "no error for " << test.thrown;
    } catch (const JavaError& error) {
      EXPECT_NE(error.ToString().find(test.thrown), std::string::npos) << error.ToString();
    }
  }
}

TEST_F(JavaBridgeTest, OtherThreadsCallOnlyWhileAttachedAndAttachmentsNest) {
  AddPackageFile("AssetBundles/files.txt", "list");
  const std::string unattached = ThrownOnOtherThread([&] { activity->Call<bool>("jumpToPermissionPage"); });
  EXPECT_NE(
      unattached.find("IllegalStateException: jumpToPermissionPage: the calling thread is not attached"),
      std::string::npos)
      << unattached;
  // Looking up a class needs an attached thread as well, not just calling a method.
  EXPECT_NE(ThrownOnOtherThread([] { JavaRuntime::FindClass("com.vendrel.game.Quillon"); }), "");

  std::optional<std::string> read;
  // Both flags start at the opposite of the expected value, so a thread that throws early cannot
  // pass the checks.
  bool attachedAfterInnerDetach = false;
  bool attachedAtEnd = true;
  EXPECT_EQ(ThrownOnOtherThread([&] {
              // Must not count below zero: from -1, two attaches and one detach would leave 0, and
              // the thread would seem detached at the check below.
              JavaRuntime::DetachCurrentThread();  // without an attach: nothing
              JavaRuntime::AttachCurrentThread();
              JavaRuntime::AttachCurrentThread();
              // Two attaches less one detach leave one, so the thread can still read the asset.
              JavaRuntime::DetachCurrentThread();
              attachedAfterInnerDetach = JavaRuntime::IsCurrentThreadAttached();
              read = GameInstance()->Call<std::optional<std::string>>("readAssetsText",
                                                                      "AssetBundles/files.txt");
              JavaRuntime::DetachCurrentThread();
              attachedAtEnd = JavaRuntime::IsCurrentThreadAttached();
            }),
            "");
  EXPECT_TRUE(attachedAfterInnerDetach);
  EXPECT_FALSE(attachedAtEnd);
  EXPECT_EQ(read, "list");
}

TEST_F(JavaBridgeTest, FireAndForgetCallsReachTheActivity) {
  std::vector<std::string> fromScripts;
  activity->SetMessageListener([&](const std::string& message) { fromScripts.push_back(message); });
  activity->Call("onReceiveMessageFromEngine", "{\"cmd\":\"login\"}");
  activity->Call("InstallApk", "/data/update.apk");
  activity->Call("enableTemperatureMonitor", true);
  // Checked with no frame in between, so the calls must have taken effect by the time they return.
  EXPECT_EQ(fromScripts, std::vector<std::string>{"{\"cmd\":\"login\"}"});
  EXPECT_EQ(activity->InstallRequests(), std::vector<std::string>{"/data/update.apk"});
  EXPECT_TRUE(activity->IsTemperatureMonitorEnabled());

  EXPECT_TRUE(activity->Call<bool>("jumpToPermissionPage"));
  activity->SetPermissionPageAvailable(false);
  EXPECT_FALSE(activity->Call<bool>("jumpToPermissionPage"));
  // Two calls but one opening: the refused call is not counted.
  EXPECT_EQ(activity->PermissionPageOpenings(), 1);
}

}  // namespace
}  // namespace quillon::android::testing
