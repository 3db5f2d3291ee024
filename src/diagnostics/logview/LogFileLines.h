#pragma once
/// Turns the bytes of a log file into the lines the log viewer shows: the binary log file record by
/// record, or any other file as text.
///
/// The binary log file is a 32-bit little-endian flags word (bit 0: records are scrambled; bit 1: they
/// are compressed), then records to the end of the file, each a 32-bit signed little-endian length and
/// that many bytes. Files of earlier builds begin with a magic word and a version word instead, and read
/// as before.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Error.h"

namespace quillon {

/// A read past the end of the file where a whole word was needed.
struct EndOfStreamError : Error {
  EndOfStreamError() : Error("EndOfStreamError", "Unable to read beyond the end of the stream.") {}
};

namespace LogFileLines {

/// First word of the versioned files of earlier builds: the bytes "blg" and a zero, little-endian.
inline constexpr int32_t kFileMagic = 0x00676C62;
/// The flag bits a binary log file's first word may have; a word with any other bit set is not one.
inline constexpr uint32_t kFlagBits = 0x3;

/// How records are undone: the viewer passes the service library's operations.
struct RecordCodec {
  /// Unscrambles bytes[start, start + count) in place with the key.
  void (*unscramble)(std::span<uint8_t> bytes, size_t start, size_t count, std::span<const uint8_t> key);
  /// Restores one compressed record; none for bad data.
  std::optional<std::vector<uint8_t>> (*uncompress)(std::span<const uint8_t> bytes);
};

/// Appends the lines of a binary log file's records; for a versioned file first "File version: N" (and
/// for a version other than 1 and 2 "Invalid file version: N" and no records). A record's length never
/// makes it take more bytes than remain. A damaged record stream keeps what was read before the damage
/// and adds the error's text as the last line. Returns false after adding "Invalid file magic: N" when
/// the file is not a binary log file. Throws EndOfStreamError when the file ends inside its first word,
/// or inside a versioned file's header.
bool ReadBinary(std::span<const uint8_t> file, std::span<const uint8_t> key, const RecordCodec& codec,
                std::vector<std::string>& lines);

/// Appends the file's text lines: UTF-8 unless a byte-order mark names UTF-16; a line ends at a line
/// feed, a carriage return or both, which are not part of it.
void ReadText(std::span<const uint8_t> file, std::vector<std::string>& lines);

/// The bytes as UTF-8 text, each ill-formed run replaced by U+FFFD.
std::string DecodeUtf8(std::span<const uint8_t> bytes);

}  // namespace LogFileLines
}  // namespace quillon
