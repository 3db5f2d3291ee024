#include "content/files/TreeCopy.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include "base/Error.h"
#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/files/FileTool.h"

namespace quillon {

namespace fs = std::filesystem;

void CopyFileWhole(const std::string& source, const std::string& destination, bool replace) {
  std::error_code error;
  if (!replace && fs::exists(destination, error)) {
    throw std::system_error(std::make_error_code(std::errc::file_exists), destination);
  }
  static std::atomic<uint64_t> counter{0};
  const std::string temporary = destination + ".part" + ToText(counter.fetch_add(1));
  fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(temporary, destination, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw std::system_error(error, destination);
  }
}

bool CopyIntoTree(const std::string& source, const std::string& destination, bool replace, bool warn) {
  try {
    if (!FileTool::EnsureParentPathExist(destination))
      throw IOError("cannot create the folder of " + destination);
    CopyFileWhole(source, destination, replace);
    return true;
  } catch (const std::exception& error) {
    const std::string line =
        Format("Failed copy file {0}, exception {1}", destination, std::string_view(error.what()));
    warn ? ContentLog::Warning(line) : ContentLog::Info(line);
    return false;
  }
}

}  // namespace quillon
