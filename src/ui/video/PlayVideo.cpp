/*
 * Drives a video player through polling timers: the path is resolved and the file extracted if
 * need be, the player prepares, and CheckIsPlay repeats until it is ready, then starts playback
 * and swaps itself for an end check and a stall check. Success, failure and stop all end in
 * FinishPlayVideo, which takes the timers down before it reports. The error listener stays on the
 * player across videos until OnDestroy takes it off.
 */
#include "ui/video/PlayVideo.h"

#include <algorithm>
#include <cctype>

#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "core/config/GameConfig.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/render/camera/Camera.h"

namespace quillon {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Adding and removing both build their delegate here from the same object and method, because the
// removal has to match what was added.
Delegate<void(Ref<engine::VideoPlayer>, std::string)> ErrorListener(
    PlayVideo* self, void (PlayVideo::*method)(Ref<engine::VideoPlayer>, std::string)) {
  return Delegate<void(Ref<engine::VideoPlayer>, std::string)>::Bind(self, method);
}

}  // namespace

const TypeInfo& PlayVideo::StaticType() {
  static const TypeInfo type = ClassBuilder<PlayVideo, engine::Behaviour>("Quillon.PlayVideo")
                                   .Field("videoPlayer", &PlayVideo::videoPlayer)
                                   .Field("audioSource", &PlayVideo::audioSource)
                                   .Field("image", &PlayVideo::image)
                                   .Method("CheckIsPlay", &PlayVideo::CheckIsPlay)
                                   .Method("CheckIsPlayFinish", &PlayVideo::CheckIsPlayFinish)
                                   .Method("CheckFramePlayExcept", &PlayVideo::CheckFramePlayExcept)
                                   .Build();
  return type;
}

void PlayVideo::Start() {
  if (videoPlayer) videoPlayer->playOnAwake = false;
  if (audioSource) audioSource->SetVolume(1);
}

void PlayVideo::ShowVideo(const std::string& videoName, OnPlayVideoFinish callback) {
  onPlayVideoFinish_ = std::move(callback);
  // A stall count left by the previous video would make a healthy one look stalled.
  nLastFrame = -1;
  InitVideo(videoName);
}

void PlayVideo::InitVideo(const std::string& videoName) {
  // "Intro.MP4" becomes "video/intro.mp4".
  videoPath = "video/" + Lower(videoName);
  videoFilePath = GameConfig::GetPathInCache(videoPath);
  if (image) image->SetEnabled(false);
  // The package is touched only when the cache has no such file. Extraction goes by the relative
  // path, the player by the cache path.
  if (FileTool::IsFile(videoFilePath) || FileSystem::ExtractFile(videoPath, false)) {
    StartPlayVideo();
  } else {
    FinishPlayVideo(false);
  }
}

void PlayVideo::StartPlayVideo() {
  engine::Debug::Log("*****StartPlayVideo***videoUrl" + videoFilePath);
  if (!videoPlayer) return FinishPlayVideo(false);
  if (!subscribed_) {
    videoPlayer->errorReceived().Add(ErrorListener(this, &PlayVideo::OnVideoPlayError));
    subscribed_ = true;
  }
  // A player set to another source keeps what it was given; the path then plays no part.
  if (videoPlayer->source == engine::VideoSource::Url) videoPlayer->url = videoFilePath;
  videoPlayer->SetTargetAudioSource(0, audioSource);
  videoPlayer->targetCamera = engine::Camera::Main();
  videoPlayer->Prepare();
  CancelInvoke("CheckIsPlay");
  InvokeRepeating("CheckIsPlay", 1, 1);
  // The first repeat comes after a second, so this call starts a player that is ready at once. It
  // has to follow InvokeRepeating: on success it cancels that poll, which would otherwise be set
  // up afterwards and start the video again.
  CheckIsPlay();
}

void PlayVideo::CheckIsPlay() {
  if (!videoPlayer || !videoPlayer->isPrepared()) return;
  if (image) image->SetEnabled(true);
  videoPlayer->Play();
  if (image) image->setTexture(videoPlayer->texture());
  CancelInvoke("CheckIsPlay");
  InvokeRepeating("CheckIsPlayFinish", 1, 1);
  InvokeRepeating("CheckFramePlayExcept", 2, 2);
}

void PlayVideo::CheckIsPlayFinish() {
  // Frames count from 0, so a video of 300 frames is over at frame 299.
  if (videoPlayer && videoPlayer->frame() >= static_cast<int64_t>(videoPlayer->frameCount()) - 1) {
    FinishPlayVideo(true);
  }
}

void PlayVideo::CheckFramePlayExcept() {
  auto frame = static_cast<int32_t>(videoPlayer ? videoPlayer->frame() : -1);
  // Readings of 48, 96 and 96 fail at the third. A first reading of -1, also used for a missing
  // player, equals the reset value and fails at once.
  bool stalled = frame == nLastFrame;
  nLastFrame = frame;
  if (stalled) FinishPlayVideo(false);
}

void PlayVideo::OnVideoPlayError(Ref<engine::VideoPlayer>, std::string message) {
  engine::Debug::Log("*******VideoPlayErrorMessage*******" + message);
  FinishPlayVideo(false);
}

void PlayVideo::StopVideo() {
  if (videoPlayer) videoPlayer->Stop();
  FinishPlayVideo(false);
}

void PlayVideo::FinishPlayVideo(bool bSucceed) {
  CancelInvoke("CheckIsPlayFinish");
  CancelInvoke("CheckFramePlayExcept");
  CancelInvoke("CheckIsPlay");
  // Cleared before the call: a callback that shows the next video keeps that video's callback.
  OnPlayVideoFinish callback = std::move(onPlayVideoFinish_);
  onPlayVideoFinish_ = nullptr;
  // A second finish, such as StopVideo after the end, finds no callback and reports nothing.
  if (callback) callback(bSucceed);
}

void PlayVideo::OnDestroyed() {
  // The player's error listener holds this component until OnDestroy removed it; the rest goes here.
  videoPlayer = nullptr;
  audioSource = nullptr;
  image = nullptr;
  onPlayVideoFinish_ = nullptr;
  engine::Behaviour::OnDestroyed();
}

void PlayVideo::OnDestroy() {
  if (videoPlayer && subscribed_)
    videoPlayer->errorReceived().Remove(ErrorListener(this, &PlayVideo::OnVideoPlayError));
}

}  // namespace quillon
