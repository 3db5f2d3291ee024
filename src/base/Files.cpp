#include "base/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Text.h"

namespace quillon {
namespace fs = std::filesystem;
namespace {

/// Closes a POSIX file descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  /// Closes now and says whether that succeeded: a failing close can be the first sign of a lost write.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

/// "C:" and "c:x", which name a drive, or a folder on it, even without a separator after the colon.
bool HasDrivePrefix(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && IsAsciiLetter(name[0]);
}

constexpr std::string_view kTemporaryInfix = ".tmp.";

/// A name beside the target that no other writer, in this process or another, picks at the same time:
/// the target's name, ".tmp.", the writer's process id, "." and a counter.
fs::path TemporaryPathBeside(const fs::path& path) {
  static std::atomic<unsigned long long> counter{0};
  fs::path temporary = path;
  temporary +=
      std::string(kTemporaryInfix) + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
  return temporary;
}

/// The process id in a temporary's name after the target's name and ".tmp.", or none when the rest of
/// the name is not the writer's "PID.COUNTER".
std::optional<pid_t> WriterOf(std::string_view rest) {
  const size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size()) return std::nullopt;
  const auto digits = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(rest.substr(0, dot)) || !digits(rest.substr(dot + 1)) || dot > 9) return std::nullopt;
  return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dot))));
}

bool IsRunning(pid_t process) { return ::kill(process, 0) == 0 || errno == EPERM; }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

/// The mode the new file should have: the old file's, so that replacing it does not widen who can read
/// it, or the usual default for a new one.
mode_t ModeFor(const fs::path& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  return 0666;  // narrowed by the umask
}

bool WriteDurably(const fs::path& temporary, std::string_view bytes, mode_t mode) {
  FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
  if (!file.IsOpen()) return false;
  const bool written = WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
  return file.Close() && written;
}

/// Flushes the folder's entries, so that the rename itself survives a power cut. Best effort: some file
/// systems refuse to sync a folder, and the content is safe either way.
void SyncFolder(const fs::path& folder) {
  FileDescriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.IsOpen()) ::fsync(directory.Get());
}

bool ReadAll(int fd, std::string& content) {
  struct stat info {};
  const std::size_t sizeHint =
      ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  // One spare byte lets the second read see the end of file without growing the buffer when the size
  // was right; files whose size the system does not know (pipes, /proc) grow it by doubling.
  content.resize(std::max<std::size_t>(sizeHint + 1, 4096));
  std::size_t used = 0;
  for (;;) {
    if (used == content.size()) content.resize(content.size() * 2);
    const ssize_t got = ::read(fd, content.data() + used, content.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  content.resize(used);
  return true;
}

}  // namespace

std::optional<fs::path> JoinChecked(const fs::path& root, std::string_view relative) {
  if (relative.find('\0') != std::string_view::npos) return std::nullopt;
  std::string name(relative);
  std::replace(name.begin(), name.end(), '\\', '/');
  // A leading separator covers both absolute paths and "//server/share".
  if (name.starts_with('/') || HasDrivePrefix(name)) return std::nullopt;

  std::vector<std::string_view> parts;
  for (const std::string_view part : Split(name, '/')) {
    if (part.empty() || part == ".") continue;
    if (part != "..") {
      parts.push_back(part);
    } else if (parts.empty()) {
      return std::nullopt;
    } else {
      parts.pop_back();
    }
  }

  fs::path joined = root;
  for (const std::string_view part : parts) joined /= fs::path(part);
  return joined;
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  try {
    const fs::path folder = path.parent_path();
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error) return false;

    const fs::path temporary = TemporaryPathBeside(path);
    if (!WriteDurably(temporary, bytes, ModeFor(path)) || ::rename(temporary.c_str(), path.c_str()) != 0) {
      ::unlink(temporary.c_str());
      return false;
    }
    SyncFolder(folder);
    return true;
  } catch (const std::exception&) {
    return false;  // out of memory while building a path
  }
}

void RemoveStaleTemporaries(const fs::path& path) {
  try {
    const std::string prefix = path.filename().string() + std::string(kTemporaryInfix);
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (!name.starts_with(prefix)) continue;
      const std::optional<pid_t> writer = WriterOf(std::string_view(name).substr(prefix.size()));
      if (writer && (*writer == ::getpid() || !IsRunning(*writer))) ::unlink(it->path().c_str());
    }
  } catch (const std::exception&) {
    // out of memory while building a path: the files wait for the next open
  }
}

std::optional<std::string> ReadFile(const fs::path& path) {
  try {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) return std::nullopt;
    std::string content;
    if (!ReadAll(file.Get(), content)) return std::nullopt;
    return content;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace quillon
