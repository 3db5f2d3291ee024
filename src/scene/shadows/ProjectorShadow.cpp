/*
 * Draws shadow casters into a texture with an orthographic camera and projects that texture with a
 * projector on the same object. Start creates the texture and both components, then
 * UpdateShadowRender sets the camera up for the render type held by ShadowObjMgr. Each Update
 * moves the shared transform and, in command-buffer mode, records the casters' draws anew.
 * OnDestroyed gives up the texture, the buffer and the materials made here.
 */
#include "scene/shadows/ProjectorShadow.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/camera/Frustum.h"
#include "scene/shadows/FollowTargetSource.h"
#include "scene/shadows/ShadowObj.h"
#include "scene/shadows/ShadowObjMgr.h"

namespace quillon {

namespace {
// Climbs from the camera through its parents and returns the first living component that
// implements the interface, so the follow component may sit on a rig above the camera. The
// const_cast serves just to form a reference for the walk. The result is not owned and is meant
// for immediate use.
const FollowTargetSource* FollowCameraAbove(const engine::Transform& camera) {
  for (Ref<engine::Transform> at = RefTo(const_cast<engine::Transform*>(&camera)); at; at = at->Parent()) {
    for (const auto& component : at->GetGameObject()->Components()) {
      if (auto* source = dynamic_cast<const FollowTargetSource*>(component.Get());
          source && component->IsAlive()) {
        return source;
      }
    }
  }
  return nullptr;
}
}  // namespace

const TypeInfo& ProjectorShadow::StaticType() {
  using Self = ProjectorShadow;
  static const TypeInfo type = ClassBuilder<Self, engine::Behaviour>("Quillon.ProjectorShadow")
                                   .Field("renderTextureSize", &Self::renderTextureSize)
                                   .Field("projectorSize", &Self::projectorSize)
                                   .Field("projectorIgnoreLayers", &Self::projectorIgnoreLayers)
                                   .Field("targetCamera", &Self::targetCamera)
                                   .Field("targetLight", &Self::targetLight)
                                   .Field("YOff", &Self::YOff)
                                   .Field("shadowAlphaShader", &Self::shadowAlphaShader)
                                   .Field("shadowShader", &Self::shadowShader)
                                   .Field("castLayers", &Self::castLayers)
                                   .Build();
  return type;
}

void ProjectorShadow::Start() {
  shadowRT = MakeRef<engine::RenderTexture>(renderTextureSize, renderTextureSize, 0,
                                            engine::RenderTextureFormat::R8);
  shadowRT->SetName("ShadowRT");
  shadowRT->antiAliasing = 1;
  shadowRT->filterMode = engine::FilterMode::Bilinear;
  shadowRT->wrapMode = engine::TextureWrapMode::Clamp;

  Ref<engine::GameObject> object = GetGameObject();
  projector = object->GetOrAddComponent<engine::Projector>();
  projector->orthographic = true;
  projector->orthographicSize = static_cast<float>(projectorSize);
  projector->ignoreLayers = projectorIgnoreLayers;
  // A projector without a material at this point does not get the shadow texture.
  if (projector->material) projector->material->SetTexture("_ShadowTex", shadowRT);

  // Sits on the same object as the projector, so one move or turn of the transform keeps the
  // rendered view and the projection aligned.
  shadowCamera = object->GetOrAddComponent<engine::Camera>();
  shadowCamera->clearFlags = engine::CameraClearFlags::SolidColor;
  shadowCamera->backgroundColor = {0, 0, 0, 1};
  shadowCamera->orthographic = true;
  shadowCamera->orthographicSize = static_cast<float>(projectorSize);
  // Cameras render in ascending depth, so a low value has the shadow texture drawn before cameras
  // of higher depth use it.
  shadowCamera->depth = -100;
  // Size and clip planes match the projector's, so the texture covers the volume it is projected
  // into. They are copied once; later changes to the projector are not picked up.
  shadowCamera->nearClipPlane = projector->nearClipPlane;
  shadowCamera->farClipPlane = projector->farClipPlane;
  shadowCamera->targetTexture = shadowRT;
  shadowCamera->allowHDR = false;
  shadowCamera->allowMSAA = false;
  shadowCamera->useOcclusionCulling = false;
  // Comes last because it works on shadowCamera, which must exist by then.
  UpdateShadowRender();
}

void ProjectorShadow::UpdateShadowRender() {
  Ref<ShadowObjMgr> manager = ShadowObjMgr::Instance();
  // Without a manager the camera keeps the setup it has.
  if (!manager) return;
  switch (manager->renderType) {
    case ShadowRenderType::NoShadow:
    case ShadowRenderType::ShadowMap:
      SetEnabled(false);
      break;
    case ShadowRenderType::Projector:
      shadowCamera->cullingMask = castLayers;
      shadowCamera->SetReplacementShader(shadowShader, "RenderType");
      break;
    case ShadowRenderType::ProjectorCommandBuff:
      // With an empty mask the camera draws no scene objects by itself; the casters come from the
      // command buffer.
      shadowCamera->cullingMask = 0;
      // Detached from the camera before the release below, so the camera does not hold on to a
      // released buffer.
      shadowCamera->RemoveAllCommandBuffers();
      if (commandBuffer) commandBuffer->Release();
      commandBuffer = MakeRef<engine::CommandBuffer>();
      commandBuffer->name = "ProjectorShadow";
      shadowCamera->AddCommandBuffer(engine::CameraEvent::BeforeImageEffectsOpaque, commandBuffer);
      commandAlphaMats.clear();
      // Shared by every caster without alpha test, and kept when the mode is set up again.
      if (!commandMat) commandMat = MakeRef<engine::Material>(shadowShader);
      break;
  }
}

void ProjectorShadow::FollowTargets() {
  Ref<engine::Transform> self = GetTransform();
  if (targetCamera) {
    // Subtracting this vector moves the object against its view direction. Looking straight down
    // with YOff 20, `back` is (0, -20, 0), so a followed target at (3, 0, 5) puts the object at
    // (3, 20, 5).
    engine::Vector3 back = self->Forward() * YOff;
    const FollowTargetSource* follow = FollowCameraAbove(*targetCamera);
    std::optional<engine::Vector3> followed = follow ? follow->FollowedTargetPosition() : std::nullopt;
    // A follow camera that follows nothing yet is taken as a plain camera.
    if (followed) {
      self->SetPosition(*followed - back);
    } else {
      // Aims at a point 10 units ahead of the camera: from (0, 10, 0) looking along +z that is (0,
      // 10, 10), and the same `back` gives (0, 30, 10).
      self->SetPosition(targetCamera->Position() + targetCamera->Forward() * 10.0f - back);
    }
  }
  if (targetLight) self->SetRotation(targetLight->Rotation());
}

void ProjectorShadow::Update() {
  // Runs before the buffer is filled, because the casters are culled against the shadow camera's
  // planes, which follow this transform.
  FollowTargets();
  Ref<ShadowObjMgr> manager = ShadowObjMgr::Instance();
  if (manager && manager->renderType == ShadowRenderType::ProjectorCommandBuff) FillCommandBuffer();
}

void ProjectorShadow::FillCommandBuffer() {
  // Only a buffer made when the manager was already in this mode is filled.
  if (!commandBuffer || commandBuffer->IsReleased() || !shadowCamera) return;
  // Drops the previous frame's draws, which would otherwise add up.
  commandBuffer->Clear();
  engine::FrustumPlanes planes = engine::GeometryUtility::CalculateFrustumPlanes(*shadowCamera);
  Ref<ShadowObjMgr> manager = ShadowObjMgr::Instance();
  for (const Ref<ShadowObj>& caster : manager->objList) {
    if (!caster || !caster->IsVisible()) continue;
    // Culled by the caster's bounds as a whole, so its renderers are either all considered or all
    // skipped.
    if (!engine::GeometryUtility::TestPlanesAABB(planes, caster->bounds)) continue;
    for (const Ref<engine::Renderer>& renderer : caster->shadowRenders) {
      if (!renderer) continue;
      Ref<engine::Material> shared = renderer->SharedMaterial();
      // Having "_Cutoff" marks a material as alpha-tested. A renderer with no shared material also
      // takes this plain path and is drawn solid.
      if (!shared || !shared->HasProperty("_Cutoff")) {
        commandBuffer->DrawRenderer(renderer, commandMat);
        continue;
      }
      Ref<engine::Texture> mainTexture = shared->MainTexture();
      // An alpha-tested renderer without a main texture has no shape to cut out and is left out of
      // the shadow.
      if (!mainTexture) continue;
      // A reference to the map's own slot, so a material made on the next line is stored for later
      // frames.
      Ref<engine::Material>& alpha = commandAlphaMats[mainTexture];
      if (!alpha) alpha = MakeRef<engine::Material>(shadowAlphaShader);
      // Copied on every fill, so changes to the source material reach the shadow.
      alpha->CopyPropertiesFromMaterial(*shared);
      commandBuffer->DrawRenderer(renderer, alpha);
    }
  }
}

void ProjectorShadow::OnDestroyed() {
  // The buffer goes first, since its recorded draws refer to the materials destroyed next.
  if (commandBuffer) commandBuffer->Release();
  for (auto& entry : commandAlphaMats) {
    // These materials and the texture were created by this component, so it destroys them itself;
    // the projector and the camera are merely let go.
    if (entry.second) engine::EngineObject::DestroyImmediate(entry.second);
  }
  commandAlphaMats.clear();
  if (commandMat) engine::EngineObject::DestroyImmediate(commandMat);
  if (shadowRT) engine::EngineObject::DestroyImmediate(shadowRT);
  commandBuffer = nullptr;
  commandMat = nullptr;
  shadowRT = nullptr;
  projector = nullptr;
  shadowCamera = nullptr;
  targetCamera = nullptr;
  targetLight = nullptr;
  Behaviour::OnDestroyed();
}

}  // namespace quillon
