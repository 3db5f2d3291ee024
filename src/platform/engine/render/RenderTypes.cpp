/*
 * Fills the type registry with the render area's classes, then its enums and value types, and last
 * registers the loaders for materials and meshes. It keeps no state of its own and has no guard
 * against a second call, so each step runs again every time and repeated calls rely on the
 * registry and the loaders accepting that.
 */
#include "platform/engine/render/RenderTypes.h"

#include "platform/engine/device/DeviceFacts.h"
#include "platform/engine/render/camera/CullingGroup.h"
#include "platform/engine/render/camera/FlareLayer.h"
#include "platform/engine/render/camera/Light.h"
#include "platform/engine/render/camera/Projector.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/render/frame/RenderSystem.h"
#include "platform/engine/render/material/MaterialFiles.h"
#include "platform/engine/render/mesh/MeshFiles.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/LODGroup.h"
#include "platform/engine/render/renderer/LineRenderer.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "platform/engine/render/renderer/ParticleSystem.h"
#include "platform/engine/render/renderer/ParticleSystemRenderer.h"
#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"
#include "platform/engine/render/renderer/TrailRenderer.h"

namespace quillon::engine {

void RegisterRenderTypes() {
  // Classes are named as template arguments, so a new render class has to be added to this list,
  // and its header included above, to be registered here.
  TypeRegistry::Register<Shader, Material, MaterialPropertyBlock, RenderTexture, Mesh, MeshFilter, Renderer,
                         MeshRenderer, SkinnedMeshRenderer, ParticleSystem, ParticleSystemRenderer,
                         TrailRenderer, LineRenderer, LODGroup, Camera, FlareLayer, Light, Projector,
                         CommandBuffer, CullingGroup, BoundingSphereArray, RenderSystem>();
  // Enums and value types are added one by one through their descriptions. The list takes pointers
  // because an initializer list cannot hold references; the descriptions must therefore outlive
  // the loop.
  for (const TypeInfo* type : {&TypeOf<ShaderPropertyType>(),
                               &TypeOf<RenderTextureFormat>(),
                               &TypeOf<IndexFormat>(),
                               &TypeOf<BoneWeight>(),
                               &TypeOf<ShadowCastingMode>(),
                               &TypeOf<ParticleSystemRenderMode>(),
                               &TypeOf<LOD>(),
                               &TypeOf<CameraClearFlags>(),
                               &TypeOf<CameraEvent>(),
                               &TypeOf<LightType>(),
                               &TypeOf<LightShadows>(),
                               &TypeOf<LightShadowResolution>(),
                               &TypeOf<AmbientMode>(),
                               &TypeOf<FogMode>(),
                               &TypeOf<RenderSettings>(),
                               &TypeOf<LightmapData>(),
                               &TypeOf<LightmapsMode>(),
                               &TypeOf<ShadowQuality>(),
                               &TypeOf<ShadowResolution>(),
                               &TypeOf<ColorSpace>(),
                               &TypeOf<QualityLevel>(),
                               &TypeOf<Resolution>()}) {
    TypeRegistry::Add(*type);
  }
  // The loaders come after the loops, so the types above are already registered by the time these
  // calls run.
  RegisterMaterialLoaders();
  RegisterMeshLoader();
}

}  // namespace quillon::engine
