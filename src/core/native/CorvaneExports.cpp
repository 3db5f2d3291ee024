#include "core/native/CorvaneExports.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quillon {
namespace {

constexpr const char* kFileName = "libcorvane.so";

// The library ships in the program's library folder (build/lib beside build/bin or build/tests), so that
// is looked at first; the system's search path comes last.
std::vector<std::string> Candidates() {
  std::vector<std::string> paths;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path folder = program.parent_path();
    paths.push_back((folder.parent_path() / "lib" / kFileName).string());
    paths.push_back((folder / kFileName).string());
  }
  paths.emplace_back(kFileName);
  return paths;
}

void* OpenLibrary() {
  std::string failures;
  for (const std::string& path : Candidates()) {
    if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    failures += "\n  ";
    failures += dlerror();
  }
  throw NativeLibraryError(std::string("cannot load ") + kFileName + ":" + failures);
}

template <typename Function>
void Resolve(void* library, Function& slot, const char* name) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) throw NativeLibraryError(std::string("corvane lacks the export ") + name);
  slot = reinterpret_cast<Function>(symbol);
}

CorvaneExports* Load() {
  void* library = OpenLibrary();
  auto table = std::make_unique<CorvaneExports>();
  CorvaneExports& t = *table;
  try {
    Resolve(library, t.cv_setLogDelegate, "cv_setLogDelegate");
    Resolve(library, t.cv_setLogLevel, "cv_setLogLevel");
    Resolve(library, t.cv_setLogConsoleLevel, "cv_setLogConsoleLevel");
    Resolve(library, t.cv_setLogToFile, "cv_setLogToFile");
    Resolve(library, t.cv_setLogToConsole, "cv_setLogToConsole");
    Resolve(library, t.cv_setLogEncrypt, "cv_setLogEncrypt");
    Resolve(library, t.cv_setLogPassword, "cv_setLogPassword");
    Resolve(library, t.cv_setLogFilePath, "cv_setLogFilePath");
    Resolve(library, t.cv_setErrorReportDelegate, "cv_setErrorReportDelegate");
    Resolve(library, t.cv_setErrorReportLevel, "cv_setErrorReportLevel");
    Resolve(library, t.cv_initDefaultLogFile, "cv_initDefaultLogFile");
    Resolve(library, t.cv_getDefaultLogFile, "cv_getDefaultLogFile");
    Resolve(library, t.cv_closeDefaultLogFile, "cv_closeDefaultLogFile");
    Resolve(library, t.LogFile_open, "LogFile_open");
    Resolve(library, t.LogFile_close, "LogFile_close");
    Resolve(library, t.LogFile_flush, "LogFile_flush");
    Resolve(library, t.LogFile_write, "LogFile_write");
    Resolve(library, t.LogFile_writeLine, "LogFile_writeLine");
    Resolve(library, t.LogFile_tell, "LogFile_tell");
    Resolve(library, t.open_corvane, "cv0001");
    Resolve(library, t.cv_setLoadBufferDelegate, "cv_setLoadBufferDelegate");
    Resolve(library, t.cvlua_getFileLoader, "cv0004");
    Resolve(library, t.LuaFileLoader_findFile, "cv0005");
    Resolve(library, t.FileData_length, "cv0007");
    Resolve(library, t.FileData_copy, "cv0008");
    Resolve(library, t.FileData_free, "cv0009");
    Resolve(library, t.CVM_new, "cv0010");
    Resolve(library, t.CVM_free, "cv0011");
    Resolve(library, t.CVM_file, "cv0012");
    Resolve(library, t.CVM_pushloader, "cv0013");
    Resolve(library, t.cv_zlibCompress, "cv_zlibCompress");
    Resolve(library, t.cv_zlibUncompress, "cv_zlibUncompress");
    Resolve(library, t.cv_zlibFree, "cv_zlibFree");
    Resolve(library, t.cv_generateNavMesh, "cv_generateNavMesh");
    Resolve(library, t.cv_getTimeZone, "cv_getTimeZone");
  } catch (...) {
    dlclose(library);
    throw;
  }
  // The library and the table stay for the life of the process: threads may log while statics die.
  return table.release();
}

}  // namespace

const CorvaneExports& CorvaneExports::Get() {
  static std::mutex mutex;
  static std::atomic<const CorvaneExports*> loaded{nullptr};
  if (const CorvaneExports* ready = loaded.load(std::memory_order_acquire)) return *ready;
  std::lock_guard lock(mutex);
  if (loaded.load(std::memory_order_relaxed) == nullptr) loaded.store(Load(), std::memory_order_release);
  return *loaded.load(std::memory_order_relaxed);
}

}  // namespace quillon
