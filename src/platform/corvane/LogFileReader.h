#pragma once
/// Reads the binary log file back into its text lines: the layout the log file has (a flags word, then
/// records), and the older versioned one that earlier builds wrote, which begins with the bytes "blg", a
/// zero and a version word (version 1: always scrambled, one line a record; version 2: a flags word).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quillon::corvane {

/// What a log file holds, as far as it could be read.
struct LogFileContents {
  int32_t version = 0;  ///< 0 for the log file's layout, 1 or 2 for an older versioned file
  uint32_t flags = 0;
  std::vector<std::string> lines;  ///< in file order; a version 2 record gives one line per line feed
  std::string error;               ///< empty when the whole file was read; else why reading stopped
};

/// Decodes a whole log file read into memory. A file whose first word is neither a flags word (no bit
/// but the two flags set) nor the older files' magic is not a log file. A record cut short by the end of the
/// file is read as far as it goes, as the file may still be being written; a record that does not decompress
/// ends the reading.
LogFileContents ReadLogFile(std::span<const uint8_t> file, std::span<const uint8_t> key);

}  // namespace quillon::corvane
