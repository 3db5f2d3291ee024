#pragma once
/// Plays a video file into a texture, decoded by FFmpeg, which is loaded when the first video opens.

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

class AudioSource;

/// Where the video comes from: a clip asset, or a file named by `url`.
enum class VideoSource : int32_t { VideoClip = 0, Url = 1 };

/// Prepare opens the file in the next frame and decodes its first picture; then isPrepared holds, or
/// errorReceived is raised with the reason (a missing file, no video stream, or FFmpeg that cannot be
/// loaded). Play advances by the frame's scaled time: the shown frame's index, counted from 0, follows
/// the stream's timestamps, and stays on the last frame at the end. The picture is an RGBA texture of
/// the video's size, rows bottom first. Audio tracks are routed to a source but not decoded. Main thread.
class VideoPlayer final : public Extends<VideoPlayer, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  VideoPlayer();
  ~VideoPlayer() override;

  VideoSource source = VideoSource::Url;
  std::string url;
  Ref<Object> clip;
  bool playOnAwake = true;
  /// The camera the picture is meant for.
  Ref<Component> targetCamera;

  void Prepare();
  void Play();
  void Pause() { playing_ = false; }
  /// Stops and forgets the decoded state; a later Prepare starts over.
  void Stop();
  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  /// The shown frame, -1 before the first.
  int64_t frame() const { return frame_; }
  /// The stream's frames, from its header or its duration and rate.
  uint64_t frameCount() const { return frameCount_; }
  float frameRate() const { return frameRate_; }
  const Ref<Texture2D>& texture() const { return texture_; }

  void SetTargetAudioSource(uint16_t track, Ref<AudioSource> audio);
  Ref<AudioSource> GetTargetAudioSource(uint16_t track) const { return track == 0 ? audio_ : nullptr; }
  void EnableAudioTrack(uint16_t track, bool enabled) {
    audioEnabled_ = track == 0 ? enabled : audioEnabled_;
  }

  /// The player and the reason, raised in the frame the error is found.
  Event<Ref<VideoPlayer>, std::string>& errorReceived() { return errorReceived_; }

  /// Whether FFmpeg's libraries could be loaded (loads them on first use). Any thread.
  static bool DecoderAvailable();

  void Awake() override;
  void Update() override;

 protected:
  void OnDestroyed() override;

 private:
  struct Decoder;
  void Open();
  void Fail(const std::string& reason);
  /// Decodes up to the picture due at `seconds`; false at the end of the stream.
  bool DecodeUntil(double seconds);

  std::unique_ptr<Decoder> decoder_;
  Ref<Texture2D> texture_;
  Ref<AudioSource> audio_;
  Event<Ref<VideoPlayer>, std::string> errorReceived_;
  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  bool audioEnabled_ = true;
  bool ended_ = false;
  int64_t frame_ = -1;
  uint64_t frameCount_ = 0;
  float frameRate_ = 0;
  double playTime_ = 0;
};

const TypeInfo& DescribeType(TypeTag<VideoSource>);

}  // namespace quillon::engine
