#include "diagnostics/logview/LogFileLines.h"

#include <optional>
#include <string_view>

#include "base/Text.h"
#include "base/Unicode.h"

namespace quillon::LogFileLines {

namespace {

constexpr uint32_t kScrambled = 1u << 0;
constexpr uint32_t kCompressed = 1u << 1;

/// A cursor over the file's little-endian words.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return bytes_.size() - at_ < 4; }

  /// The next word; throws EndOfStreamError when fewer than four bytes remain.
  uint32_t Word() {
    if (AtEnd()) throw EndOfStreamError();
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t{bytes_[at_ + i]} << (8 * i);
    at_ += 4;
    return value;
  }

  /// Up to `count` bytes, fewer at the end of the file: never more than remain.
  std::span<const uint8_t> Take(size_t count) {
    const size_t n = std::min(count, bytes_.size() - at_);
    std::span<const uint8_t> taken = bytes_.subspan(at_, n);
    at_ += n;
    return taken;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

/// The next record's payload, passing over lengths of 0 or less; none at the end of the file.
std::optional<std::span<const uint8_t>> NextRecord(Reader& reader) {
  while (!reader.AtEnd()) {
    const auto length = static_cast<int32_t>(reader.Word());
    if (length > 0) return reader.Take(static_cast<size_t>(length));
  }
  return std::nullopt;
}

std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void AddSplitAtLineFeeds(std::string_view text, std::vector<std::string>& lines) {
  for (size_t start = 0;;) {
    const size_t feed = text.find('\n', start);
    if (feed == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return;
    }
    lines.emplace_back(text.substr(start, feed - start));
    start = feed + 1;
  }
}

/// Decodes the bytes as UTF-8 and adds them split at line feeds; well-formed text is not copied first.
void AddDecodedLines(std::span<const uint8_t> bytes, std::vector<std::string>& lines) {
  const std::string_view text = AsText(bytes);
  if (IsValidUtf8(text)) {
    AddSplitAtLineFeeds(text, lines);
  } else {
    AddSplitAtLineFeeds(DecodeUtf8(bytes), lines);
  }
}

/// Reads records until the file ends; any failure adds its text as the last line.
template <class Decode>
void ReadRecords(Reader& reader, std::vector<std::string>& lines, Decode decode) {
  std::vector<uint8_t> payload;
  try {
    while (std::optional<std::span<const uint8_t>> record = NextRecord(reader)) {
      payload.assign(record->begin(), record->end());
      decode(payload, lines);
    }
  } catch (const Error& error) {
    lines.push_back(error.ToString());
  }
}

void ReadVersion1(Reader& reader, std::span<const uint8_t> key, const RecordCodec& codec,
                  std::vector<std::string>& lines) {
  ReadRecords(reader, lines, [key, &codec](std::vector<uint8_t>& payload, std::vector<std::string>& out) {
    codec.unscramble(payload, 0, payload.size(), key);
    out.push_back(DecodeUtf8(payload));
  });
}

/// Records after a flags word: unscrambled and decompressed as the flags say, then split at line feeds.
void ReadFlaggedRecords(Reader& reader, uint32_t flags, std::span<const uint8_t> key,
                        const RecordCodec& codec, std::vector<std::string>& lines) {
  ReadRecords(reader, lines,
              [key, flags, &codec](std::vector<uint8_t>& payload, std::vector<std::string>& out) {
                if ((flags & kScrambled) != 0) codec.unscramble(payload, 0, payload.size(), key);
                if ((flags & kCompressed) == 0) {
                  AddDecodedLines(payload, out);
                  return;
                }
                std::optional<std::vector<uint8_t>> text = codec.uncompress(payload);
                if (!text)
                  throw FormatError("a log record does not decompress: the file is damaged from here on");
                AddDecodedLines(*text, out);
              });
}

/// The text of a UTF-16 file after its byte-order mark.
std::string FromUtf16(std::span<const uint8_t> bytes, bool bigEndian) {
  std::u16string units = Utf16Units(AsText(bytes), bigEndian);
  if (bytes.size() % 2 != 0) units.push_back(static_cast<char16_t>(kReplacementCharacter));
  return ToUtf8(units);
}

std::string DecodeText(std::span<const uint8_t> file) {
  if (file.size() >= 3 && file[0] == 0xEF && file[1] == 0xBB && file[2] == 0xBF) {
    return DecodeUtf8(file.subspan(3));
  }
  if (file.size() >= 2 && file[0] == 0xFF && file[1] == 0xFE) return FromUtf16(file.subspan(2), false);
  if (file.size() >= 2 && file[0] == 0xFE && file[1] == 0xFF) return FromUtf16(file.subspan(2), true);
  return DecodeUtf8(file);
}

}  // namespace

std::string DecodeUtf8(std::span<const uint8_t> bytes) {
  const std::string_view text = AsText(bytes);
  if (IsValidUtf8(text)) return std::string(text);
  return ToUtf8(ToUtf16(text));
}

bool ReadBinary(std::span<const uint8_t> file, std::span<const uint8_t> key, const RecordCodec& codec,
                std::vector<std::string>& lines) {
  Reader reader(file);
  const uint32_t first = reader.Word();
  if ((first & ~kFlagBits) == 0) {
    ReadFlaggedRecords(reader, first, key, codec, lines);
    return true;
  }
  const auto magic = static_cast<int32_t>(first);
  if (magic != kFileMagic) {
    lines.push_back(Format("Invalid file magic: {0}", magic));
    return false;
  }
  const auto version = static_cast<int32_t>(reader.Word());
  lines.push_back(Format("File version: {0}", version));
  if (version == 1) {
    ReadVersion1(reader, key, codec, lines);
  } else if (version == 2) {
    ReadFlaggedRecords(reader, reader.Word(), key, codec, lines);
  } else {
    lines.push_back(Format("Invalid file version: {0}", version));
  }
  return true;
}

void ReadText(std::span<const uint8_t> file, std::vector<std::string>& lines) {
  const std::string text = DecodeText(file);
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      return;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
}

}  // namespace quillon::LogFileLines
