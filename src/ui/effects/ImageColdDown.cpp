/*
 * Runs a cooldown from a stored end time instead of a counter: Play sets expiredTime, and Update
 * compares it with the clock and feeds the angle to the material copy. EnableUpdate swaps the
 * image between that copy and the material recorded in Start. Stop, expiry and OnDestroy all pass
 * through EnableUpdate(false).
 */
#include "ui/effects/ImageColdDown.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/frame/Time.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/widgets/UITool.h"

namespace quillon {

using engine::Material;

namespace {

float Now() { return engine::Time::TimeSinceStart(); }

}  // namespace

const TypeInfo& ImageColdDown::StaticType() {
  static const TypeInfo type = ClassBuilder<ImageColdDown, engine::Behaviour>("Quillon.ImageColdDown")
                                   .Field("image", &ImageColdDown::image)
                                   .Field("cdMaterial", &ImageColdDown::cdMaterial)
                                   .Field("manageClick", &ImageColdDown::manageClick)
                                   .Field("anticlockwise", &ImageColdDown::anticlockwise)
                                   .Build();
  return type;
}

// A separate material keeps the values written for one cooldown from showing on other images that
// share the source.
Ref<Material> ImageColdDown::Copy(const Ref<Material>& material) {
  return material ? MakeRef<Material>(*material) : nullptr;
}

bool ImageColdDown::isPlaying() const { return expiredTime > Now(); }

float ImageColdDown::GetRemainTime() const { return std::max(expiredTime - Now(), 0.0f); }

void ImageColdDown::Start() {
  isStated = true;
  materialCopy = Copy(cdMaterial);
  if (!image) image = GetGameObject()->GetComponent<engine::Image>();
  // Must be read before EnableUpdate puts the copy on the image, or the material to go back to
  // would be lost.
  if (image) originMaterial = image->material();
  // Picks up a Play made before start, whose own EnableUpdate call returned without touching the
  // image.
  EnableUpdate(expiredTime > Now());
}

void ImageColdDown::EnableUpdate(bool on) {
  // Before start the image's own material is not known yet: it stays as it is.
  if (!image || !isStated) return;
  if (on) {
    if (materialCopy) {
      materialCopy->SetFloat("_Ratio", GetRemainTime() / totalTime);
      image->setMaterial(materialCopy);
    }
    // With `manageClick` false, this line and its counterpart below both leave raycastTarget as it
    // is.
    image->raycastTarget = image->raycastTarget && !manageClick;
  } else {
    image->setMaterial(originMaterial);
    image->raycastTarget = image->raycastTarget || manageClick;
  }
}

void ImageColdDown::Play(float remainTime, float total) {
  totalTime = total;
  // At clock 50, Play(3, 10) ends at 53 and starts with a "_Ratio" of 0.3. A remainTime of zero or
  // less ends the cooldown at once.
  expiredTime = Now() + remainTime;
  SetEnabled(remainTime > 0);
  EnableUpdate(remainTime > 0);
}

void ImageColdDown::Stop() {
  expiredTime = 0;
  EnableUpdate(false);
  SetEnabled(false);
}

void ImageColdDown::SetMaterial(Ref<Material> material) {
  if (!isStated) {
    cdMaterial = std::move(material);
    return;
  }
  if (materialCopy) engine::EngineObject::Destroy(materialCopy);
  materialCopy = Copy(material);
}

void ImageColdDown::Update() {
  float remaining = expiredTime - Now();
  if (remaining <= 0) {
    expiredTime = 0;
    EnableUpdate(false);
    SetEnabled(false);
    return;
  }
  if (!image || !materialCopy) return;
  Ref<engine::Canvas> canvas = image->canvas();
  if (!canvas) return;
  float ratio = remaining / totalTime;
  // The angle covers half a turn: with 3 of 4 seconds left the ratio is 0.75 and the angle a
  // quarter of pi. It grows from 0 to pi, or falls from pi to 0 when anticlockwise.
  float angle = (anticlockwise ? ratio : 1 - ratio) * 3.1415927f;
  materialCopy->SetFloat("_CosAngle", std::cos(angle));
  Ref<engine::RectTransform> canvasRect = engine::RectTransform::Find(*canvas);
  if (!canvasRect) return;
  engine::Vector2 centre = UITool::RectTransformToTargetSpace(image->rectTransform(), canvasRect).Center();
  // The last two components equal sin(angle) and cos(angle), a unit vector that is (0, 1) at angle
  // 0 and (1, 0) at a quarter turn.
  materialCopy->SetVector("_Forward", engine::Vector4(centre.x, centre.y, std::cos(1.5707964f - angle),
                                                      std::sin(1.5707964f - angle)));
}

void ImageColdDown::OnDestroy() {
  EnableUpdate(false);
  if (materialCopy) engine::EngineObject::Destroy(materialCopy);
}

}  // namespace quillon
