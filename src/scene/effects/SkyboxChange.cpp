/*
 * Puts a private copy of the sky material into the render settings and fades that copy towards
 * another sky. ChangeMat loads the target into the copy's second property set, Update advances the
 * blend, and SetMatImmediately ends the fade by replacing the copy.
 */
#include "scene/effects/SkyboxChange.h"

#include "platform/engine/frame/Time.h"
#include "platform/engine/render/settings/RenderSettings.h"

namespace quillon {

const TypeInfo& SkyboxChange::StaticType() {
  static const TypeInfo type = ClassBuilder<SkyboxChange, engine::Behaviour>("Quillon.SkyboxChange").Build();
  return type;
}

void SkyboxChange::Start() { SetMatImmediately(engine::RenderSettings::Current().skybox); }

void SkyboxChange::SetMatImmediately(const Ref<engine::Material>& mat) {
  if (!mat) return;
  Ref<engine::Material> copy = MakeRef<engine::Material>(*mat);
  copy->SetName(mat->Name() + "(clone)");
  // The old copy goes only when it is not the source.
  if (curMat && curMat != mat) engine::EngineObject::DestroyImmediate(curMat);
  copy->SetFloat("_Lerp", 0);
  copy->DisableKeyword("SKYBOX_IN_CHANGE");
  curMat = copy;
  engine::RenderSettings::Current().skybox = copy;
  // Update passes newMat itself by reference, so clearing it must wait until mat has been used for
  // the last time.
  newMat = nullptr;
  isChanging = false;
}

void SkyboxChange::ChangeMat(const Ref<engine::Material>& mat, float dur) {
  if (curMat && mat && mat->GetShader() == curMat->GetShader()) {
    newMat = mat;
    curMat->SetColor("_Tint2", mat->GetColor("_Tint"));
    curMat->SetFloat("_Exposure2", mat->GetFloat("_Exposure"));
    curMat->SetFloat("_Rotation2", mat->GetFloat("_Rotation"));
    curMat->SetTexture("_Tex2", mat->GetTexture("_Tex"));
    duration = dur;
    delta = 0;
    curMat->EnableKeyword("SKYBOX_IN_CHANGE");
    isChanging = true;
  } else {
    SetMatImmediately(mat);
  }
}

void SkyboxChange::Update() {
  if (!isChanging || !curMat) return;
  delta += engine::Time::DeltaTime();
  // A duration of zero ends here on the first Update, before the division below.
  if (delta >= duration) {
    SetMatImmediately(newMat);
  } else {
    curMat->SetFloat("_Lerp", delta / duration);
  }
}

void SkyboxChange::OnDestroyed() {
  // The copy stays: the scene still shows it as its sky.
  curMat = nullptr;
  newMat = nullptr;
  Behaviour::OnDestroyed();
}

}  // namespace quillon
