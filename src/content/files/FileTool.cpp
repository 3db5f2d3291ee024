#include "content/files/FileTool.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/Error.h"
#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/files/TreeCopy.h"

namespace quillon::FileTool {

namespace fs = std::filesystem;

namespace {

constexpr uintmax_t kMaxWholeFileSize = uintmax_t{1} << 31;

/// Whether `name` matches a wildcard pattern; "*.*" matches every name, as folders list.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
  return pattern == "*.*" || MatchesWildcard(name, pattern);
}

}  // namespace

std::optional<std::string> ReadAllBytesSafe(const std::string& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  if (error) {
    ContentLog::Failure("Failed to open file: ", error.message() + ": " + path);
    return std::nullopt;
  }
  if (size >= kMaxWholeFileSize) {
    ContentLog::Failure("Failed to open file: ", "file too large: " + path);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    ContentLog::Failure("Failed to open file: ", "cannot read " + path);
    return std::nullopt;
  }
  return bytes;
}

NullableString ReadAllTextSafe(const std::string& path) { return ReadAllBytesSafe(path); }

bool WriteAllBytesSafe(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) out.close();
  if (!out) {
    ContentLog::Failure("", "cannot write " + path);
    return false;
  }
  return true;
}

bool WriteAllTextSafe(const std::string& path, const NullableString& text) {
  if (!text) {
    ContentLog::Failure("", "no text to write to " + path);
    return false;
  }
  return WriteAllBytesSafe(path, *text);
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool IsDirectory(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool CreateDirectorySafe(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  if (error || !fs::is_directory(path)) {
    ContentLog::Failure("", "cannot create folder " + path + ": " + error.message());
    return false;
  }
  return true;
}

bool DeleteDirectorySafe(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (!fs::exists(status)) return true;
  if (!fs::is_directory(status)) {
    ContentLog::Failure("", "not a folder: " + path);
    return false;
  }
  fs::remove_all(path, error);
  if (error) {
    ContentLog::Failure("", "cannot delete folder " + path + ": " + error.message());
    return false;
  }
  return true;
}

bool DeleteFileSafe(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (!fs::exists(status)) return true;
  if (fs::is_directory(status)) {
    ContentLog::Failure("", "is a folder, not a file: " + path);
    return false;
  }
  fs::remove(path, error);
  if (error) {
    ContentLog::Failure("", "cannot delete " + path + ": " + error.message());
    return false;
  }
  return true;
}

bool CopyFileSafe(const std::string& source, const std::string& destination) {
  try {
    if (!fs::is_regular_file(source))
      throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory), source);
    CopyFileWhole(source, destination, true);
    return true;
  } catch (const std::exception& error) {
    ContentLog::Failure("", error.what());
    return false;
  }
}

bool MoveFileSafe(const std::string& source, const std::string& destination) {
  std::error_code error;
  if (!fs::exists(source, error)) return true;
  if (fs::exists(destination, error)) {
    ContentLog::Failure("", "destination exists: " + destination);
    return false;
  }
  fs::rename(source, destination, error);
  if (error) {
    ContentLog::Failure("", "cannot move " + source + ": " + error.message());
    return false;
  }
  return true;
}

bool EnsurePathExist(const std::string& folder) { return IsDirectory(folder) || CreateDirectorySafe(folder); }

bool EnsureParentPathExist(const std::string& filePath) {
  const size_t slash = filePath.rfind('/');
  if (slash == std::string::npos || slash == 0) return true;
  return EnsurePathExist(filePath.substr(0, slash));
}

bool RecreateDirectory(const std::string& folder) {
  if (IsDirectory(folder) && !DeleteDirectorySafe(folder)) return false;
  return CreateDirectorySafe(folder);
}

std::optional<std::vector<std::string>> ListDir(const std::string& folder, std::string_view pattern,
                                                SearchOption option) {
  std::vector<std::string> files;
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) {
    ContentLog::Failure("", "cannot list missing folder: " + folder);
    return std::nullopt;
  }
  const fs::path root(folder);
  auto collect = [&](const fs::directory_entry& entry) {
    std::error_code ignored;
    if (entry.is_regular_file(ignored) && MatchesPattern(entry.path().filename().string(), pattern)) {
      files.push_back(entry.path().lexically_relative(root).generic_string());
    }
  };
  if (option == SearchOption::AllDirectories) {
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
      collect(*it);
    }
  } else {
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) collect(*it);
  }
  if (error) {
    ContentLog::Failure("", "cannot list " + folder + ": " + error.message());
    return std::nullopt;
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool IsDirectoryEmpty(const std::string& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return false;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (!it->is_directory(ignored)) return false;
  }
  return !error;
}

bool MergeDirectory(const std::string& source, const std::string& destination, bool replace) {
  const std::optional<std::vector<std::string>> files = ListDir(source, "*.*", SearchOption::AllDirectories);
  if (!files) return false;
  int failed = 0;
  for (const std::string& relative : *files) {
    const std::string target = FormatPathWithSlash(destination) + relative;
    if (!CopyIntoTree(FormatPathWithSlash(source) + relative, target, replace, false)) ++failed;
  }
  if (failed > 0)
    ContentLog::Info(Format("MergeDirectory Failed, total {0}, failed {1}", files->size(), failed));
  return failed == 0;
}

}  // namespace quillon::FileTool
