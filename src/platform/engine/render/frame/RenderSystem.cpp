/*
 * Turns the world's state into one ordered list of draw records per frame. RenderFrame runs from
 * the engine loop's render phase and works through the cameras by depth; for a camera, the record
 * steps append to records_ in a fixed order, and image effects then run on its picture. Draws
 * queued between frames wait in pending lists or in one of two instance pools, which swap roles at
 * the start of a frame. The finished list stays readable through FrameDraws until the next frame
 * clears it, so the pool behind it must stay untouched for as long.
 */
#include "platform/engine/render/frame/RenderSystem.h"

#include <algorithm>

#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/frame/EngineSystems.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/object/World.h"
#include "platform/engine/render/camera/CullingGroup.h"
#include "platform/engine/render/camera/ImageEffect.h"
#include "platform/engine/render/camera/Projector.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/render/frame/Graphics.h"
#include "platform/engine/render/renderer/LODGroup.h"
#include "platform/engine/render/renderer/TrailRenderer.h"
#include "platform/engine/render/texture/TextureSampling.h"

namespace quillon::engine {

namespace {

// A null mesh or one without sub-meshes counts as one. Callers rely on a result of at least 1:
// RecordRenderer subtracts one to get the last valid index, and RecordProjections still makes one
// record.
int32_t SubMeshesOf(const Mesh* mesh) {
  return mesh != nullptr && mesh->SubMeshCount() > 0 ? mesh->SubMeshCount() : 1;
}

/// The picture a camera's image starts from: its scene image when set, else its background colour.
void FillCameraImage(const Camera& camera, RenderTexture& image) {
  if (const Ref<Texture>& scene = camera.SceneImage()) {
    const std::span<Color> pixels = image.MutablePixels();
    const int32_t width = image.width(), height = image.height();
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        // Samples at pixel centres, so the ends of a row lie half a pixel inside the image: at a
        // width of 4, x = 0 gives u = 0.125 and x = 3 gives 0.875.
        const Vector2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                         (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
        pixels[static_cast<size_t>(y) * width + x] = SampleBilinear(*scene, uv);
      }
    }
    return;
  }
  image.Fill(camera.backgroundColor);
}

}  // namespace

const TypeInfo& RenderSystem::StaticType() {
  static const TypeInfo type = ClassBuilder<RenderSystem, Behaviour>("Engine.RenderSystem").Build();
  return type;
}

RenderSystem& RenderSystem::Current() { return *EngineSystems::Get<RenderSystem>(); }

// Without a running loop nothing is registered, and frames are then not rendered by this system.
void RenderSystem::Awake() {
  if (EngineLoop* loop = EngineLoop::TryCurrent()) {
    loop->AddSystem(FramePhase::Render, Delegate<void()>::Bind(RefTo(this), &RenderSystem::RenderFrame));
  }
}

void RenderSystem::OnDestroy() {
  if (EngineLoop* loop = EngineLoop::TryCurrent()) {
    // The delegate is built afresh from the same target and method as in Awake, so removal depends
    // on the two comparing equal; change both places together.
    loop->RemoveSystem(FramePhase::Render, Delegate<void()>::Bind(RefTo(this), &RenderSystem::RenderFrame));
  }
  // The records go before the pools because instanced records hold spans into the pools' matrices.
  records_.clear();
  pendingBefore_.clear();
  pendingGui_.clear();
  // Assigning a new pool gives up the storage as well, whereas Reset keeps it for reuse.
  for (InstancePool& pool : pools_) pool = InstancePool();
  renderSettings.skybox = nullptr;
  lightmaps.clear();
  screen_ = nullptr;
  drawingCamera_ = nullptr;
}

// Only the calls are really emptied. The matrix lists and property blocks keep their memory and
// their old contents, and the zeroed counters mark them as free to be overwritten by
// QueueInstanced.
void RenderSystem::InstancePool::Reset() {
  calls.clear();
  matricesUsed = 0;
  blocksUsed = 0;
}

