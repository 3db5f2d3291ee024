#pragma once
/// The render pass of the frame and the rendering state of one world.

#include <array>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/frame/DrawRecord.h"
#include "platform/engine/render/settings/LightmapSettings.h"
#include "platform/engine/render/settings/QualitySettings.h"
#include "platform/engine/render/settings/RenderSettings.h"

namespace quillon::engine {

/// Lives on the engine's hidden system object, so that its state starts afresh with each world. In the
/// frame's render phase it raises the sphere-visibility events, then records each enabled camera's
/// draws by ascending depth and runs its image effects, then appends the GUI's draws. Main thread.
class RenderSystem final : public Extends<RenderSystem, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The running world's; made at the first use. Throws InvalidOperationError without a world.
  static RenderSystem& Current();

  RenderSettings renderSettings;
  std::vector<QualityLevel> qualityLevels = DefaultQualityLevels();
  int32_t qualityLevel = 3;  // "High", a desktop's usual start
  QualityLevel quality = qualityLevels[3];
  ColorSpace colorSpace = ColorSpace::Gamma;
  std::vector<LightmapData> lightmaps;
  LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;

  /// A call of Graphics::DrawMeshInstanced, kept until the frame renders.
  struct InstancedCall {
    Ref<Mesh> mesh;
    int32_t subMesh;
    Ref<Material> material;
    size_t matrices;  // index into the pool's matrix lists
    int32_t count;
    Ref<MaterialPropertyBlock> properties;
    ShadowCastingMode castShadows;
    bool receiveShadows;
    int32_t layer;
    Ref<Camera> camera;
  };
  void QueueInstanced(const Ref<Mesh>& mesh, int32_t subMesh, const Ref<Material>& material,
                      std::span<const Matrix4x4> matrices, const MaterialPropertyBlock* properties,
                      ShadowCastingMode castShadows, bool receiveShadows, int32_t layer,
                      const Ref<Camera>& camera);
  /// Adds a record to the frame being drawn, or, outside the render pass, to the next one's.
  void AddRecord(DrawRecord record);
  void AddGuiRecord(DrawRecord record) { pendingGui_.push_back(std::move(record)); }

  std::span<const DrawRecord> FrameDraws() const noexcept { return records_; }
  Ref<RenderTexture> ScreenImage();

  void Awake() override;
  void OnDestroy() override;

 private:
  /// Instanced calls and their copied matrices and blocks; storage is reused frame after frame.
  struct InstancePool {
    std::vector<InstancedCall> calls;
    std::vector<std::vector<Matrix4x4>> matrices;
    size_t matricesUsed = 0;
    std::vector<Ref<MaterialPropertyBlock>> blocks;
    size_t blocksUsed = 0;
    void Reset();
  };

  void RenderFrame();
  void RenderCamera(Camera& camera);
  void RecordBuffers(Camera& camera, CameraEvent from, CameraEvent to);
  void RecordRenderer(Camera& camera, Renderer& renderer);
  void RecordInstanced(Camera& camera);
  void RecordProjections(Camera& camera);
  void RunImageEffects(Camera& camera);
  void CollectLodExclusions(const Camera& camera);
  Ref<Shader> DrawingShader(const Camera& camera, const Material& material) const;

  bool rendering_ = false;
  std::vector<DrawRecord> records_;
  std::vector<DrawRecord> pendingBefore_;
  std::vector<DrawRecord> pendingGui_;
  std::array<InstancePool, 2> pools_;
  size_t collecting_ = 0;  // the pool new calls go to
  size_t drawing_ = 1;     // the pool of the calls being drawn, which then backs the records
  std::vector<Renderer*> visible_;
  std::vector<Ref<Camera>> cameras_;     // this frame's cameras by depth, kept to reuse its storage
  std::vector<Ref<Behaviour>> effects_;  // a camera's image effects, kept likewise
  std::vector<Renderer*> lodExcluded_;
  Ref<RenderTexture> screen_;
  Ref<Camera> drawingCamera_;  // the camera being recorded, whose image-effect blits carry it
};

}  // namespace quillon::engine
