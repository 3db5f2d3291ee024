#pragma once
/// The files of the application package, read and copied out by their path inside it.

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::android {

/// The package's asset folder. On a device the files live inside the application package; on a desktop
/// they are the game package's folder. Paths are relative to that folder, "/"-separated and
/// case-sensitive; a path that would leave the folder (absolute, or climbing with "..") names no file.
/// Stateless after construction, so any thread may read through it.
class PackageAssets {
 public:
  explicit PackageAssets(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const noexcept { return root_; }

  /// The real file behind a package path, or nullopt when there is no such regular file.
  std::optional<std::filesystem::path> Locate(std::string_view path) const;

  /// The whole file, or nullopt when it is missing or cannot be read.
  std::optional<std::vector<uint8_t>> ReadBinary(std::string_view path) const;
  /// The whole file as text; ill-formed UTF-8 becomes U+FFFD, as a decoding reader gives it.
  std::optional<std::string> ReadText(std::string_view path) const;

  /// How far a copy has come, 0 to 1, and the request to end it early; shared with other threads.
  struct CopyControl {
    std::atomic<float> progress{0};
    std::atomic<bool> stopRequested{false};
    std::function<void(float progress)> afterPiece;  ///< on the copying thread; set before copying
  };

  /// Copies a package file to a real file, in pieces, through a temporary file beside the destination
  /// that is renamed over it at the end. The destination's folder must exist. True when the whole file
  /// arrived; a failed or stopped copy leaves the destination as it was and no temporary file behind.
  /// Blocks until done.
  bool CopyOut(std::string_view path, const std::filesystem::path& destination,
               CopyControl* control = nullptr, size_t pieceBytes = 64 * 1024) const;

 private:
  std::filesystem::path root_;
};

}  // namespace quillon::android
