#pragma once
/// The scene's shadow manager: the render type and level, and the registered casters and lights.

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "scene/shadows/ShadowLight.h"
#include "scene/shadows/ShadowObj.h"
#include "scene/shadows/ShadowTypes.h"

namespace quillon {

/// One per scene; a second one fails at creation and leaves the first in charge. Writing the fields
/// re-applies nothing: SetRenderType updates the lights, SetRenderLevel the casters. Casters, lights
/// and projector shadows find the manager when they start. Main thread.
class ShadowObjMgr final : public Extends<ShadowObjMgr, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The registered manager, or null.
  static Ref<ShadowObjMgr> Instance();

  std::vector<Ref<ShadowObj>> objList;
  std::vector<Ref<ShadowLight>> lightList;
  ShadowRenderType renderType = ShadowRenderType::ShadowMap;
  ShadowRenderLevel renderLevel = ShadowRenderLevel::Middle;

  void SetRenderType(ShadowRenderType type);
  void SetRenderLevel(ShadowRenderLevel level);
  void AddObj(const Ref<ShadowObj>& obj) { objList.push_back(obj); }
  void RemoveObj(const Ref<ShadowObj>& obj);
  void AddLight(const Ref<ShadowLight>& light) { lightList.push_back(light); }
  void RemoveLight(const Ref<ShadowLight>& light);

  void Awake() override;

 protected:
  void OnDestroyed() override;
};

}  // namespace quillon
