#pragma once
/// Decoding of sound files (WAV, Ogg Vorbis or Opus, MP3, FLAC and the other common forms) into samples.

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::engine {

/// Decoded sound: interleaved float frames.
struct DecodedAudio {
  std::vector<float> samples;
  int32_t channels = 0;
  int32_t frequency = 0;
};

/// Both functions are thread-safe and throw FormatError for data that is not a sound they read (IOError
/// when the file cannot be opened). A stop request ends the decoding early with what was read so far.
namespace AudioDecoder {
DecodedAudio DecodeFile(const std::string& path, std::stop_token stop = {});
/// `bytes` are a whole file's contents; `name` only labels errors.
DecodedAudio DecodeBytes(std::string_view bytes, std::string_view name);
}  // namespace AudioDecoder

}  // namespace quillon::engine
