#pragma once
/// Cycles the frames of a GIF on a UI image.

#include <string>

#include "content/formats/gif/GifDecoder.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Image.h"

namespace quillon {

/// Loads `gifPath` when it starts (nothing when it is empty) and loops its frames forever at their
/// delays, at most one frame an engine frame, dropping the time a frame overshoots. The textures belong
/// to whoever loaded them. Main thread only.
class GifPlayer final : public Extends<GifPlayer, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Shows the frames; the object's own image when not set.
  Ref<engine::Image> image;
  std::string gifPath;
  bool isAtlas = true;

  Ref<GifSpriteList> gifSpriteList;
  int32_t gifIndex = 0;
  int32_t gifCount = 0;
  float nextTime = 0;
  float curTime = 0;
  bool canPlay = false;

  void InitGif();
  /// Starts cycling the frames; an empty list, or no image widget, changes nothing.
  void SetGifTexureList(Ref<GifSpriteList> list);

  void Start() override;
  void Update() override;

 protected:
  void OnDestroyed() override;

 private:
  void TakeOwnImage();
};

}  // namespace quillon
