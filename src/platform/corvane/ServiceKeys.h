#pragma once
/// The two keys the host hands the service library: the log key (password and scrambling key of the log
/// file) and the archive key (of keyed archives). Both are settings with fixed defaults, so a game may
/// ship its own; the library itself keeps neither. Never log them. Thread-safe.

#include <cstdint>
#include <span>
#include <vector>

namespace quillon::corvane {

/// Bytes of the log key.
inline constexpr size_t kLogKeySize = 20;

class ServiceKeys {
 public:
  /// A fresh copy of the log key.
  static std::vector<uint8_t> LogKey();
  /// Replaces the log key; false (and no change) unless it is `kLogKeySize` bytes.
  static bool SetLogKey(std::span<const uint8_t> key);

  /// Fills `buffer` with the archive key, repeated when more bytes are asked for than it holds.
  static void FillArchiveKey(std::span<uint8_t> buffer);
  /// A fresh copy of the archive key, `kArchiveKeySize` bytes.
  static std::vector<uint8_t> ArchiveKey();
  /// Replaces the archive key; false (and no change) for an empty key.
  static bool SetArchiveKey(std::span<const uint8_t> key);

  /// Puts both keys back to their defaults.
  static void Reset();
};

}  // namespace quillon::corvane
