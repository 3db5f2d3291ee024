/*
 * Ties one engine light to the shadow manager's render type. Start finds the light, applies the
 * current type and then registers, after which the manager calls UpdateLightShadows on each type
 * change. OnDestroy takes the registration back.
 */
#include "scene/shadows/ShadowLight.h"

#include "platform/engine/object/GameObject.h"
#include "scene/shadows/ShadowObjMgr.h"

namespace quillon {

const TypeInfo& ShadowLight::StaticType() {
  static const TypeInfo type = ClassBuilder<ShadowLight, engine::Behaviour>("Quillon.ShadowLight").Build();
  return type;
}

void ShadowLight::UpdateLightShadows() {
  Ref<ShadowObjMgr> manager = ShadowObjMgr::Instance();
  // The light stays null when Start found no manager or no light, and the call then changes
  // nothing.
  if (!manager || !_light) return;
  _light->shadows = manager->renderType == ShadowRenderType::NoShadow ? engine::LightShadows::None
                                                                      : engine::LightShadows::Soft;
}

void ShadowLight::Start() {
  Ref<ShadowObjMgr> manager = ShadowObjMgr::Instance();
  if (!manager) return;
  _light = GetGameObject()->GetComponentInChildren<engine::Light>(true);
  UpdateLightShadows();
  manager->AddLight(RefTo(this));
}

void ShadowLight::OnDestroy() {
  if (Ref<ShadowObjMgr> manager = ShadowObjMgr::Instance()) manager->RemoveLight(RefTo(this));
}

}  // namespace quillon
