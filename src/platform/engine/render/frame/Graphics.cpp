/*
 * Carries out image passes on the CPU and hands draws to the current RenderSystem, which keeps the
 * frame's lists. Blit does its pixel work at once and then adds a record of it, so the record
 * describes a finished pass. Instanced draws are checked here and then queued, and GUI textures
 * are only recorded, in a list of their own. RunImagePass does the pixel work alone and leaves no
 * record.
 */
#include "platform/engine/render/frame/Graphics.h"

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/render/frame/RenderSystem.h"
#include "platform/engine/render/texture/TextureSampling.h"

namespace quillon::engine::Graphics {

namespace {

/// The pixel function of a material's pass, or null to copy.
const PixelPass* PassFunction(const Material* material, int32_t pass) {
  // Each way of having no function, be it no material, no shader, a pass past the last or an empty
  // function, ends in null, which RunImagePass takes as a plain copy.
  if (material == nullptr || !material->GetShader()) return nullptr;
  const Shader& shader = *material->GetShader();
  const int32_t index = pass < 0 ? 0 : pass;
  if (index >= shader.PassCount()) return nullptr;
  const PixelPass& pixels = shader.Pass(index).pixels;
  return pixels ? &pixels : nullptr;
}

/// A source that is also the destination is read from a snapshot, as a device would need a copy too.
Ref<Texture> Readable(const Ref<Texture>& source, const Ref<RenderTexture>& destination) {
  // Without the snapshot, later pixels would sample ones this same pass had already overwritten.
  // The copy is made only when source and destination are the same object.
  if (!source || source.Get() != destination.Get()) return source;
  auto snapshot = MakeRef<RenderTexture>(destination->width(), destination->height());
  // Filter and wrap modes affect sampling, so the snapshot takes them over to read just as the
  // original would.
  snapshot->filterMode = destination->filterMode;
  snapshot->wrapMode = destination->wrapMode;
  const std::span<const Color> from = destination->Pixels();
  std::copy(from.begin(), from.end(), snapshot->MutablePixels().begin());
  return snapshot;
}

}  // namespace

void DrawMeshInstanced(const Ref<Mesh>& mesh, int32_t subMesh, const Ref<Material>& material,
                       std::span<const Matrix4x4> matrices, int32_t count,
                       const MaterialPropertyBlock* properties, ShadowCastingMode castShadows,
                       bool receiveShadows, int32_t layer, const Ref<Camera>& camera) {
  if (!Device::Facts().supportsInstancing) throw InvalidOperationError("this device cannot draw instanced");
  if (!mesh) throw ArgumentError("DrawMeshInstanced needs a mesh");
  if (!material) throw ArgumentError("DrawMeshInstanced needs a material");
  if (subMesh < 0 || subMesh >= mesh->SubMeshCount()) {
    throw ArgumentError("the mesh '" + mesh->Name() + "' has no sub-mesh " + ToText(subMesh));
  }
  if (!material->enableInstancing) {
    throw InvalidOperationError("the material '" + material->Name() + "' does not enable instancing");
  }
  // Capped at one above the limit so that too many matrices still fail the check below: 300
  // matrices with a count of -1 give 257, which throws rather than silently drawing 256. The cap
  // also keeps the cast to int32_t in range.
  const int32_t available = static_cast<int32_t>(std::min<size_t>(matrices.size(), kMaxInstances + 1));
  // A negative count stands for all the matrices given.
  const int32_t instances = count < 0 ? available : count;
  if (instances > kMaxInstances || instances > static_cast<int32_t>(matrices.size())) {
    throw ArgumentError("an instanced draw takes up to " + ToText(kMaxInstances) + " of the " +
                        ToText(matrices.size()) + " matrices given, not " + ToText(instances));
  }
  // Comes after the checks, so even an empty draw throws for a bad mesh, material or sub-mesh.
  if (instances == 0) return;
  RenderSystem::Current().QueueInstanced(mesh, subMesh, material,
                                         matrices.first(static_cast<size_t>(instances)), properties,
                                         castShadows, receiveShadows, layer, camera);
}

void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material,
          int32_t pass) {
  RenderSystem& system = RenderSystem::Current();
  // The destination is settled in order: the one given, then the active render texture, then the
  // screen image. The record below stores the outcome, so it names the real target even when the
  // caller passed null.
  Ref<RenderTexture> target = destination ? destination : RenderTexture::active;
  if (!target) target = system.ScreenImage();
  RunImagePass(source, *target, material.Get(), pass);
  DrawRecord record;
  record.source = DrawSource::Blit;
  record.material = material;
  record.shader = material ? material->GetShader() : nullptr;
  record.pass = pass;
  record.texture = source;
  record.target = target;
  system.AddRecord(std::move(record));
}

void RunImagePass(const Ref<Texture>& source, RenderTexture& destination, const Material* material,
                  int32_t pass) {
  // Taken before the first pixel is written, since a snapshot must hold the old image.
  const Ref<Texture> input = Readable(source, RefTo(&destination));
  const PixelPass* pixels = PassFunction(material, pass);
  const std::span<Color> out = destination.MutablePixels();
  const int32_t width = destination.width(), height = destination.height();
  // The sampler gives the default colour when there is no source. One input object serves the
  // whole pass, with only its uv changing from pixel to pixel.
  PixelPassInput sample{[&input](Vector2 uv) { return input ? SampleBilinear(*input, uv) : Color(); },
                        material, Vector2()};
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // The half step aims at pixel centres: at a width of 4, x = 0 gives 0.125 and x = 3 gives
      // 0.875. Between images of equal size this lands on the source's own pixel centres, so a
      // copy is not blurred.
      sample.uv = Vector2((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                          (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
      // Rows are stored one after another from y = 0; widening y first keeps the product from
      // overflowing int32_t on large images.
      out[static_cast<size_t>(y) * width + x] =
          pixels != nullptr ? (*pixels)(sample) : sample.sample(sample.uv);
    }
  }
}

void DrawTexture(Rect screenRect, const Ref<Texture>& texture, const Ref<Material>& material) {
  // A null texture leaves no record at all, unlike Blit, which accepts a null source and still
  // writes its destination.
  if (!texture) return;
  DrawRecord record;
  record.source = DrawSource::Gui;
  record.texture = texture;
  record.material = material;
  record.shader = material ? material->GetShader() : nullptr;
  // Stored as given; no pixels are touched here.
  record.screenRect = screenRect;
  RenderSystem::Current().AddGuiRecord(std::move(record));
}

// A view into the render system's own list, not a copy.
std::span<const DrawRecord> FrameDraws() { return RenderSystem::Current().FrameDraws(); }

Ref<RenderTexture> ScreenImage() { return RenderSystem::Current().ScreenImage(); }

}  // namespace quillon::engine::Graphics
