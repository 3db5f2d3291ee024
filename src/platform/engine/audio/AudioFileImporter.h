#pragma once
/// Loads sound files from local paths into clips at run time, decoding them off the main thread.

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioDecoder.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

/// One import at a time: Import abandons the one in progress (its decoding stops early and its result is
/// never published) and clears isDone, isError and the clip at once. Decoding runs on the shared thread
/// pool; the result is published on the main thread at the start of a later frame, setting either isDone
/// with the clip or isError with a message. Reads WAV, Ogg (Vorbis, Opus), MP3, FLAC and AIFF. Main thread.
class AudioFileImporter : public Extends<AudioFileImporter, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  ~AudioFileImporter() override;

  /// Starts importing the file at `path`; the clip is named after the file, without its extension.
  void Import(const std::string& path);

  /// The latest import finished with a clip.
  bool isDone() const noexcept { return done_; }
  /// The latest import failed: no such file, or not a sound this importer reads.
  bool isError() const noexcept { return error_; }
  /// Why the latest import failed; empty otherwise.
  const std::string& errorMessage() const noexcept { return errorMessage_; }
  /// The latest import's clip once isDone; null before.
  Ref<AudioClip> audioClip() const { return clip_; }
  /// The path of the latest import.
  const std::string& path() const noexcept { return path_; }

 protected:
  void OnDestroyed() override;

 private:
  void Abandon();
  void Publish(const std::string& path, DecodedAudio audio, std::string failure);

  std::string path_;
  bool done_ = false;
  bool error_ = false;
  std::string errorMessage_;
  Ref<AudioClip> clip_;
  uint64_t import_ = 0;  // which import may publish
  std::stop_source stop_;
};

}  // namespace quillon::engine
