#include "diagnostics/logview/LogFileLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/native/CorvaneDLL.h"
#include "platform/corvane/LogScramble.h"
#include "platform/corvane/Zlib.h"

namespace quillon {
namespace {

const std::vector<uint8_t> kKey = CorvaneDLL::fzlnelbpatni();
const LogFileLines::RecordCodec kCodec{&CorvaneDLL::TranslateBytes, &CorvaneDLL::zlibUncompress};

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

/// A log file built by hand, word by word and record by record.
struct FileBuilder {
  std::vector<uint8_t> bytes;

  FileBuilder& Word(uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return *this;
  }
  FileBuilder& Header(int32_t version, std::optional<uint32_t> flags = std::nullopt) {
    Word(0x00676C62).Word(static_cast<uint32_t>(version));
    if (flags) Word(*flags);
    return *this;
  }
  /// A record as stored: compressed, then scrambled, as the flags ask.
  FileBuilder& Record(std::string_view text, bool scramble, bool compress) {
    std::vector<uint8_t> payload = Bytes(text);
    if (compress) payload = *corvane::Compress(payload, 6);
    if (scramble) corvane::ScrambleBytes(payload, 0, payload.size(), kKey);
    return Raw(static_cast<int32_t>(payload.size()), payload);
  }
  FileBuilder& Raw(int32_t length, const std::vector<uint8_t>& payload) {
    Word(static_cast<uint32_t>(length));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return *this;
  }
};

std::vector<std::string> Read(const std::vector<uint8_t>& file, bool expectBinary = true) {
  std::vector<std::string> lines;
  EXPECT_EQ(LogFileLines::ReadBinary(file, kKey, kCodec, lines), expectBinary);
  return lines;
}

using Lines = std::vector<std::string>;

TEST(LogFileLines, ReadsEachVersionAndFlagCombination) {
  // The log file: its flags word, then records, split at every line feed with empty pieces kept and a
  // carriage return left in place.
  for (uint32_t flags : {0u, 1u, 2u, 3u}) {
    FileBuilder file;
    file.Word(flags).Raw(0, {}).Record("a\nb\n", flags & 1, flags & 2).Record("c\r", flags & 1, flags & 2);
    EXPECT_EQ(Read(file.bytes), (Lines{"a", "b", "", "c\r"})) << flags;
  }

  // The versioned files of earlier builds.
  // Version 1: always scrambled, one line a record whatever it holds; lengths of 0 or less are passed
  // over, and the next four bytes are the next length.
  FileBuilder v1;
  v1.Header(1)
      .Raw(0, {})
      .Raw(-5, {})
      .Record("one\ntwo", true, false)
      .Record("0123456789abcdefghijk", true, false);
  EXPECT_EQ(Read(v1.bytes), (Lines{"File version: 1", "one\ntwo", "0123456789abcdefghijk"}));

  // Version 2 splits at every line feed and keeps empty pieces; a carriage return stays.
  for (uint32_t flags : {0u, 1u, 2u, 3u, 0xFFFFFFFFu}) {
    FileBuilder v2;
    v2.Header(2, flags).Record("a\nb\n", flags & 1, flags & 2).Record("c\r", flags & 1, flags & 2);
    EXPECT_EQ(Read(v2.bytes), (Lines{"File version: 2", "a", "b", "", "c\r"})) << flags;
  }

  FileBuilder v3;
  v3.Header(3).Record("never read", true, false);
  EXPECT_EQ(Read(v3.bytes), (Lines{"File version: 3", "Invalid file version: 3"}));
}

TEST(LogFileLines, DamagedFilesKeepWhatWasReadAndSayWhereReadingStopped) {
  // The last record cut short: the bytes present are still shown.
  FileBuilder cut;
  cut.Header(1).Record("whole", true, false).Record("cut short here", true, false);
  cut.bytes.resize(cut.bytes.size() - 5);
  const Lines cutLines = Read(cut.bytes);
  ASSERT_EQ(cutLines.size(), 3u);  // the cut record's nine bytes are unscrambled as a block of nine
  EXPECT_EQ(cutLines[1], "whole");
  EXPECT_FALSE(cutLines[2].empty());

  // A record that does not decompress ends the reading with a clear line; the earlier ones stay.
  FileBuilder bad;
  bad.Header(2, 3).Record("kept", true, true).Raw(4, {1, 2, 3, 4}).Record("after", true, true);
  Lines lines = Read(bad.bytes);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "kept");
  EXPECT_EQ(lines[2].rfind("FormatError: a log record does not decompress", 0), 0u) << lines[2];

  // A hostile length takes no more than the bytes that remain.
  FileBuilder huge;
  huge.Header(2, 0).Raw(0x7FFFFFFF, Bytes("tiny"));
  EXPECT_EQ(Read(huge.bytes), (Lines{"File version: 2", "tiny"}));

  // Bytes that are not UTF-8 are replaced, never passed on.
  FileBuilder binary;
  binary.Header(2, 0).Raw(3, {0x61, 0xFF, 0x62});
  EXPECT_EQ(Read(binary.bytes)[1],
            "a\xEF\xBF\xBD"
            "b");

  // A file that ends inside its first word or a versioned header is an end-of-stream error for the caller.
  for (std::vector<uint8_t> shortFile :
       {std::vector<uint8_t>{}, std::vector<uint8_t>{0x62, 0x6C, 0x67}, FileBuilder().Word(0x00676C62).bytes,
        FileBuilder().Header(2).bytes}) {
    std::vector<std::string> out;
    EXPECT_THROW(LogFileLines::ReadBinary(shortFile, kKey, kCodec, out), EndOfStreamError)
        << shortFile.size();
  }
}

TEST(LogFileLines, OtherFilesAreShownAsText) {
  std::vector<std::string> lines;
  EXPECT_FALSE(LogFileLines::ReadBinary(Bytes("abcd\r\nline two\rthree\n"), kKey, kCodec, lines));
  LogFileLines::ReadText(Bytes("abcd\r\nline two\rthree\n"), lines);
  // "abcd" as a little-endian signed word.
  EXPECT_EQ(lines, (Lines{"Invalid file magic: 1684234849", "abcd", "line two", "three"}));
  // A first word with a bit no flag uses is no flags word either.
  lines.clear();
  EXPECT_FALSE(LogFileLines::ReadBinary(FileBuilder().Word(4).bytes, kKey, kCodec, lines));
  EXPECT_EQ(lines, (Lines{"Invalid file magic: 4"}));

  struct Case {
    std::vector<uint8_t> bytes;
    Lines expected;
  };
  for (const Case& c : {Case{{0xEF, 0xBB, 0xBF, 'x', '\n', '\n', 'y'}, {"x", "", "y"}},
                        Case{{0xFF, 0xFE, 'h', 0, 'i', 0, '\n', 0, 0x60, 0x4F}, {"hi", "你"}},
                        Case{{0xFE, 0xFF, 0, 'o', 0, 'k'}, {"ok"}}, Case{{}, {}}}) {
    Lines out;
    LogFileLines::ReadText(c.bytes, out);
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
}  // namespace quillon