// Copies the matrices and properties into the collecting pool, so the caller may change its own
// right after the call. Calls made while a frame is being drawn also land here, not in the drawing
// pool, and therefore cannot disturb the spans that the current records hold; they are drawn in
// the next frame.
void RenderSystem::QueueInstanced(const Ref<Mesh>& mesh, int32_t subMesh, const Ref<Material>& material,
                                  std::span<const Matrix4x4> matrices,
                                  const MaterialPropertyBlock* properties, ShadowCastingMode castShadows,
                                  bool receiveShadows, int32_t layer, const Ref<Camera>& camera) {
  InstancePool& pool = pools_[collecting_];
  if (pool.matricesUsed == pool.matrices.size()) pool.matrices.emplace_back();
  pool.matrices[pool.matricesUsed].assign(matrices.begin(), matrices.end());
  Ref<MaterialPropertyBlock> block;
  if (properties != nullptr) {
    // A pool grows only when the slots in use have caught up with those it owns; otherwise an
    // earlier frame's block is overwritten.
    if (pool.blocksUsed == pool.blocks.size()) pool.blocks.push_back(MakeRef<MaterialPropertyBlock>());
    block = pool.blocks[pool.blocksUsed++];
    block->CopyFrom(*properties);
  }
  // The matrix slot is claimed here, after it was filled: the first call after a reset stores
  // index 0 and leaves matricesUsed at 1.
  pool.calls.push_back(InstancedCall{mesh, subMesh, material, pool.matricesUsed++,
                                     static_cast<int32_t>(matrices.size()), std::move(block), castShadows,
                                     receiveShadows, layer, camera});
}

// During the pass the record takes its place right after what has been recorded so far. Outside
// it, the record waits in pendingBefore_ and comes ahead of every camera's draws in the next
// frame, with whatever camera it was given.
void RenderSystem::AddRecord(DrawRecord record) {
  if (rendering_) {
    if (!record.camera) record.camera = drawingCamera_;  // a blit inside a camera's image effects
    records_.push_back(std::move(record));
  } else {
    pendingBefore_.push_back(std::move(record));
  }
}

// The image follows the device's screen size. A width or height of zero or less becomes 1, so an
// image exists even before the screen has a size. A change of size makes a new image and the old
// picture is not carried over; a reference kept from an earlier call then still points to the old
// one.
Ref<RenderTexture> RenderSystem::ScreenImage() {
  const DeviceFacts& facts = Device::Facts();
  const int32_t width = facts.screenWidth > 0 ? facts.screenWidth : 1;
  const int32_t height = facts.screenHeight > 0 ? facts.screenHeight : 1;
  if (!screen_ || screen_->width() != width || screen_->height() != height) {
    screen_ = MakeRef<RenderTexture>(width, height);
    screen_->SetName("Screen");
  }
  screen_->Create();
  return screen_;
}

void RenderSystem::RenderFrame() {
  records_.clear();
  // The pools swap roles: with collecting_ at 0, pool 0 becomes the one to draw and pool 1, drawn
  // in the last frame, is emptied for new calls. The records must be cleared before that reset,
  // since their spans point into pool 1.
  drawing_ = collecting_;
  collecting_ = 1 - collecting_;
  pools_[collecting_].Reset();  // it backed the records just cleared
  rendering_ = true;
  for (DrawRecord& record : pendingBefore_) records_.push_back(std::move(record));
  pendingBefore_.clear();

  const float now = Time::TimeSinceStart();
  // Trails advance once per frame and ahead of the cameras, not once for each camera that sees
  // them.
  Renderer::ForEach([now](Renderer& renderer) {
    if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) trail->Advance(now);
  });
  CullingGroup::EvaluateAll();

  // The list is taken before any camera renders. Image effects run other components' code, which
  // may switch off a camera further down the list, hence the second check just before its turn.
  Camera::AllCamerasByDepth(cameras_);
  for (const Ref<Camera>& camera : cameras_) {
    if (camera && camera->IsActiveAndEnabled()) RenderCamera(*camera);
  }
  cameras_.clear();

  // GUI records join after the last camera, so they end the frame's list whenever they were added.
  for (DrawRecord& record : pendingGui_) records_.push_back(std::move(record));
  pendingGui_.clear();
  rendering_ = false;
}

