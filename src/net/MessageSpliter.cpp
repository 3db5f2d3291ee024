#include "net/MessageSpliter.h"

#include "base/Text.h"

namespace quillon {

void MessageSpliter::ParseData(NetStreamWriter& receiveStream, FrameHandler onFrame) {
  NetStreamReader& reader = streamReaderCache_;
  reader.Reset(receiveStream.Written());
  try {
    SplitFrames(reader, onFrame);
  } catch (...) {
    // The frames handed out so far, and the one whose handler threw, are not handed out again.
    receiveStream.DiscardFront(reader.GetOffset());
    throw;
  }
  receiveStream.DiscardFront(reader.GetOffset());
}

void MessageSpliter::SplitFrames(NetStreamReader& reader, FrameHandler onFrame) {
  int32_t skipped = 0;
  while (reader.remain() >= headerLength) {
    const int32_t frameStart = reader.GetOffset();
    if (static_cast<uint16_t>(reader.ReadInt16()) != static_cast<uint16_t>(magicNumber_)) {
      reader.Seek(-1, SeekOrigin::Current);  // a net advance of one byte
      ++skipped;
      continue;
    }
    const int32_t length = reader.ReadInt32();
    if (length < 1 || length > maxMessageLength) {
      Log(LogSeverity::Error, "invalid message length, ignore it. length : " + ToText(length));
      reader.Seek(-4, SeekOrigin::Current);  // search on from just after this magic
      continue;
    }
    if (reader.remain() < length) {
      reader.Seek(frameStart, SeekOrigin::Begin);  // the rest of this frame is still on its way
      break;
    }
    reader.ReadSubStream(messageReaderCache_, length);
    const auto frame = reader.Window().subspan(static_cast<size_t>(frameStart),
                                               static_cast<size_t>(kFrameHeaderLength + length));
    onFrame(messageReaderCache_, length, frame);
  }
  if (skipped > 0) Log(LogSeverity::Warning, "lookup magic header, skip bytes count: " + ToText(skipped));
}

void MessageSpliter::Log(LogSeverity severity, const std::string& text) {
  if (onLog) onLog(severity, text);
}

}  // namespace quillon
