/*
 * Gives the content tests their scratch folders, shell oracles, frame pumping and a reset of
 * shared state. A test usually writes input below a ScratchFolder, lets the code under test work
 * on it, and compares the result with ReadWhole or Shell. The file layer keeps its settings in
 * statics, so tests that change them call ResetContentConfig before and after.
 */
#include "ContentTestSupport.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "content/files/FileSystem.h"
#include "content/files/PathEncryption.h"
#include "content/package/HotUpdateFileParse.h"
#include "content/package/PackageAccess.h"
#include "content/package/PackageFiles.h"
#include "core/config/GameConfig.h"
#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"

namespace quillon::testing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  // The process id separates test processes running side by side and the counter separates folders
  // within one; the first is numbered 0.
  static int counter = 0;
  path_ = (fs::temp_directory_path() /
           ("quillon-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
              .generic_string();
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(const std::string& relative, const std::string& bytes) const {
  const fs::path path = fs::path(path_) / relative;
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes can be read by path
  // once Write returns.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.generic_string();
}

std::string ReadWhole(const std::string& path) {
  // A file that cannot be opened reads as an empty string, just like an empty file.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Shell(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string out;
  std::array<char, 4096> buffer;
  size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), read);
  // For a pipeline the shell reports the last command's status, so an earlier stage can fail
  // without a throw here.
  if (::pclose(pipe) != 0) throw std::runtime_error("command failed: " + command);
  return out;
}

bool DrainUntil(const std::function<bool()>& done) {
  // Pool jobs run on real threads, so this waits for them; the main-thread side is driven by the drain.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The predicate runs before each pass, so callers may drive their own per-frame work inside it.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // The update loop's share of a frame: the hand-back drain, then the task pass.
    AsyncTaskManager::UpdateInMainThread();
    if (TaskManager::Instance()->GetTotalTaskCount() == 0) std::this_thread::yield();
    TaskManager::Instance()->Update();
  }
  return true;
}

void ResetContentConfig() {
  GameConfig::enableAssetBundle = false;
  GameConfig::enableEncryptPath = false;
  GameConfig::verbose = false;
  GameConfig::releaseMode = false;
  GameConfig::language = "zhcn";
  GameConfig::persistentDataPath.clear();
  GameConfig::cachedAssetPath.clear();
  FileSystem::ClearLoaders();
  PathEncryption::Clear();
  PackageFiles::ResetForTests();
  HotUpdateFileParse::ResetPackageFilesForTests();
  PackageAccess::Install(nullptr);
}

}  // namespace quillon::testing