// Records one camera's draws, then runs its effects. The order matters: the LOD exclusions must be
// ready before the renderers are visited, and visible_ must be complete before RecordProjections
// reads it. drawingCamera_ is set for the whole call, so that records added by image effects get
// this camera.
void RenderSystem::RenderCamera(Camera& camera) {
  drawingCamera_ = RefTo(&camera);
  RecordBuffers(camera, CameraEvent::BeforeDepthTexture, CameraEvent::BeforeForwardOpaque);
  const FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(camera);
  CollectLodExclusions(camera);
  visible_.clear();
  // One pointer captured: the visitor fits in the function's own storage, so a frame allocates nothing.
  struct Pass {
    RenderSystem& system;
    Camera& camera;
    const FrustumPlanes& planes;
    LayerMask mask;
  } pass{*this, camera, planes, LayerMask(camera.cullingMask)};
  Renderer::ForEach([at = &pass](Renderer& renderer) {
    // A renderer must pass all the tests to be drawn: drawable with content, layer in the camera's
    // mask, not excluded by LOD, bounds touching the frustum. One that fails is missing from
    // visible_ too, so projectors do not draw on it either.
    if (!renderer.IsDrawable() || !renderer.HasContent()) return;
    if (!at->mask.Contains(renderer.GetGameObject()->Layer())) return;
    RenderSystem& system = at->system;
    // The binary search works only because CollectLodExclusions leaves the list sorted by address.
    if (std::binary_search(system.lodExcluded_.begin(), system.lodExcluded_.end(), &renderer)) return;
    if (!GeometryUtility::TestPlanesAABB(at->planes, renderer.GetBounds())) return;
    system.visible_.push_back(&renderer);
    system.RecordRenderer(at->camera, renderer);
  });
  RecordInstanced(camera);
  RecordProjections(camera);
  RecordBuffers(camera, CameraEvent::AfterForwardOpaque, CameraEvent::BeforeImageEffects);
  RunImageEffects(camera);
  RecordBuffers(camera, CameraEvent::AfterImageEffects, CameraEvent::AfterEverything);
  drawingCamera_ = nullptr;
}

// Gathers, for this camera's position and projection, the renderers listed under LOD levels that
// were not selected. The list is rebuilt per camera, because two cameras at different distances
// may select different levels of the same group.
void RenderSystem::CollectLodExclusions(const Camera& camera) {
  lodExcluded_.clear();
  const Vector3 eye = camera.GetTransform()->Position();
  const float bias = quality.lodBias;
  for (LODGroup* group : LODGroup::All()) {
    // A group that is dead, disabled or inactive excludes nothing, so its levels are all left to
    // the other visibility tests.
    if (!group->IsAlive() || !group->enabled || group->GetGameObject().Get() == nullptr ||
        !group->GetGameObject()->ActiveInHierarchy()) {
      continue;
    }
    const int32_t level =
        group->SelectLevel(eye, camera.fieldOfView, camera.orthographic, camera.orthographicSize, bias);
    const std::vector<LOD>& lods = group->GetLODs();
    for (size_t i = 0; i < lods.size(); ++i) {
      // With three levels and level 1 selected, the renderers listed under levels 0 and 2 are
      // excluded. A selection that matches no index excludes those of every level.
      if (static_cast<int32_t>(i) == level) continue;
      for (const Ref<Renderer>& renderer : lods[i].renderers) {
        if (renderer) lodExcluded_.push_back(renderer.Get());
      }
    }
  }
  // A renderer in the chosen level of one group stays drawn even when another group's level drops it.
  std::sort(lodExcluded_.begin(), lodExcluded_.end());
}

// Picks the shader for a material under this camera. Without a replacement it is the material's
// own; with one and no tag, the replacement is used throughout. With a tag, both must carry the
// same non-empty value: for "RenderType", an "Opaque" material is drawn by an "Opaque" replacement
// and skipped by a "Transparent" one. Null can mean skipped or simply a material without a shader,
// so callers also check whether the camera has a replacement.
Ref<Shader> RenderSystem::DrawingShader(const Camera& camera, const Material& material) const {
  const Ref<Shader>& replacement = camera.ReplacementShader();
  if (!replacement) return material.GetShader();
  if (camera.ReplacementTag().empty()) return replacement;
  const std::string value = material.GetTag(camera.ReplacementTag(), true);
  if (value.empty() || value != replacement->FindTag(camera.ReplacementTag(), true)) return nullptr;
  return replacement;
}

