#pragma once
/// Drives a cooldown sweep material on an image for a given time.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/material/Material.h"
#include "platform/engine/ui/Image.h"

namespace quillon {

/// Enabled only while a cooldown runs: the image then shows a private copy of the cooldown material
/// (its "_Ratio", "_CosAngle" and "_Forward" written each frame) and, with `manageClick`, takes no
/// pointer hits. When the time is up the image gets its own material back. Times are the engine's game
/// time in seconds. Nothing touches the image's material before the component has started. Main thread.
class ImageColdDown final : public Extends<ImageColdDown, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Image> image;
  Ref<engine::Material> cdMaterial;
  bool manageClick = true;
  float expiredTime = 0;
  float totalTime = 1;
  bool anticlockwise = false;
  Ref<engine::Material> materialCopy;
  Ref<engine::Asset> originMaterial;
  bool isStated = false;

  bool isPlaying() const;
  float GetRemainTime() const;
  void Play(float total) { Play(total, total); }
  void Play(float remainTime, float total);
  void Stop();
  /// After start the image shows the new material from the next Play; before start it replaces
  /// `cdMaterial`.
  void SetMaterial(Ref<engine::Material> material);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void EnableUpdate(bool on);
  static Ref<engine::Material> Copy(const Ref<engine::Material>& material);
};

}  // namespace quillon
