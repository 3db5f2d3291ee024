#pragma once
/// The binary log file: a 32-bit little-endian flags word, then one record per write until the end of the
/// file, each a 32-bit signed little-endian length and that many bytes, compressed and then scrambled as
/// the flags say. The in-game log viewer reads exactly this layout; nothing else about the file is fixed.

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/corvane/Zlib.h"

namespace quillon::corvane {

/// Flags word bits; the others are always clear.
inline constexpr uint32_t kLogScrambled = 1u << 0;
inline constexpr uint32_t kLogCompressed = 1u << 1;

/// How a log file stores its records; applied at the next `Open`.
struct LogFileSettings {
  bool scramble = false;
  bool compress = false;
  std::vector<uint8_t> key;  ///< scrambling key; scrambling is off while it is empty
};

/// One log file that any thread may write to. A record is written whole under a lock, so concurrent
/// writes never interleave; records are readable by others once flushed. A closed file ignores writes and
/// flushes and keeps answering its last position, so a handle handed out earlier stays safe to call.
class LogFile {
 public:
  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  /// Replaces the settings used by the next `Open`; the open file keeps the ones it was opened with.
  void Configure(LogFileSettings settings);

  /// Closes any open file, then creates (or truncates) the file at `path` and writes its flags word.
  bool Open(const std::string& path);
  /// Writes out what is buffered and closes; later calls do nothing until the next `Open`.
  void Close();
  /// Writes buffered records out to the file.
  void Flush();
  /// Stores the bytes as one record, as they are.
  void Write(std::span<const uint8_t> bytes);
  /// Stores the bytes as one record holding one line: a trailing line feed is not stored.
  void WriteLine(std::span<const uint8_t> bytes);
  /// Bytes written to the file so far, the flags word included, buffered ones too.
  int64_t Tell() const;
  bool IsOpen() const;

 private:
  void WriteRecordLocked(std::span<const uint8_t> bytes);
  void CloseLocked();

  mutable std::mutex mutex_;
  LogFileSettings pending_;
  LogFileSettings active_;
  std::FILE* file_ = nullptr;
  int64_t position_ = 0;
  RecordCompressor compressor_;
  std::vector<uint8_t> record_;
};

}  // namespace quillon::corvane