void RenderSystem::RecordRenderer(Camera& camera, Renderer& renderer) {
  const Ref<Mesh> mesh = renderer.DrawnMesh();
  const std::vector<Ref<Material>>& materials = renderer.SharedMaterials();
  const int32_t subMeshes = SubMeshesOf(mesh.Get());
  const size_t draws = std::max(materials.size(), static_cast<size_t>(subMeshes));
  const Matrix4x4 matrix = renderer.LocalToWorldMatrix();
  const int32_t layer = renderer.GetGameObject()->Layer();
  for (size_t i = 0; i < draws && i < materials.size(); ++i) {
    const Ref<Material>& material = materials[i];
    if (!material) continue;
    Ref<Shader> shader = DrawingShader(camera, *material);
    // Skips only what the replacement rejects. Without a replacement, a material that has no
    // shader is still recorded, with a null one.
    if (camera.ReplacementShader() && !shader) continue;
    DrawRecord record;
    record.source = DrawSource::Renderer;
    record.camera = RefTo(&camera);
    record.renderer = RefTo(&renderer);
    record.mesh = mesh;
    // Materials beyond the last sub-mesh draw that sub-mesh again: 2 sub-meshes with 4 materials
    // give the indices 0, 1, 1, 1.
    record.subMesh = std::min(static_cast<int32_t>(i), subMeshes - 1);
    record.material = material;
    record.shader = std::move(shader);
    record.matrix = matrix;
    record.properties = renderer.PropertyOverrides();
    record.layer = layer;
    record.castShadows = renderer.shadowCastingMode;
    record.receiveShadows = renderer.receiveShadows;
    record.lightmapIndex = renderer.lightmapIndex;
    record.lightmapScaleOffset = renderer.lightmapScaleOffset;
    records_.push_back(std::move(record));
  }
}

// Runs once per camera over the same calls, so one queued call can yield several records. No
// bounds or LOD test is made: the instances are recorded together, wherever they are.
void RenderSystem::RecordInstanced(Camera& camera) {
  const InstancePool& pool = pools_[drawing_];
  for (const InstancedCall& call : pool.calls) {
    // A call that names a camera goes to that camera alone and ignores its culling mask; a call
    // without one goes to each rendered camera whose mask contains its layer.
    if (call.camera && call.camera.Get() != &camera) continue;
    if (!call.camera && !LayerMask(camera.cullingMask).Contains(call.layer)) continue;
    if (!call.mesh || !call.material) continue;
    DrawRecord record;
    record.source = DrawSource::Instanced;
    record.camera = RefTo(&camera);
    record.mesh = call.mesh;
    record.subMesh = call.subMesh;
    record.material = call.material;
    record.shader = DrawingShader(camera, *call.material);
    if (camera.ReplacementShader() && !record.shader) continue;
    // The record views the pool's matrices without copying them. They stay valid until this pool
    // is reset, which RenderFrame does in the next frame after clearing the records.
    record.instances =
        std::span<const Matrix4x4>(pool.matrices[call.matrices]).first(static_cast<size_t>(call.count));
    record.properties = call.properties;
    record.layer = call.layer;
    record.castShadows = call.castShadows;
    record.receiveShadows = call.receiveShadows;
    records_.push_back(std::move(record));
  }
}

// Draws the renderers this camera sees a second time, with the projector's material, so a renderer
// must lie both in the camera's view and in the projector's volume. The material's own shader is
// used even when the camera has a replacement.
void RenderSystem::RecordProjections(Camera& camera) {
  for (Projector* projector : Projector::Enabled()) {
    if (!projector->IsAlive() || !projector->material) continue;
    const FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(projector->GetViewVolume());
    for (Renderer* renderer : visible_) {
      if (!renderer->IsAlive() ||
          LayerMask(projector->ignoreLayers).Contains(renderer->GetGameObject()->Layer())) {
        continue;
      }
      if (!GeometryUtility::TestPlanesAABB(planes, renderer->GetBounds())) continue;
      const Ref<Mesh> mesh = renderer->DrawnMesh();
      for (int32_t sub = 0; sub < SubMeshesOf(mesh.Get()); ++sub) {
        DrawRecord record;
        record.source = DrawSource::Projector;
        record.camera = RefTo(&camera);
        record.renderer = RefTo(renderer);
        record.mesh = mesh;
        record.subMesh = sub;
        record.material = projector->material;
        record.shader = projector->material->GetShader();
        record.matrix = renderer->LocalToWorldMatrix();
        record.layer = renderer->GetGameObject()->Layer();
        record.castShadows = ShadowCastingMode::Off;
        records_.push_back(std::move(record));
      }
    }
  }
}

