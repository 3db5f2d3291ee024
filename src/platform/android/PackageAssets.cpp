/*
 * Resolves package paths to regular files under the root, and reads them whole or copies them out
 * in pieces. Reads and copies both go through Locate, so the path check is applied in one place. A
 * copy writes to a temporary file and renames it only once every byte is written, while an
 * optional control block carries progress out and a stop request in.
 */
#include "platform/android/PackageAssets.h"

#include <fstream>
#include <system_error>

#include "base/Files.h"
#include "base/Unicode.h"

namespace quillon::android {

namespace {

namespace fs = std::filesystem;

/// A temporary name beside the destination that no other copy uses at the same time.
fs::path TemporaryBeside(const fs::path& destination) {
  // Shared by all copies in the process, so two copies to one destination get different suffixes.
  // Relaxed order is enough, as only the uniqueness of the number matters.
  static std::atomic<uint64_t> counter{0};
  fs::path temporary = destination;
  temporary += ".part-" + std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
  return temporary;
}

bool CopyPieces(std::ifstream& in, std::ofstream& out, uintmax_t total, PackageAssets::CopyControl* control,
                size_t pieceBytes) {
  // A piece size of 0 becomes 1, since an empty buffer would never advance the loop.
  std::vector<char> piece(pieceBytes == 0 ? 1 : pieceBytes);
  uintmax_t copied = 0;
  while (copied < total) {
    if (control && control->stopRequested.load(std::memory_order_acquire)) return false;
    // The last piece is cut to what remains: 150000 bytes in pieces of 65536 are copied as 65536,
    // 65536 and 18928.
    const auto wanted = static_cast<std::streamsize>(std::min<uintmax_t>(piece.size(), total - copied));
    in.read(piece.data(), wanted);
    // A short read means the file shrank or failed after its size was taken, so the copy is given
    // up.
    if (in.gcount() != wanted) return false;
    out.write(piece.data(), wanted);
    if (!out) return false;
    copied += static_cast<uintmax_t>(wanted);
    if (control) {
      const float progress = static_cast<float>(copied) / static_cast<float>(total);
      control->progress.store(progress);
      if (control->afterPiece) control->afterPiece(progress);
    }
  }
  // Catches a stop requested during or after the last piece, such as from afterPiece. An empty
  // file skips the loop and is decided here alone.
  return !(control && control->stopRequested.load(std::memory_order_acquire));
}

}  // namespace

std::optional<fs::path> PackageAssets::Locate(std::string_view path) const {
  std::optional<fs::path> file = JoinChecked(root_, path);
  std::error_code error;
  if (!file || !fs::is_regular_file(*file, error)) return std::nullopt;
  return file;
}

std::optional<std::vector<uint8_t>> PackageAssets::ReadBinary(std::string_view path) const {
  std::optional<fs::path> file = Locate(path);
  if (!file) return std::nullopt;
  std::optional<std::string> bytes = ReadFile(*file);
  if (!bytes) return std::nullopt;
  return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

std::optional<std::string> PackageAssets::ReadText(std::string_view path) const {
  std::optional<fs::path> file = Locate(path);
  if (!file) return std::nullopt;
  std::optional<std::string> text = ReadFile(*file);
  // Only ill-formed text pays for the round trip through UTF-16, and valid text is returned
  // unchanged.
  if (text && !IsValidUtf8(*text)) return ToUtf8(ToUtf16(*text));
  return text;
}

bool PackageAssets::CopyOut(std::string_view path, const fs::path& destination, CopyControl* control,
                            size_t pieceBytes) const {
  if (control) control->progress.store(0);
  std::optional<fs::path> source = Locate(path);
  std::error_code error;
  if (!source || destination.empty()) return false;
  const uintmax_t total = fs::file_size(*source, error);
  if (error) return false;

  const fs::path temporary = TemporaryBeside(destination);
  bool copied = false;
  {
    std::ifstream in(*source, std::ios::binary);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    copied = in && out && CopyPieces(in, out, total, control, pieceBytes);
    // Closing flushes buffered bytes, so a write error such as a full disk may first show here. It
    // must be checked before the rename, and the block closes both streams before the file is
    // moved.
    out.close();
    copied = copied && !out.fail();
  }
  if (copied) fs::rename(temporary, destination, error);
  if (!copied || error) {
    fs::remove(temporary, error);
    return false;
  }
  if (control) control->progress.store(1);
  return true;
}

}  // namespace quillon::android
