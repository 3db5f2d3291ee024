/*
 * Builds network frames with MessageDumper and takes them apart again with MessageSpliter. A frame
 * is the magic bytes 24 5F, a big-endian 32-bit body length and the body, which begins with three
 * 16-bit fields, the first two being kind and cmd. Readers and writers of the stream are tested on
 * their own first, then the splitter is fed whole, cut and damaged streams. Bytes of an unfinished
 * frame stay in the caller's writer until later reads complete it.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/Error.h"
#include "net/FrameFormat.h"
#include "net/MessageDumper.h"
#include "net/MessageSpliter.h"

namespace quillon {
namespace {

using Bytes = std::vector<uint8_t>;

// Expects two digits and one separator per byte, hence the step of 3; the last pair needs no
// separator. A literal split over two source lines must keep the blank at the join, or the pairs
// after it are read out of step.
Bytes Hex(const std::string& text) {
  Bytes bytes;
  for (size_t i = 0; i + 1 < text.size(); i += 3)
    bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return bytes;
}

Bytes Frame(int16_t cmd, const std::string& payload, int16_t kind = 16) {
  MessageDumper dumper;
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
  MessageDumper::Result result = dumper.Dump({kind, cmd, 0}, bytes);
  // result.length says how many bytes form the frame, so the data is cut to it before being joined
  // or compared.
  result.data.resize(static_cast<size_t>(result.length));
  return result.data;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(FrameCodec, BuildsFramesByteForByte) {
  MessageDumper dumper;
  std::vector<std::string> log;
  dumper.showDetailLog = true;
  dumper.onLog = NetLogger::FromCallable([&](LogSeverity, const std::string& text) { log.push_back(text); });
  const Bytes abc{'a', 'b', 'c'};
  MessageDumper::Result generic = dumper.Dump({16, 1001, 7}, abc, "generic");
  ASSERT_EQ(generic.length, 15);
  generic.data.resize(15);
  // The length 00 00 00 09 counts the 6 bytes of the body header and the 3 of the payload. The
  // magic and the length field add 6 more, which makes the 15 checked above.
  EXPECT_EQ(generic.data, Hex("24 5F 00 00 00 09 00 10 03 E9 00 07 61 62 63"));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0],
            "writeMessage: 1001 generic\nlength: 15\nbytes:24-5F-00-00-00-09-00-10-03-E9-00-07-61-62-63");

  NetStreamWriter payload;
  WriteKeepAlive(payload, {28800, 3600, 50});
  MessageDumper::Result keepAlive = dumper.Dump({1, 100, 5}, payload.Written());
  ASSERT_EQ(keepAlive.length, 32);
  keepAlive.data.resize(32);
  // The length 1A is 26: 6 bytes of body header, then two 8-byte numbers and one of 4. 28800 is 70
  // 80, 3600 is 0E 10 and 50 is 32.
  EXPECT_EQ(keepAlive.data,
            Hex("24 5F 00 00 00 1A 00 01 00 64 00 05 00 00 00 00 00 00 70 80 00 00 00 00 00 00 0E "
                "10 00 00 00 32"));
}

TEST(FrameCodec, NumbersAreBigEndianAndShortReadsGiveZero) {
  // Starting without any capacity makes the first write grow the buffer.
  NetStreamWriter writer(0);
  writer.WriteDouble(1.0);
  writer.WriteInt32(-2);
  writer.WriteFloat(-0.5f);
  EXPECT_EQ(Bytes(writer.Written().begin(), writer.Written().end()),
            Hex("3F F0 00 00 00 00 00 00 FF FF FF FE BF 00 00 00"));

  NetStreamReader reader(writer.Written());
  EXPECT_EQ(reader.ReadDouble(), 1.0);
  EXPECT_EQ(reader.ReadInt32(), -2);
  // This takes the first two of the float's four bytes, BF 00 00 00, and leaves two at offset 8 +
  // 4 + 2 = 14.
  EXPECT_EQ(reader.ReadInt16(), static_cast<int16_t>(0xBF00));
  EXPECT_EQ(reader.ReadInt64(), 0);  // two bytes left: 0, and the position stays
  EXPECT_EQ(reader.GetOffset(), 14);
  EXPECT_FALSE(reader.ReadBytes(3).has_value());
  EXPECT_FALSE(reader.ReadString(0).has_value());
  // A sub-stream that is too long throws, where the reads above return a zero or no value.
  EXPECT_THROW(reader.ReadSubStream(3), IndexError);
  // The last two bytes are still there, so none of the failed reads moved the position.
  EXPECT_EQ(*reader.ReadBytes(2), Bytes(2, 0));
  EXPECT_TRUE(reader.empty());

  // A short keep-alive body: the missing fields are 0.
  const Bytes shortKeepAlive = Hex("00 00 00 00 00 00 70 80 00 00");
  NetStreamReader shortReader(shortKeepAlive);
  // The first field uses 8 of the 10 bytes. The 2 left are too few for the next 8-byte field, and
  // as that read does not consume them, they are too few for the last field as well.
  EXPECT_EQ(ReadKeepAlive(shortReader), (KeepAlivePayload{28800, 0, 0}));
}

TEST(FrameCodec, WritersGrowByDoublingInMultiplesOfEight) {
  struct Case {
    int32_t start;
    int32_t wanted;
    int32_t grown;
  };
  // 10250 is met by doubling 10240, and 38 is rounded up to 40, the next multiple of eight. 90
  // fits into 100, so that size stays, though it is no multiple of eight.
  for (const Case c : {Case{10240, 10250, 20480}, Case{0, 38, 40}, Case{0, 3, 16}, Case{100, 90, 100}}) {
    NetStreamWriter writer(c.start);
    writer.WriteInt8(42);
    writer.Reserve(c.wanted);
    EXPECT_EQ(writer.GetLength(), c.grown) << c.start << " -> " << c.wanted;
    // The byte written before Reserve must survive the move to a larger buffer.
    EXPECT_EQ(writer.Written()[0], 42);
  }
}

struct Received {
  int16_t kind;
  int16_t cmd;
  std::string payload;
  bool operator==(const Received&) const = default;
};

/// Feeds `chunks` to a splitter one read at a time, recording frames and log lines.
struct SplitRun {
  std::vector<Received> frames;
  std::vector<std::string> log;
  Bytes left;

  explicit SplitRun(const std::vector<Bytes>& chunks) {
    MessageSpliter spliter;
    spliter.onLog =
        NetLogger::FromCallable([&](LogSeverity, const std::string& text) { log.push_back(text); });
    // One stream and one splitter serve all chunks, so the rest of one read is still there for the
    // next. The small start size makes the stream grow under way.
    NetStreamWriter stream(16);
    for (const Bytes& chunk : chunks) {
      stream.WriteBytes(chunk);
      spliter.ParseData(stream, [&](NetStreamReader& body, int32_t length, std::span<const uint8_t> frame) {
        // length counts the body alone, while the span covers the whole frame with its header.
        EXPECT_EQ(static_cast<int32_t>(frame.size()), length + kFrameHeaderLength);
        const BodyHeader header = ReadBodyHeader(body);
        frames.push_back({header.kind, header.cmd, body.ReadString(body.remain()).value_or("")});
      });
    }
    // What the splitter did not consume: the start of a frame that is still waiting for bytes.
    left.assign(stream.Written().begin(), stream.Written().end());
  }
};

TEST(FrameCodec, SplitsStreamsIntoFrames) {
  const Bytes one = Frame(1, "first");
  const Bytes two = Frame(2, "second");
  const Bytes badZero = Hex("24 5F 00 00 00 00");
  // 00 A0 00 01 is 10485761, one more than 10 * 1024 * 1024.
  const Bytes badHuge = Hex("24 5F 00 A0 00 01");
  struct Case {
    const char* name;
    std::vector<Bytes> chunks;
    std::vector<Received> frames;
    std::vector<std::string> log;
    Bytes left;
  };
  // After an invalid length just the two magic bytes are dropped and the search starts again
  // behind them. The four length bytes are then skipped as junk, which is why the log counts 4 and
  // not 6. After a lone 24 the search must look at the very next byte again, as that may begin the
  // real magic. A body of 2 bytes holds the kind alone, so cmd reads as 0.
  const Case cases[] = {
      {"two frames in one read", {Join({one, two})}, {{16, 1, "first"}, {16, 2, "second"}}, {}, {}},
      {"junk before a frame",
       {Join({Hex("01 24 07"), one})},
       {{16, 1, "first"}},
       {"lookup magic header, skip bytes count: 3"},
       {}},
      {"a half magic before a frame",
       {Join({Hex("24"), one})},
       {{16, 1, "first"}},
       {"lookup magic header, skip bytes count: 1"},
       {}},
      {"length 0, then a frame",
       {Join({badZero, two})},
       {{16, 2, "second"}},
       {"invalid message length, ignore it. length : 0", "lookup magic header, skip bytes count: 4"},
       {}},
      {"length past the limit, then a frame",
       {Join({badHuge, two})},
       {{16, 2, "second"}},
       {"invalid message length, ignore it. length : 10485761", "lookup magic header, skip bytes count: 4"},
       {}},
      {"fewer bytes than a header", {Hex("24 5F 00 00 00")}, {}, {}, Hex("24 5F 00 00 00")},
      {"a truncated frame waits",
       {Bytes(one.begin(), one.end() - 1)},
       {},
       {},
       Bytes(one.begin(), one.end() - 1)},
      {"a truncated frame completes",
       {Bytes(one.begin(), one.end() - 1), Bytes(1, one.back())},
       {{16, 1, "first"}},
       {},
       {}},
      {"a body of only the kind", {Hex("24 5F 00 00 00 02 00 10")}, {{16, 0, ""}}, {}, {}},
      {"other kinds reach the decoder", {Frame(3, "x", 22)}, {{22, 3, "x"}}, {}, {}},
  };
  for (const Case& c : cases) {
    const SplitRun run(c.chunks);
    EXPECT_EQ(run.frames, c.frames) << c.name;
    EXPECT_EQ(run.log, c.log) << c.name;
    EXPECT_EQ(run.left, c.left) << c.name;
  }
}

TEST(FrameCodec, LosesNoFrameWhateverTheReadBoundaries) {
  // Frames of many sizes with junk between them, cut at every byte and at random boundaries.
  std::mt19937 random(3);
  Bytes stream;
  std::vector<Received> expected;
  for (int16_t i = 0; i < 60; ++i) {
    const std::string payload(std::uniform_int_distribution<size_t>(0, 700)(random),
                              static_cast<char>('a' + i % 26));
    const Bytes frame = Frame(i, payload);
    stream.insert(stream.end(), frame.begin(), frame.end());
    expected.push_back({16, i, payload});
    for (int junk = std::uniform_int_distribution<int>(0, 3)(random); junk > 0; --junk) {
      // Junk starts at 0x25, so it holds no 24 and cannot look like the start of a frame.
      stream.push_back(static_cast<uint8_t>(std::uniform_int_distribution<int>(0x25, 0xFF)(random)));
    }
  }
  // With reads of one byte the splitter sees each unfinished state of a frame: half a magic, part
  // of a length, a body short of its end.
  std::vector<Bytes> bytewise;
  for (uint8_t byte : stream) bytewise.push_back({byte});
  EXPECT_EQ(SplitRun(bytewise).frames, expected);

  std::vector<Bytes> chunks;
  for (size_t at = 0; at < stream.size();) {
    // A size is at least 1 and at most what is left, so the loop ends exactly at the end of the
    // stream.
    const size_t size = std::min(stream.size() - at, std::uniform_int_distribution<size_t>(1, 2000)(random));
    chunks.emplace_back(stream.begin() + static_cast<ptrdiff_t>(at),
                        stream.begin() + static_cast<ptrdiff_t>(at + size));
    at += size;
  }
  EXPECT_EQ(SplitRun(chunks).frames, expected);
}

TEST(FrameCodec, AThrowingHandlerConsumesItsFrameAndThoseBefore) {
  MessageSpliter spliter;
  NetStreamWriter stream;
  stream.WriteBytes(Join({Frame(1, "a"), Frame(2, "b"), Frame(3, "c")}));
  std::vector<int16_t> seen;
  auto handler = [&](NetStreamReader& body, int32_t, std::span<const uint8_t>) {
    seen.push_back(ReadBodyHeader(body).cmd);
    if (seen.back() == 2) throw FormatError("bad payload");
  };
  EXPECT_THROW(spliter.ParseData(stream, handler), FormatError);
  // The second call adds no bytes and goes on with frame 3. Had the frame whose handler threw
  // stayed in the stream, cmd 2 would be seen twice and throw again.
  spliter.ParseData(stream, handler);
  EXPECT_EQ(seen, (std::vector<int16_t>{1, 2, 3}));
  // An offset of 0 shows that all three frames are gone from the stream.
  EXPECT_EQ(stream.GetOffset(), 0);
}

}  // namespace
}  // namespace quillon