// Both ends of the range are included, and the comparison relies on the declared order of the
// CameraEvent values. Records follow the order in which the camera lists its buffers, not the
// order of events within the range.
void RenderSystem::RecordBuffers(Camera& camera, CameraEvent from, CameraEvent to) {
  for (const auto& [event, buffer] : camera.CommandBuffers()) {
    if (event < from || event > to || !buffer || buffer->IsReleased()) continue;
    for (const CommandBuffer::DrawRendererCommand& command : buffer->Commands()) {
      // Commands name their renderer directly, so no layer, LOD or frustum test applies, and the
      // camera's replacement shader is not used.
      if (!command.renderer || !command.material) continue;
      DrawRecord record;
      record.source = DrawSource::CommandBuffer;
      record.camera = RefTo(&camera);
      record.renderer = command.renderer;
      record.mesh = command.renderer->DrawnMesh();
      record.subMesh = command.subMeshIndex;
      record.material = command.material;
      record.shader = command.material->GetShader();
      record.pass = command.shaderPass;
      record.matrix = command.renderer->LocalToWorldMatrix();
      record.layer = command.renderer->GetGameObject()->Layer();
      record.castShadows = command.renderer->shadowCastingMode;
      record.receiveShadows = command.renderer->receiveShadows;
      record.event = event;
      records_.push_back(std::move(record));
    }
  }
}

// Passes the camera's picture through its effects in component order. Three effects run as
// temporary A to B, B to C, then C to the target, which is the camera's texture or else the screen
// image.
void RenderSystem::RunImageEffects(Camera& camera) {
  // The kept list: a steady frame allocates nothing.
  std::vector<Ref<Behaviour>>& effects = effects_;
  effects.clear();
  if (Device::Facts().supportsImageEffects) {
    for (const Ref<Component>& component : camera.GetGameObject()->Components()) {
      auto* effect = dynamic_cast<ImageEffect*>(component.Get());
      auto* behaviour = dynamic_cast<Behaviour*>(component.Get());
      if (effect != nullptr && behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
        // The effects are collected with references first, so the component list is not being
        // walked while their code runs.
        effects.push_back(RefTo(behaviour));
      }
    }
  }
  Ref<RenderTexture> target = camera.targetTexture;
  if (effects.empty()) {
    // Without effects, only a camera with a target texture gets a picture; the screen image is
    // left as it was.
    if (target) FillCameraImage(camera, *target);
    return;
  }
  if (!target) target = ScreenImage();
  const int32_t width = std::max(camera.PixelWidth(), 1), height = std::max(camera.PixelHeight(), 1);
  Ref<RenderTexture> source = RenderTexture::GetTemporary(width, height);
  FillCameraImage(camera, *source);
  for (size_t i = 0; i < effects.size(); ++i) {
    const bool last = i + 1 == effects.size();
    Ref<RenderTexture> destination = last ? target : RenderTexture::GetTemporary(width, height);
    destination->Create();
    Behaviour& behaviour = *effects[i];
    // Checked again because an effect that ran earlier in the chain may have disabled this one.
    if (behaviour.IsActiveAndEnabled()) {
      World::Guard(behaviour,
                   [&] { dynamic_cast<ImageEffect&>(behaviour).OnRenderImage(source, destination); });
    }
    // The image just read is handed back at once, so the chain holds at most two temporaries
    // however many effects there are. The target becomes the source only after the last effect,
    // when the loop ends, and so is never released as a temporary.
    RenderTexture::ReleaseTemporary(source);
    source = std::move(destination);
  }
  effects.clear();
}

}  // namespace quillon::engine
