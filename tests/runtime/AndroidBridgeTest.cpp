/*
 * Tests the bridge between the native runtime and the Java side, with a launched QuillonActivity
 * standing for the device. Calls go from AndroidInterface and DeviceTool to the activity's tools,
 * while messages travel the other way through SDKMessageCenter to a Lua function. An activity must
 * be launched before the bridge is initialised, and DeviceTool needs the bridge in place to get
 * answers from Java.
 */
#include "runtime/android/AndroidInterface.h"

#include "RuntimeTest.h"
#include "content/files/FileTool.h"
#include "platform/android/JavaRuntime.h"
#include "platform/android/QuillonActivity.h"
#include "platform/android/ScriptMessages.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/object/GameObject.h"
#include "platform/lua/LuaRef.h"
#include "runtime/android/SDKMessageCenter.h"
#include "runtime/device/DeviceTool.h"

namespace quillon::testing {
namespace {

class AndroidBridgeTest : public RuntimeTest {
 protected:
  Ref<android::QuillonActivity> Launch() {
    return android::QuillonActivity::Launch({Path("package"), Root(), Path("gallery")});
  }
  // Replaces the shared instance through which other code reaches the bridge. Launch has to come
  // first, or Init fails.
  Ref<AndroidInterface> Open() {
    AndroidInterface::instance = MakeRef<AndroidInterface>();
    EXPECT_TRUE(AndroidInterface::instance->Init());
    return AndroidInterface::instance;
  }
  void SetReachability(engine::NetworkReachability reachability) {
    engine::Device::SetInternetReachability(reachability);
  }
};

TEST_F(AndroidBridgeTest, InitFailsWithoutTheJavaSideAndReadsThePackageWithIt) {
  Ref<AndroidInterface> bridge = MakeRef<AndroidInterface>();
  // The class is registered but no activity is launched, so Init fails at getInstance and logs one
  // error.
  android::JavaRuntime::RegisterClass(android::QuillonActivity::DescribeClass());
  EXPECT_FALSE(bridge->Init());
  EXPECT_EQ(log.Count(engine::LogType::Error,
                      "Failed to get 'Quillon.getInstance()' from class: com.vendrel.game.Quillon"),
            1);
  // A bridge that failed to initialise still takes calls: queries answer false and messages go
  // nowhere.
  EXPECT_FALSE(bridge->JumpToPermissionPage());
  bridge->SendMessageToLocal("nobody hears this");

  Write("package/AssetBundles/files.txt", "list");
  Ref<android::QuillonActivity> activity = Launch();
  bridge = Open();
  const std::string inPackage = Path("package") + "/AssetBundles/files.txt";
  // The package folder is cut off the front, leaving the path inside the package. Paths elsewhere
  // pass through unchanged.
  EXPECT_EQ(bridge->ToAndroidPath(inPackage), "AssetBundles/files.txt");
  EXPECT_EQ(bridge->ToAndroidPath("/elsewhere/files.txt"), "/elsewhere/files.txt");
  EXPECT_EQ(bridge->ReadAllText(inPackage), "list");
  // A missing file gives no value, which keeps it apart from an empty file.
  EXPECT_EQ(bridge->ReadAllBinary("AssetBundles/none.txt"), std::nullopt);
  EXPECT_TRUE(bridge->ExtractFile(inPackage, Path("out.txt")));
  EXPECT_EQ(Read(Path("out.txt")), "list");
  // The file layer now reads the package through the bridge.
  EXPECT_EQ(FileTool::ReadAllTextInStreaming(inPackage), "list");
  bridge->InstallApk(Path("game.apk"));
  EXPECT_EQ(activity->InstallRequests(), std::vector<std::string>{Path("game.apk")});
}

TEST_F(AndroidBridgeTest, MessagesReachTheScriptsOnlyOnceTheyListen) {
  Ref<engine::GameObject> object = engine::GameObject::Create("SDKMessageCenter");
  Ref<SDKMessageCenter> center = object->AddComponent<SDKMessageCenter>();
  EXPECT_EQ(SDKMessageCenter::instance().Get(), center.Get());
  // No script function is set yet, so this message is dropped, not kept: later the scripts have
  // heard exactly one.
  android::PostToScripts("early");
  Step();

  Scripts().DoString("heard = {} function onMessage(text) heard[#heard + 1] = text end");
  // The Lua function must exist before it is fetched, and setting it here is what opens the way
  // for messages.
  center->onMessage = Scripts().GetFunction("onMessage");
  android::PostToScripts(R"({"type":"networkChange","networkType":1})");
  Step();
  Scripts().DoString(R"(assert(#heard == 1 and heard[1] == '{"type":"networkChange","networkType":1}'))");

  // A second component is refused and the first stays in charge.
  Ref<engine::GameObject> other = engine::GameObject::Create("Other");
  other->AddComponent<SDKMessageCenter>();
  EXPECT_EQ(log.Count(engine::LogType::Exception, "SDKMessageCenter has been initialized."), 1);
  EXPECT_EQ(SDKMessageCenter::instance().Get(), center.Get());

  // The scripts' strings go to the Java side.
  std::vector<std::string> sent;
  Ref<android::QuillonActivity> activity = Launch();
  Open();
  activity->SetMessageListener([&](const std::string& message) { sent.push_back(message); });
  center->SendMessageToLocal("hello");
  EXPECT_EQ(sent, std::vector<std::string>{"hello"});
}

TEST_F(AndroidBridgeTest, DeviceToolAsksTheJavaSideAndFallsBackOnReachability) {
  Ref<android::QuillonActivity> activity = Launch();
  Open();
  Ref<DeviceTool> tool = DeviceTool::GetInstance();
  EXPECT_TRUE(activity->Tools().networkTool->IsObserving());
  EXPECT_EQ(tool.Get(), DeviceTool::GetInstance().Get());

  SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // On a local network the fallback gives 1. Once Java reports 2, that answer wins although the
  // reachability has not changed.
  EXPECT_EQ(tool->GetNetworkType(), 1);  // the Java side does not know: -1
  activity->Tools().networkTool->SetNetworkType(2);
  EXPECT_EQ(tool->GetNetworkType(), 2);

  activity->Tools().screenAdapter->SetNotch(true, false, {80, 32});
  EXPECT_TRUE(tool->IsNotchScreen());
  // The height is the second number of the pair. With a single number there is nothing at that
  // index, and the call throws instead of returning 0.
  EXPECT_EQ(tool->GetNotchHeight(), 32);
  activity->Tools().screenAdapter->SetNotch(true, false, {80});
  EXPECT_THROW(tool->GetNotchHeight(), IndexError);

  activity->Tools().deviceTool->SetMeasure(android::DeviceTool::Measure::FreeDisk, 512.0f);
  EXPECT_EQ(tool->GetFreeDiskSize(), 512.0f);
  // The result is 0 when the source picture is missing and 1 once it is copied to the gallery, in
  // a folder with the album's name.
  EXPECT_EQ(tool->SavePictureToLocal(Path("missing.png"), "shot.png", "Tarnwick"), 0);
  Write("shot.png", "picture");
  EXPECT_EQ(tool->SavePictureToLocal(Path("shot.png"), "shot.png", "Tarnwick"), 1);
  EXPECT_EQ(Read(Path("gallery/Tarnwick/shot.png")), "picture");
}

TEST_F(AndroidBridgeTest, NetworkChangeReachesTheScriptsAsAnEvent) {
  // Called for its effect: the scripts must be up before the events are raised.
  Scripts();
  // Made directly and not through GetInstance, to test the answers given without the Java side: -1
  // for the disk and a fixed text for the operator.
  Ref<DeviceTool> portable = MakeRef<DeviceTool>();
  SetReachability(engine::NetworkReachability::NotReachable);
  portable->OnDeviceNetworkChange();
  SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  portable->OnDeviceNetworkChange();
  // The number after the bar is the network type at the time of the call: 0 for none, 2 for
  // carrier data.
  EXPECT_EQ(Events(), (std::vector<std::string>{"NetworkTypeChange|0", "NetworkTypeChange|2"}));
  EXPECT_EQ(portable->GetFreeDiskSize(), -1);
  EXPECT_EQ(portable->GetNetOperator(), "其他");
}

}  // namespace
}  // namespace quillon::testing
