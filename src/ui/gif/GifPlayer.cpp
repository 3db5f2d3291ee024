/*
 * Start asks GifTool to load the file, and the callback hands the frames to SetGifTexureList,
 * which resets the playback state and shows the first frame. Update then advances through the list
 * by elapsed time, and does nothing until canPlay is set by a usable list.
 */
#include "ui/gif/GifPlayer.h"

#include "content/formats/gif/GifTool.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& GifPlayer::StaticType() {
  static const TypeInfo type = ClassBuilder<GifPlayer, engine::Behaviour>("Quillon.GifPlayer")
                                   .Field("image", &GifPlayer::image)
                                   .Field("gifPath", &GifPlayer::gifPath)
                                   .Field("isAtlas", &GifPlayer::isAtlas)
                                   .Build();
  return type;
}

void GifPlayer::TakeOwnImage() {
  if (!image) image = GetGameObject()->GetComponent<engine::Image>();
}

void GifPlayer::Start() {
  TakeOwnImage();
  InitGif();
}

void GifPlayer::InitGif() {
  if (gifPath.empty()) return;
  // The load may finish after this player is gone: the callback holds it weakly.
  WeakRef<GifPlayer> self(RefTo(this));
  GifTool::LoadGifTexturesFromFile(
      gifPath, Delegate<void(Ref<GifSpriteList>)>::FromCallable([self](Ref<GifSpriteList> list) {
        if (Ref<GifPlayer> player = self.Lock()) player->SetGifTexureList(std::move(list));
      }),
      isAtlas, -1);
}

void GifPlayer::SetGifTexureList(Ref<GifSpriteList> list) {
  // Looked up here as well, because a list may be handed in before Start has run.
  TakeOwnImage();
  if (!list || list->frames.empty() || !image) return;
  gifIndex = 0;
  gifSpriteList = std::move(list);
  gifCount = static_cast<int32_t>(gifSpriteList->frames.size());
  // A zero wait makes the next Update show frame 0 again; that is where its delay is taken up.
  nextTime = 0;
  curTime = 0;
  canPlay = true;
  image->setSprite(gifSpriteList->frames[0].m_sprite);
}

void GifPlayer::Update() {
  if (!canPlay) return;
  // With a delay of 0.1 s and engine frames of 0.04 s, the change comes at the third one, at 0.12
  // s, and the extra 0.02 s is dropped.
  curTime += engine::Time::DeltaTime();
  if (curTime < nextTime) return;
  // Wraps before the access, since the increment below leaves gifIndex equal to gifCount after the
  // last frame.
  if (gifIndex >= gifCount) gifIndex = 0;
  const GifSprite& frame = gifSpriteList->frames[static_cast<size_t>(gifIndex)];
  if (image) image->setSprite(frame.m_sprite);
  nextTime = frame.m_delaySec;
  curTime = 0;
  ++gifIndex;
}

void GifPlayer::OnDestroyed() {
  image = nullptr;
  gifSpriteList = nullptr;
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
