/*
 * Decodes sound through libsndfile into interleaved floats. DecodeFile opens a path and
 * DecodeBytes presents a memory buffer as virtual I/O; both pass the open handle to ReadAll, which
 * checks the layout and reads block by block until the data ends, a stop is requested or the
 * length limit is passed. FileHandle closes the handle on each way out, exceptions included.
 */
#include "platform/engine/audio/AudioDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/Error.h"
#include "base/Text.h"

namespace quillon::engine::AudioDecoder {
namespace {

// Also bounds the work between two checks for a stop request: about 0.37 seconds of sound at 44100
// Hz.
constexpr sf_count_t kChunkFrames = 16384;
// Beyond this a file is taken for damaged rather than decoded into gigabytes of samples.
constexpr sf_count_t kMaxFrames = sf_count_t{1} << 28;

struct CloseFile {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using FileHandle = std::unique_ptr<SNDFILE, CloseFile>;

/// A whole file in memory, read through the library's virtual I/O.
struct MemoryFile {
  // A view, so the caller's buffer must outlive the handle that reads through it.
  std::string_view bytes;
  sf_count_t offset = 0;

  static sf_count_t Length(void* self) { return static_cast<sf_count_t>(Of(self).bytes.size()); }
  // Clamping keeps the offset within 0 and the length, which Read needs for its subtraction and
  // its pointer. In a 100-byte file, -20 from SEEK_END gives 80, and 150 from the start gives 100.
  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    MemoryFile& file = Of(self);
    const sf_count_t base = whence == SEEK_CUR ? file.offset : whence == SEEK_END ? Length(self) : 0;
    file.offset = std::clamp<sf_count_t>(base + offset, 0, Length(self));
    return file.offset;
  }
  // Returns fewer bytes than asked near the end and 0 at the end.
  static sf_count_t Read(void* out, sf_count_t count, void* self) {
    MemoryFile& file = Of(self);
    const sf_count_t taken = std::clamp<sf_count_t>(count, 0, Length(self) - file.offset);
    std::memcpy(out, file.bytes.data() + file.offset, static_cast<size_t>(taken));
    file.offset += taken;
    return taken;
  }
  static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t Tell(void* self) { return Of(self).offset; }
  static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
};

// These limits equal those of AudioClip::CheckFormat, so a layout accepted here is accepted there.
// After a stop request the result may be partial or empty.
DecodedAudio ReadAll(SNDFILE* file, const SF_INFO& info, std::string_view name, std::stop_token stop) {
  if (info.channels < 1 || info.channels > 8 || info.samplerate < 1 || info.samplerate > 384000) {
    throw FormatError(Format("{0}: unsupported sound layout ({1} channels at {2} Hz)", name, info.channels,
                             info.samplerate));
  }
  DecodedAudio audio;
  audio.channels = info.channels;
  audio.frequency = info.samplerate;
  const auto channels = static_cast<size_t>(info.channels);
  // The frame count is exact for PCM and an estimate for compressed forms; it only sizes the first block.
  if (info.frames > 0 && info.frames < kMaxFrames)
    audio.samples.reserve(static_cast<size_t>(info.frames) * channels);
  std::vector<float> spill;  // used only once the estimate is filled, so that reading to the end never copies
  while (!stop.stop_requested()) {
    const size_t used = audio.samples.size();
    // Whole frames that still fit without reallocating. If exactly 20000 stereo frames were
    // reserved, the first pass reads 16384 straight into the vector, the next has room for 3616,
    // and later ones go through the spill block.
    const size_t room = (audio.samples.capacity() - used) / channels;
    sf_count_t got = 0;
    if (room > 0) {
      const auto frames = static_cast<sf_count_t>(std::min<size_t>(room, kChunkFrames));
      audio.samples.resize(used + static_cast<size_t>(frames) * channels);
      got = std::max<sf_count_t>(sf_readf_float(file, audio.samples.data() + used, frames), 0);
      // Cuts off the zero-filled tail when fewer frames arrived than were asked for.
      audio.samples.resize(used + static_cast<size_t>(got) * channels);
    } else {
      spill.resize(static_cast<size_t>(kChunkFrames) * channels);
      got = std::max<sf_count_t>(sf_readf_float(file, spill.data(), kChunkFrames), 0);
      audio.samples.insert(audio.samples.end(), spill.begin(),
                           spill.begin() + static_cast<std::ptrdiff_t>(got) * info.channels);
    }
    // Zero frames can mean the end or a failure; the sf_error check after the loop tells them
    // apart.
    if (got == 0) break;
    // Tests the frames really decoded, since the header's count may be missing or wrong.
    if (audio.samples.size() / channels > static_cast<size_t>(kMaxFrames))
      throw FormatError(Format("{0}: too long to decode", name));
  }
  if (sf_error(file) != SF_ERR_NO_ERROR) {
    throw FormatError(Format("{0}: damaged sound data ({1})", name, std::string_view(sf_strerror(file))));
  }
  if (audio.samples.empty() && !stop.stop_requested()) throw FormatError(Format("{0}: no sound data", name));
  return audio;
}

}  // namespace

DecodedAudio DecodeFile(const std::string& path, std::stop_token stop) {
  // With an error code the check does not throw, so a failed lookup also ends as the IOError
  // below.
  std::error_code ignored;
  if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) {
    throw IOError(Format("{0}: no such sound file", path));
  }
  SF_INFO info{};
  FileHandle file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file)
    throw FormatError(Format("{0}: not a sound file ({1})", path, std::string_view(sf_strerror(nullptr))));
  return ReadAll(file.get(), info, path, stop);
}

DecodedAudio DecodeBytes(std::string_view bytes, std::string_view name) {
  // Declared before the handle and therefore destroyed after it, so closing never calls back into
  // a dead object.
  MemoryFile memory{bytes};
  SF_VIRTUAL_IO io{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, &MemoryFile::Write,
                   &MemoryFile::Tell};
  SF_INFO info{};
  FileHandle file(sf_open_virtual(&io, SFM_READ, &info, &memory));
  if (!file)
    throw FormatError(Format("{0}: not a sound file ({1})", name, std::string_view(sf_strerror(nullptr))));
  // An empty stop token never reports a stop, so the buffer is read to its end.
  return ReadAll(file.get(), info, name, {});
}

}  // namespace quillon::engine::AudioDecoder
