/*
 * Checks that preferences reach their file without an explicit save, survive damage to it and
 * follow the device's persistent folder, and that changes to the device facts are stored and
 * announced. Device holds its facts for the whole process, so a test that sets them copies the old
 * ones first and puts them back at the end. Files live in a TempFolder, declared before the stores
 * that use it and so removed after them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "base/Files.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/device/PlayerPrefs.h"

namespace quillon::engine {
namespace {

class TempFolder {
 public:
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("quillon-device-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The name depends only on the seed and the test's name, so a run that was interrupted may
    // have left a folder with old preferences here.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(PlayerPrefs, ValuesPersistAcrossAReloadWithoutASave) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.json";
  {
    PreferenceStore store(file);
    store.SetInt("LAUNCH_COUNTER", 3);
    store.SetFloat("volume", 0.1f);
    // JSON has no number for NaN, so this value tests that the store can still bring it back from
    // its file.
    store.SetFloat("odd", std::numeric_limits<float>::quiet_NaN());
    // A whole float must keep its kind in the file: if it came back as an integer 2, the GetInt
    // below would return 2 instead of its default of -1.
    store.SetFloat("whole", 2.0f);
    store.SetString("name", "Ana \xE6\x9D\x8E");
    store.SetString("gone", "x");
    store.DeleteKey("gone");
    store.SetInt("LAUNCH_COUNTER", 4);
  }
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetInt("LAUNCH_COUNTER"), 4);
  EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
  EXPECT_TRUE(std::isnan(reopened.GetFloat("odd")));
  EXPECT_EQ(reopened.GetFloat("whole"), 2.0f);
  EXPECT_EQ(reopened.GetInt("whole", -1), -1);  // a float is not read as an int
  EXPECT_EQ(reopened.GetString("name"), "Ana \xE6\x9D\x8E");
  EXPECT_FALSE(reopened.HasKey("gone"));
  EXPECT_EQ(reopened.GetString("gone", "default"), "default");
  reopened.DeleteAll();
  // A second store opened on the same file sees the deletion while the first is still alive, so
  // DeleteAll too needs no save.
  EXPECT_FALSE(PreferenceStore(file).HasKey("LAUNCH_COUNTER"));
}

TEST(PlayerPrefs, DamagedFileStartsEmptyAndIsReplacedAtTheNextSet) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.json";
  // The text stops after the key b. The entry for a is complete, yet it is not salvaged: the store
  // starts with nothing.
  ASSERT_TRUE(WriteFileAtomic(file, "{\"a\": {\"int\": 1}, \"b\": "));
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("a"));
  store.SetInt("c", 5);
  EXPECT_EQ(PreferenceStore(file).GetInt("c"), 5);
}

TEST(PlayerPrefs, FollowsThePersistentFolderOfTheDevice) {
  TempFolder folder;
  const DeviceFacts saved = Device::Facts();
  DeviceFacts facts = saved;
  facts.persistentDataPath = (folder.Path() / "first").string();
  Device::SetFacts(facts);
  PlayerPrefs::SetInt("k", 1);
  // TempFolder made only the parent, so the set must have created the folder "first" as well as
  // the file in it.
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "first" / PlayerPrefs::kFileName));
  facts.persistentDataPath = (folder.Path() / "second").string();
  Device::SetFacts(facts);
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  // Going back to the first folder finds k again, so switching away neither lost the value nor
  // carried it into the second folder.
  facts.persistentDataPath = (folder.Path() / "first").string();
  Device::SetFacts(facts);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
  Device::SetFacts(saved);
}

TEST(Device, FactsAreInjectedAndResizesAreAnnounced) {
  const DeviceFacts saved = Device::Facts();
  Device::SetFacts(DeviceFacts{});  // other tests of this program change the screen; start from the defaults
  std::vector<std::pair<int32_t, int32_t>> sizes;
  // The callable holds a reference to sizes, so the listener has to be removed before this test
  // returns.
  auto listener = Event<int32_t, int32_t>::Listener::FromCallable(
      [&](int32_t w, int32_t h) { sizes.emplace_back(w, h); });
  Device::ScreenResized().Add(listener);

  DeviceFacts phone;
  phone.platform = RuntimePlatform::Android;
  phone.systemLanguage = SystemLanguage::ChineseSimplified;
  phone.screenWidth = 2400;
  phone.screenHeight = 1080;
  phone.deviceModel = "Phone X";
  phone.internetReachability = NetworkReachability::ReachableViaCarrierDataNetwork;
  Device::SetFacts(phone);
  EXPECT_EQ(Device::Facts().platform, RuntimePlatform::Android);
  EXPECT_EQ(Device::Facts().deviceModel, "Phone X");

  Device::SetScreenSize(2400, 1080);  // no change, no event
  Device::SetScreenSize(1080, 2400);
  Device::SetOrientation(ScreenOrientation::Portrait);
  Device::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(Device::Facts().orientation, ScreenOrientation::Portrait);
  EXPECT_EQ(Device::Facts().internetReachability, NetworkReachability::NotReachable);
  // A width of zero throws and announces nothing, as the list of sizes at the end confirms.
  EXPECT_THROW(Device::SetScreenSize(0, 10), ArgumentError);

  Device::SetFacts(DeviceFacts{});
  Device::ScreenResized().Remove(listener);
  // Restored after the listener is gone, so that this change cannot add a size to the list.
  Device::SetFacts(saved);
  // Setting the phone's facts gives 2400 x 1080, the turn gives 1080 x 2400, and the return to the
  // defaults gives 1280 x 720. The orientation and reachability calls add no entry.
  EXPECT_EQ(sizes, (std::vector<std::pair<int32_t, int32_t>>{{2400, 1080}, {1080, 2400}, {1280, 720}}));
  EXPECT_EQ(TypeOf<SystemLanguage>().EnumName(41) ? *TypeOf<SystemLanguage>().EnumName(41) : "",
            "ChineseTraditional");
}

}  // namespace
}  // namespace quillon::engine
