#include "platform/corvane/LogFileReader.h"

#include <optional>

#include "platform/corvane/LogFile.h"
#include "platform/corvane/LogScramble.h"
#include "platform/corvane/Zlib.h"

namespace quillon::corvane {
namespace {

/// First word of the versioned files of earlier builds: the bytes "blg" and a zero, little-endian.
constexpr uint32_t kVersionedMagic = 0x00676C62;

/// A cursor over little-endian words; reading past the end yields none.
class WordReader {
 public:
  explicit WordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::optional<uint32_t> Next() {
    if (bytes_.size() - at_ < 4) return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t{bytes_[at_ + i]} << (8 * i);
    at_ += 4;
    return value;
  }

  /// Up to `count` bytes, fewer at the end of the file.
  std::vector<uint8_t> Take(size_t count) {
    const size_t n = std::min(count, bytes_.size() - at_);
    std::vector<uint8_t> out(bytes_.begin() + at_, bytes_.begin() + at_ + n);
    at_ += n;
    return out;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

void SplitLines(std::span<const uint8_t> text, std::vector<std::string>& lines) {
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      lines.emplace_back(reinterpret_cast<const char*>(text.data()) + start, i - start);
      start = i + 1;
    }
  }
}

/// Reads records until the file ends, or until one cannot be read, which is recorded in `out.error`.
void ReadRecords(WordReader& reader, uint32_t flags, int32_t version, std::span<const uint8_t> key,
                 LogFileContents& out) {
  for (std::optional<uint32_t> word; (word = reader.Next());) {
    const auto length = static_cast<int32_t>(*word);
    if (length <= 0) continue;
    std::vector<uint8_t> payload = reader.Take(static_cast<size_t>(length));
    if (version == 1 || (flags & kLogScrambled) != 0) UnscrambleBytes(payload, 0, payload.size(), key);
    if (version == 1) {
      out.lines.emplace_back(payload.begin(), payload.end());
      continue;
    }
    if ((flags & kLogCompressed) != 0) {
      std::optional<std::vector<uint8_t>> text = Uncompress(payload);
      if (!text) {
        out.error = "a record does not decompress";
        return;
      }
      payload = std::move(*text);
    }
    SplitLines(payload, out.lines);
  }
}

}  // namespace

LogFileContents ReadLogFile(std::span<const uint8_t> file, std::span<const uint8_t> key) {
  LogFileContents out;
  WordReader reader(file);
  const std::optional<uint32_t> first = reader.Next();
  if (first && (*first & ~(kLogScrambled | kLogCompressed)) == 0) {
    out.flags = *first;
    ReadRecords(reader, out.flags, out.version, key, out);
    return out;
  }
  if (!first || *first != kVersionedMagic) {
    out.error = "not a log file: it starts with neither a flags word nor the log magic";
    return out;
  }
  const std::optional<uint32_t> version = reader.Next();
  if (!version || (*version != 1 && *version != 2)) {
    out.error = "unknown log file version";
    return out;
  }
  out.version = static_cast<int32_t>(*version);
  if (out.version == 2) {
    const std::optional<uint32_t> flags = reader.Next();
    if (!flags) {
      out.error = "the flags word is missing";
      return out;
    }
    out.flags = *flags;
  }
  ReadRecords(reader, out.flags, out.version, key, out);
  return out;
}

}  // namespace quillon::corvane
