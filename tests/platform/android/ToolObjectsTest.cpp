#include <gtest/gtest.h>

#include "AndroidTestSupport.h"
#include "base/Files.h"
#include "platform/android/JavaRuntime.h"
#include "platform/android/ScriptMessages.h"

namespace quillon::android::testing {
namespace {

using Bytes = JavaValue::Bytes;
using Strings = std::vector<std::string>;

class ToolObjectsTest : public AndroidTest {
 protected:
  Ref<JavaObject> Tool(const char* field) { return activity->Get<Ref<JavaObject>>(field); }
};

TEST_F(ToolObjectsTest, MessagesToTheScriptsArriveInOrderInALaterFrameOnTheMainThread) {
  PostToScripts("first");
  std::thread([] { PostToScripts("from a worker"); }).join();
  EXPECT_TRUE(sink->received.empty());
  EXPECT_EQ(MessagesAfterFrame(), (Strings{"first", "from a worker"}));
}

TEST_F(ToolObjectsTest, NetworkTypeStartsUnknownAndChangesReachTheScriptsOnceObserved) {
  Ref<JavaObject> network = Tool("networkTool");
  EXPECT_EQ(network->Call<int32_t>("getNetworkType"), -1);
  activity->Tools().networkTool->SetNetworkType(1);  // not observed yet
  network->Call("startNetworkObserver");
  activity->Tools().networkTool->SetNetworkType(1);  // no change
  activity->Tools().networkTool->SetNetworkType(0);
  EXPECT_EQ(network->Call<int32_t>("getNetworkType"), 0);
  EXPECT_EQ(MessagesAfterFrame(), Strings{R"({"type":"networkChange","networkType":0})"});
}

TEST_F(ToolObjectsTest, TemperatureChangesReachTheScriptsOnlyWhileTheMonitorIsOn) {
  activity->SetTemperature(30);
  activity->Call("enableTemperatureMonitor", true);
  activity->SetTemperature(41.5f);
  activity->Call("enableTemperatureMonitor", false);
  activity->SetTemperature(45);
  EXPECT_EQ(MessagesAfterFrame(), Strings{R"({"type":"temperature","celsius":41.5})"});
}

TEST_F(ToolObjectsTest, PermissionsAnswerAsSetAndARequestReportsThePlayersAnswer) {
  Ref<JavaObject> device = Tool("deviceTool");
  const std::string camera = "android.permission.CAMERA";
  EXPECT_FALSE(device->Call<bool>("hasPermission", camera));
  EXPECT_EQ(device->Call<int32_t>("getPermissionStatus", camera), DeviceTool::kPermissionDenied);

  activity->Tools().deviceTool->SetRequestAnswer(camera, false);
  device->Call("requestPermission", 7, camera);
  EXPECT_TRUE(device->Call<bool>("shouldShowRequestPermissionRationale", camera));
  activity->Tools().deviceTool->SetRequestAnswer(camera, true);
  device->Call("requestPermission", 8, camera);
  EXPECT_TRUE(device->Call<bool>("hasPermission", camera));
  EXPECT_FALSE(device->Call<bool>("shouldShowRequestPermissionRationale", camera));
  EXPECT_EQ(
      MessagesAfterFrame(),
      (Strings{
          R"({"type":"permissionResult","requestCode":7,"permission":"android.permission.CAMERA","granted":false})",
          R"({"type":"permissionResult","requestCode":8,"permission":"android.permission.CAMERA","granted":true})"}));
}

TEST_F(ToolObjectsTest, FiguresAreMeasuredOnTheHostInMegabytesUnlessSet) {
  Ref<JavaObject> device = Tool("deviceTool");
  const float freeDisk = device->Call<float>("getFreeDiskSize");
  const float totalDisk = device->Call<float>("getTotalDiskSize");
  EXPECT_GT(freeDisk, 0);
  EXPECT_LE(freeDisk, totalDisk);
  EXPECT_GT(device->Call<float>("getTotalMemorySize"), device->Call<float>("getCurrentUsedMemory"));
  EXPECT_GT(device->Call<float>("getCurrentUsedMemory"), 0);

  activity->Tools().deviceTool->SetMeasure(DeviceTool::Measure::FreeDisk, 0);
  EXPECT_EQ(device->Call<float>("getFreeDiskSize"), 0);
  activity->Tools().deviceTool->SetMeasure(DeviceTool::Measure::FreeDisk, std::nullopt);
  EXPECT_GT(device->Call<float>("getFreeDiskSize"), 0);

  activity->Tools().deviceTool->SetModel("Pixel Test");
  activity->Tools().deviceTool->SetSdkVersions(30, 34);
  Ref<JavaClass> deviceClass = JavaRuntime::FindClass("com.vendrel.game.DeviceTool");
  EXPECT_EQ(deviceClass->CallStatic<std::string>("getModel"), "Pixel Test");
  EXPECT_EQ(deviceClass->CallStatic<int32_t>("getAndroidSdkInt"), 30);
  EXPECT_EQ(device->Call<int32_t>("getTargetSdkVersion"), 34);
}

TEST_F(ToolObjectsTest, SaveImageWritesIntoTheGalleryAndRefusesWhatItCannotSave) {
  Ref<JavaObject> device = Tool("deviceTool");
  const Bytes jpeg{0xFF, 0xD8, 0xFF, 0xD9};
  EXPECT_EQ(device->Call<int32_t>("saveImage", jpeg, "shot.jpg", "Quillon"), 1);
  EXPECT_EQ(ReadFile(data / "Pictures/Quillon/shot.jpg"), std::string("\xFF\xD8\xFF\xD9"));

  EXPECT_EQ(device->Call<int32_t>("saveImage", std::optional<Bytes>(), "null.jpg", "Quillon"), 0);
  EXPECT_EQ(device->Call<int32_t>("saveImage", jpeg, "../../escape.jpg", "Quillon"), 0);
  EXPECT_EQ(device->Call<int32_t>("saveImage", jpeg, "x.jpg", "/tmp"), 0);
  EXPECT_EQ(device->Call<int32_t>("saveImage", jpeg, "", "Quillon"), 0);
  EXPECT_FALSE(std::filesystem::exists(data / "escape.jpg"));
}

TEST_F(ToolObjectsTest, NotchAndAudioAnswerWhatWasSet) {
  Ref<JavaObject> screen = Tool("screenAdapter");
  EXPECT_FALSE(screen->Call<bool>("isNotchScreen"));
  EXPECT_EQ(screen->Call<JavaValue::Ints>("getNotchSize"), (JavaValue::Ints{0, 0}));
  activity->Tools().screenAdapter->SetNotch(true, true, {120, 80});
  EXPECT_TRUE(screen->Call<bool>("isNotchScreen"));
  EXPECT_TRUE(screen->Call<bool>("isHideNotch"));
  EXPECT_EQ(screen->Call<JavaValue::Ints>("getNotchSize").at(1), 80);

  Ref<JavaObject> audio = Tool("audioTool");
  EXPECT_TRUE(audio->Call<bool>("requestAudioFocus", "game"));
  EXPECT_EQ(activity->Tools().audioTool->FocusCategory(), "game");
  audio->Call("setVolume", 3, 0.25f);
  audio->Call("setMusicVolume", 0.5f);
  EXPECT_EQ(audio->Call<float>("getVolume", 3), 0.25f);
  EXPECT_EQ(audio->Call<float>("getVolume", 4), 1.0f);
  EXPECT_EQ(audio->Call<float>("getMusicVolume"), 0.5f);
}

}  // namespace
}  // namespace quillon::android::testing
