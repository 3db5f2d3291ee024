#pragma once
/// Reads the binary log file back into its text lines.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quillon::corvane {

/// What a log file holds, as far as it could be read.
struct LogFileContents {
  int32_t version = 0;
  uint32_t flags = 0;
  std::vector<std::string> lines;  ///< in file order; a version 2 record gives one line per line feed
  std::string error;               ///< empty when the whole file was read; else why reading stopped
};

/// Decodes a whole log file read into memory. A record cut short by the end of the file is read as far as
/// it goes, as the file may still be being written; a record that does not decompress ends the reading.
LogFileContents ReadLogFile(std::span<const uint8_t> file, std::span<const uint8_t> key);

}  // namespace quillon::corvane
