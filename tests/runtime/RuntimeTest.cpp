/*
 * Gives each test an empty scratch folder and the same start values for configuration that lives
 * in statics. The constructor names the folder after the running test and points the device's
 * paths to it; the destructor resets the statics, closes the Lua state and removes the folder. The
 * Lua state is made on first use and records dispatched script events in a global table, which
 * Events reads back.
 */
#include "RuntimeTest.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "content/files/FileSystem.h"
#include "content/package/PackageAccess.h"
#include "core/config/GameAppInfo.h"
#include "core/config/GameConfig.h"
#include "core/events/EventDispatcher.h"
#include "platform/android/QuillonActivity.h"
#include "platform/engine/device/Device.h"
#include "platform/lua/LuaRef.h"
#include "platform/services/ServiceAnswers.h"
#include "runtime/android/AndroidInterface.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/device/DeviceTool.h"
#include "runtime/text/Language.h"

namespace quillon::testing {

RuntimeTest::RuntimeTest() {
  // GoogleTest gives null here when no test is running, so the fixture can only be constructed by
  // the framework.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  root_ =
      (std::filesystem::temp_directory_path() / "quillon-runtime" / test->test_suite_name() / test->name())
          .generic_string();
  // An aborted run may have left files behind, since the destructor would not have removed them. A
  // folder that does not exist is no error.
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_ + "/package");
  engine::DeviceFacts facts;
  facts.persistentDataPath = root_;
  facts.streamingAssetsPath = root_ + "/package";
  engine::Device::SetFacts(facts);
  ResetConfiguration();
}

RuntimeTest::~RuntimeTest() {
  // What may refer to the Lua state has to go before it: the dispatcher's onEvent function here
  // and a text table given to Language in the reset below. Closing the state first would leave
  // them referring to a state that is gone.
  EventDispatcher::ClearLuaDispatcher();
  ResetConfiguration();
  scripts_.reset();
  engine::Device::SetFacts({});
  std::filesystem::remove_all(root_);
}

// Runs before and after each test. A process-wide setting that is not put back here keeps its
// value for the next test in the same process.
void RuntimeTest::ResetConfiguration() {
  GameConfig::enableEncryptPath = false;
  GameConfig::enableAssetBundle = false;
  GameConfig::releaseMode = false;
  GameConfig::verbose = false;
  GameConfig::language.clear();
  GameConfig::platformName.reset();
  GameConfig::persistentDataPath.clear();
  GameConfig::cachedAssetPath.clear();
  GameConfig::sourceAssetPath.clear();
  GameConfig::customBundleSearchPath.reset();
  GameConfig::launchCount = 0;
  GameConfig::hotLaunchCount = 0;
  GameConfig::isRestarted = false;
  GameConfigSetup::configLoader = nullptr;
  GameConfigSetup::engineConfig = nullptr;
  GameConfigSetup::debugConfig = nullptr;
  GameConfigSetup::launchBundle = nullptr;
  GameAppInfo::channel = "zv_release";
  GameAppInfo::sdkName = "googleplay";
  GameAppInfo::server = "en";
  Language::Clear();
  Language::localeFiles = {"all_in_one.txt"};
  FileSystem::ClearLoaders();
  PackageAccess::Install(nullptr);
  AndroidInterface::instance = nullptr;
  android::QuillonActivity::Finish();
  DeviceTool::ResetInstance();
  services::ResetServices();
}

std::string RuntimeTest::Write(const std::string& relative, std::string_view bytes) const {
  const std::filesystem::path path = Path(relative);
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary, so the file is flushed and closed by the end of this statement and
  // can be read at once. Binary mode keeps carriage returns and zero bytes as given.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.generic_string();
}

// A missing file reads as an empty string, the same as an empty file, without failing the test.
std::string RuntimeTest::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string RuntimeTest::Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  // Recorded without leaving the function, because GoogleTest's fatal assertions need a void
  // return type; the checks on pipe below then skip the reading and closing.
  if (pipe == nullptr) ADD_FAILURE() << "cannot run " << command;
  std::array<char, 4096> buffer{};
  // Appends by byte count, not as a C string, so the zero bytes of UTF-16 output are kept.
  for (size_t n; pipe && (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    output.append(buffer.data(), n);
  if (pipe && pclose(pipe) != 0) ADD_FAILURE() << "failed: " << command;
  return output;
}

// Events dispatched before the first call are not recorded, so a test that needs them must call
// this early. Later calls return the same state.
lua::State& RuntimeTest::Scripts() {
  if (!scripts_) {
    scripts_ = std::make_unique<lua::State>();
    scripts_->OpenLibraries();
    // Arguments are joined with bars, as in "fireBaseAuthSucceed|Player|user-1". table.concat
    // takes only strings and numbers and raises an error for other values.
    scripts_->DoString(
        "events = {} function onEvent(...) events[#events + 1] = table.concat({...}, '|') end");
    EventDispatcher::SetLuaDispatcher(scripts_->GetFunction("onEvent"));
  }
  return *scripts_;
}

// Reads from index 1 up to the first nil and removes nothing, so each call gives the whole list
// since it was last emptied by a script.
std::vector<std::string> RuntimeTest::Events() {
  lua::State& state = Scripts();
  std::vector<std::string> events;
  Ref<lua::LuaFunction> at = state.Load("return events[...]", "=at");
  for (int i = 1;; ++i) {
    NullableString event = at->Call<NullableString>(i);
    if (!event) break;
    events.push_back(*event);
  }
  return events;
}

}  // namespace quillon::testing
