/*
 * Carries out what a scene object shows when it enters or leaves range: toggling its renderer,
 * toggling its whole game object, or dissolving. The factory picks the kind, and Init must come
 * before the range calls because it supplies the owner and renderer. The dissolve kind runs its
 * fade on an UpdateNode whose callbacks swap materials and move the clip value, and falls back to
 * the plain renderer switch when it has no usable material.
 */
#include "scene/streaming/SceneLODExpress.h"

#include "core/extensions/ComponentExtension.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/ParticleSystemRenderer.h"
#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneObject.h"
#include "scene/utility/ShaderProperty.h"

namespace quillon {

const TypeInfo& SceneLODExpress::StaticType() {
  static const TypeInfo type = ClassBuilder<SceneLODExpress, Object>("Quillon.SceneLODExpress").Build();
  return type;
}

const TypeInfo& SceneLODExpressRenderer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SceneLODExpressRenderer, SceneLODExpress>("Quillon.SceneLODExpressRenderer")
          .Field("renderer", &SceneLODExpressRenderer::renderer)
          .Field("originStatus", &SceneLODExpressRenderer::originStatus)
          .Build();
  return type;
}

const TypeInfo& SceneLODExpressActive::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SceneLODExpressActive, SceneLODExpress>("Quillon.SceneLODExpressActive").Build();
  return type;
}

const TypeInfo& SceneLODExpressDissolve::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SceneLODExpressDissolve, SceneLODExpressRenderer>("Quillon.SceneLODExpressDissolve")
          .Field("material", &SceneLODExpressDissolve::material)
          .Field("sharedMaterial", &SceneLODExpressDissolve::sharedMaterial)
          .Field("isFadeIn", &SceneLODExpressDissolve::isFadeIn)
          .Build();
  return type;
}

void SceneLODExpressRenderer::Init(const Ref<SceneObject>& owner) {
  SceneLODExpress::Init(owner);
  renderer = owner->renderComponent;
  if (!renderer) return;
  // Remembered before the next line may disable the renderer; a renderer that was off at Init
  // stays off when OnEnterRange restores this state.
  originStatus = renderer->Enabled();
  renderer->SetEnabled(originStatus && owner->visible());
}

void SceneLODExpressRenderer::OnEnterRange() {
  if (renderer) renderer->SetEnabled(originStatus);
}

void SceneLODExpressRenderer::OnExitRange() {
  if (renderer) renderer->SetEnabled(false);
}

void SceneLODExpressActive::Init(const Ref<SceneObject>& owner) {
  SceneLODExpress::Init(owner);
  ComponentExtension::SetActive(owner, owner->visible());
}

void SceneLODExpressActive::OnEnterRange() {
  // The owner is held weakly, so a call after it is gone does nothing.
  if (const Ref<SceneObject> owner = sceneObject.Lock()) owner->GetGameObject()->SetActive(true);
}

void SceneLODExpressActive::OnExitRange() {
  if (const Ref<SceneObject> owner = sceneObject.Lock()) owner->GetGameObject()->SetActive(false);
}

// Wires one reusable node to the three fade steps; both directions share it and differ only in
// isFadeIn.
SceneLODExpressDissolve::SceneLODExpressDissolve() : updater(MakeRef<UpdateNode>()) {
  updater->updateQueue = UpdateQueue::LateUpdate;
  updater->totalTime = 1;
  // The node is stopped before this reaction goes (Destroy, destructor), so the steps never outlive it.
  updater->onStart = [this] { OnFadeStart(); };
  updater->onUpdate = [this] { OnFadeUpdate(); };
  updater->onFinish = [this] { OnFadeFinish(); };
}

SceneLODExpressDissolve::~SceneLODExpressDissolve() {
  // The callbacks capture this, so they are cleared as well in case the node is still referenced
  // elsewhere.
  updater->Stop();
  updater->onStart = updater->onUpdate = updater->onFinish = nullptr;
}

