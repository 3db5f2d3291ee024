#pragma once
/// Plays one video from the writable cache into a raw image and reports once whether it ran to its end.

#include <string>

#include "base/Delegate.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/video/VideoPlayer.h"

namespace quillon {

/// A file missing from the cache is copied out of the package first. Once playing, the end is checked
/// every second and a stall (no new frame in two seconds) every two; the callback is called at most once
/// per ShowVideo: true at the last frame, false for a missing file, a player error, a stall or a stop.
/// Finishing cancels every check, the preparation poll included, and the callback is cleared before it
/// runs, so a callback may start the next video. Main thread only.
class PlayVideo final : public Extends<PlayVideo, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  using OnPlayVideoFinish = Delegate<void(bool bSucceed)>;

  Ref<engine::VideoPlayer> videoPlayer;
  Ref<engine::AudioSource> audioSource;
  Ref<engine::RawImage> image;
  std::string videoPath;
  std::string videoFilePath;
  int32_t nLastFrame = -1;

  /// Plays "video/" + the name in lower case.
  void ShowVideo(const std::string& videoName, OnPlayVideoFinish callback);
  /// Stops the player, then finishes with false.
  void StopVideo();

  void CheckIsPlay();
  void CheckIsPlayFinish();
  void CheckFramePlayExcept();

  void Start() override;
  void OnDestroy() override;

 protected:
  void OnDestroyed() override;

 private:
  void InitVideo(const std::string& videoName);
  void StartPlayVideo();
  void OnVideoPlayError(Ref<engine::VideoPlayer> player, std::string message);
  void FinishPlayVideo(bool bSucceed);

  OnPlayVideoFinish onPlayVideoFinish_;
  bool subscribed_ = false;
};

}  // namespace quillon
