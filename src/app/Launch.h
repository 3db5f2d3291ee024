#pragma once
/// The launch view: the first screen of a cold start when it is enabled. The launch animation plays over
/// the background picture; when it completes, the content update's view opens, or with the update
/// switched off the script host starts.

#include <vector>

#include "base/TypeInfo.h"
#include "content/bundles/AssetBundleInfo.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TweenAnimation.h"
#include "ui/video/PlayVideo.h"
#include "ui/video/SkipVideo.h"

namespace quillon {

/// On the root of "Launch.prefab" in the launch bundle. Main thread.
class Launch final : public Extends<Launch, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The launch animation; its completion continues the launch. Without one the launch goes on at once.
  Ref<tween::TweenAnimation> launchAnimation;
  /// The video player; without one both videos are skipped.
  Ref<PlayVideo> m_playVideo;
  /// The skip prompt of the game-start video.
  Ref<SkipVideoV2> m_skipVideo;
  std::string launchVideoName = "launch.mp4";
  std::string launchEndVideoName = "gameStart.mp4";
  /// Backdrop shown while a video plays.
  Ref<engine::GameObject> videoBG;
  /// The animated launch elements, hidden while a video plays.
  std::vector<Ref<engine::GameObject>> animatorGo;
  /// Logo shown when the launch video failed.
  Ref<engine::GameObject> m_vesperLogoImg;

  /// The image of the child "TransitBG", which shows the background picture.
  Ref<engine::Image> TransitBG;
  /// The retained bundle of the background picture.
  Ref<AssetBundleInfo> bgBundle;
  /// The name of the background picture in bgBundle: "bj.jpg", or the file name of the configured
  /// picture when the bundle has no "bj.jpg"; empty when the view keeps its own picture.
  std::string backgroundAsset;

  /// Instantiates the view under `parent` (the canvas's "top" when not alive) and stores it as the
  /// runtime's launch view; null when the launch bundle or "Launch.prefab" is missing.
  static Ref<Launch> Create(const Ref<engine::Transform>& parent);

  /// Plays the launch video, or finishes at once without a player.
  void ShowVideo();
  void onFinishVideo(bool bSucceed);
  void onStartVideo() { SetShowVideoUIState(true); }
  void LaterHideVideoUI() { SetShowVideoUIState(false); }
  void SetShowVideoUIState(bool bShowVideo);
  /// The launch animation completed: the game-start video when there is a player and the configuration
  /// allows it for the build's SDK, then StartValidateFiles.
  void OnTweenAnimFinish();
  /// Stops the playing video; the player then reports the end through its finish callback.
  void SkipVideo();
  /// Leaves the launch view for the update or the scripts, whatever the video's outcome.
  void StartValidateFiles(bool bSucceed);

  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadBackground();
  void ListenForAnimationEnd();
};

}  // namespace quillon