void SceneLODExpressDissolve::OnEnterRange() {
  if (!InitMaterial()) {
    SceneLODExpressRenderer::OnEnterRange();
    return;
  }
  // Set before the node starts, because the fade steps read it to choose their direction.
  isFadeIn = true;
  updater->Start();
}

void SceneLODExpressDissolve::OnExitRange() {
  if (!InitMaterial()) {
    SceneLODExpressRenderer::OnExitRange();
    return;
  }
  isFadeIn = false;
  updater->Start();
}

void SceneLODExpressDissolve::Destroy() {
  // Read before Stop, since afterwards the node no longer tells whether a fade was running.
  const bool fading = updater->IsPlaying();
  updater->Stop();
  // A fade leaves the copy on the renderer; the renderer must not keep a destroyed material.
  if (fading && renderer && sharedMaterial) {
    renderer->SetSharedMaterial(sharedMaterial);
    renderer->SetEnabled(false);
  }
  // Only the copy is destroyed; the renderer's own material is merely released.
  if (material) engine::EngineObject::Destroy(material);
  material = nullptr;
  sharedMaterial = nullptr;
}

// Returns whether a fade can run, making the material copy on first success. Callers switch the
// renderer directly on false.
bool SceneLODExpressDissolve::InitMaterial() {
  const Ref<SceneMgr> manager = SceneMgr::instance();
  // Tested ahead of the existing copy, so a change to low quality also stops later fades of
  // objects that have already faded.
  if (manager->IsInLowQuality()) return false;
  if (material) return true;
  if (!renderer || renderer->IsA(engine::ParticleSystemRenderer::StaticType())) return false;
  // Reached only while there is no copy yet. During a fade the renderer carries the copy, and
  // reading its material then would record the copy as the original.
  sharedMaterial = renderer->SharedMaterial();
  if (!sharedMaterial || !manager->dissolveMaterial) return false;
  material = MakeRef<engine::Material>(*manager->dissolveMaterial);
  // Takes over the look of the original where it has the property; otherwise the value from the
  // dissolve material stays.
  if (sharedMaterial->HasProperty(ShaderProperty::mainTex))
    material->SetTexture(ShaderProperty::mainTex, sharedMaterial->GetTexture(ShaderProperty::mainTex));
  if (sharedMaterial->HasProperty(ShaderProperty::color))
    material->SetColor(ShaderProperty::color, sharedMaterial->GetColor(ShaderProperty::color));
  if (sharedMaterial->HasProperty(ShaderProperty::power))
    material->SetFloat(ShaderProperty::power, sharedMaterial->GetFloat(ShaderProperty::power));
  return true;
}

void SceneLODExpressDissolve::OnFadeStart() {
  if (!renderer) return;
  // Needed in both directions: an object that is fading out must still be drawn until the fade
  // ends.
  renderer->SetEnabled(true);
  renderer->SetSharedMaterial(material);
}

void SceneLODExpressDissolve::OnFadeUpdate() {
  if (!material) return;
  const float t = updater->Ratio();
  // Fading in runs the value from 1 down to 0 and fading out from 0 up to 1; at ratio 0.25 that is
  // 0.75 and 0.25.
  material->SetFloat(ShaderProperty::clipbias, isFadeIn ? 1 - t : t);
}

void SceneLODExpressDissolve::OnFadeFinish() {
  if (!renderer) return;
  // After a fade out the renderer is off but has its own material again, ready for the next entry.
  renderer->SetEnabled(isFadeIn);
  renderer->SetSharedMaterial(sharedMaterial);
}

namespace SceneLODExpressFactory {

Ref<SceneLODExpress> Create(SceneLODExpressType type) {
  switch (type) {
    case SceneLODExpressType::HideNode:
      return MakeRef<SceneLODExpressActive>();
    case SceneLODExpressType::Dissolve:
      return MakeRef<SceneLODExpressDissolve>();
    // Any type without a case of its own gets the plain renderer switch, so the result is never
    // null.
    default:
      return MakeRef<SceneLODExpressRenderer>();
  }
}

}  // namespace SceneLODExpressFactory

}  // namespace quillon
