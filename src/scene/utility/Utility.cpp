/*
 * Collects stateless helpers for the active scene: finding objects and their paths, probing the
 * ground, converting between yaw, vectors and text, scaling particles and handling lightmaps. Path
 * helpers work from a root object that bears the scene's name, held in a weak cache shared by
 * later calls. Particle scaling runs from scene to object to single system, and each system keeps
 * its first values in a ParticleInfo component. The ground probes share one ray mask.
 */
#include "scene/utility/Utility.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/extensions/TransformExtension.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/device/Clipboard.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/Application.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/renderer/Renderer.h"
#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"
#include "platform/engine/render/settings/LightmapSettings.h"
#include "platform/engine/scene/SceneManager.h"
#include "scene/utility/ParticleInfo.h"

namespace quillon::Utility {

using engine::GameObject;
using engine::Vector3;

// Caps the count recorded at a system's first scaling; changing it later does not affect systems
// already recorded.
int32_t maxParticles = 200;
// Systems whose recorded count is at or below this are left unscaled.
int32_t minLODParticels = 5;

// The layer lookup runs on the first call only. The result is a reference, so a caller can replace
// the mask for all later ground probes.
int32_t& raycastTargetMask() {
  static int32_t mask = engine::LayerMask::GetMask({"Terrain"});
  return mask;
}

namespace {
// Held weakly, so the cache does not keep the root of an unloaded scene alive.
WeakRef<GameObject>& RootCache() {
  static WeakRef<GameObject> rootGameObject;
  return rootGameObject;
}

// std::from_chars accepts neither leading spaces nor a plus sign, so both are removed first. The
// whole text must be a number: "+1.5" gives 1.5, while "1.5x", an empty text and a value out of
// range give 0.
float ParseFloatOrZero(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0.0f;
}

// Starts epsilon above the position, so ground slightly higher than the position is still hit. A
// miss returns the position unchanged, which a caller cannot tell from a hit at that same point.
Vector3 GroundBelow(Vector3 position, float epsilon, float length) {
  engine::RaycastHit hit;
  const Vector3 origin(position.x, position.y + epsilon, position.z);
  if (engine::Physics::Raycast(origin, Vector3::Down(), hit, length, raycastTargetMask())) return hit.point;
  return position;
}
}  // namespace

Ref<GameObject> GetSceneRootObj() {
  const std::string sceneName = engine::SceneManager::GetActiveScene().name();
  // The name check drops the cached root once another scene is active or the object was renamed. A
  // failed search caches null, so the next call searches again.
  if (Ref<GameObject> cached = RootCache().Lock(); cached && cached->Name() == sceneName) return cached;
  Ref<GameObject> found = GetSceneRootObj(sceneName);
  RootCache() = found;
  return found;
}

Ref<GameObject> GetSceneRootObj(std::string_view name) {
  for (const Ref<GameObject>& object : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
    if (object && object->Name() == name) return object;
  }
  return nullptr;
}

Ref<GameObject> FindSceneObject(std::string_view path) {
  const Ref<GameObject> root = GetSceneRootObj();
  if (!root) return nullptr;
  const Ref<engine::Transform> found = TransformExtension::FindWithPath(root->GetTransform(), path);
  return found ? found->GetGameObject() : nullptr;
}

// Gives names joined by '/' from below the scene root down to the component's object. The root
// itself is left out, matching FindSceneObject, which starts its search there. A component on the
// root gives an empty path, a null component gives nullopt, and an object outside the root gets a
// path from its topmost ancestor.
std::optional<std::string> GetSceneObjectPath(const Ref<engine::Component>& component) {
  if (!component) return std::nullopt;
  const Ref<GameObject> root = GetSceneRootObj();
  std::vector<const std::string*> names;
  for (Ref<engine::Transform> at = component->GetTransform(); at; at = at->Parent()) {
    if (root && at->GetGameObject() == root) break;
    names.push_back(&at->GetGameObject()->Name());
  }
  std::string path;
  // Names were gathered from the object upward, so they are joined in reverse.
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (!path.empty()) path += '/';
    path += **name;
  }
  return path;
}

engine::Bounds getBounds(const Ref<GameObject>& go) {
  if (!go) ThrowNullReference("getBounds needs an object");
  // Starts as a box of no size at the object's own position. The result therefore contains that
  // point even when the renderers stand elsewhere, and without renderers it stays a point.
  engine::Bounds box(go->GetTransform()->Position(), Vector3::Zero());
  for (const Ref<engine::Renderer>& renderer : go->GetComponentsInChildren<engine::Renderer>()) {
    box.Encapsulate(renderer->GetBounds());
  }
  return box;
}

void ShowAllRenderer(const Ref<GameObject>& go, bool visible) {
  for (const Ref<engine::Renderer>& renderer : go->GetComponentsInChildren<engine::Renderer>(true)) {
    renderer->SetEnabled(visible);
  }
}

void ShowAllCollider(const Ref<GameObject>& go, bool visible) {
  for (const Ref<engine::Collider>& collider : go->GetComponentsInChildren<engine::Collider>(true)) {
    collider->SetEnabled(visible);
  }
}

// Writes the names to the log and returns nothing. It visits every transform under the scene's
// root objects, so it is costly in a large scene.
void FindAllObjectsByType(const TypeInfo& type) {
  engine::Debug::Log(Format("The objects with {0} component in current scene:", type.name));
  for (const Ref<GameObject>& top : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
    for (const Ref<engine::Transform>& node : top->GetTransform()->SelfAndDescendants()) {
      if (node->GetGameObject()->GetComponent(type)) engine::Debug::Log(node->GetGameObject()->Name());
    }
  }
}

// Searches epsilon above and epsilon below: at height 10 with epsilon 2 the ray runs from 12 down
// to 8.
Vector3 FindPositionUpDownRay(Vector3 position, float epsilon) {
  return GroundBelow(position, epsilon, 2 * epsilon);
}

// The ray ends at the position's own height: at height 10 with epsilon 2 it runs from 12 to 10, so
// ground below 10 is not found.
Vector3 FindPositionDownRay(Vector3 position, float epsilon) {
  return GroundBelow(position, epsilon, epsilon);
}

// Samples within a distance of 1 and keeps the given height when no mesh is that near.
float GetYFromNavMesh(Vector3 position) {
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition(position, hit, 1.0f, engine::NavMesh::kAllAreas)) return hit.position.y;
  return position.y;
}

float GetYFromNavMesh(float x, float y, float z) { return GetYFromNavMesh(Vector3(x, y, z)); }

// Yaw is in degrees, 0 along +z and growing toward +x, whereas cos and sin count from +x; hence 90
// - yaw. Yaw 90 gives a = 0 and the direction (1, 0, 0).
Vector3 yaw2dir(float yaw) {
  const float a = (90 - yaw) * 0.017453292f;
  return Vector3(std::cos(a), 0, std::sin(a));
}

// The reverse of yaw2dir, cut down to whole degrees. (1, 2) has an angle of about 63.4 and gives
// 26; (-1, 2) gives -27, because floor goes downward. Results run from about -90 to 270 and are
// not wrapped.
float dir2yaw(float x, float z) { return std::floor(90 - std::atan2(z, x) * 57.29578f); }

// Rounds in double to count decimals: 1.237 with count 2 becomes 123.7, then 124, then 1.24. In
// the default rounding mode halves go to the even neighbour, so 2.5 with count 0 gives 2.
Vector3 VectorDecimal(Vector3 v, int32_t count) {
  const double scale = std::pow(10.0, count);
  const auto round = [scale](float value) {
    return RoundToFloat(std::nearbyint(static_cast<double>(value) * scale) / scale);
  };
  return Vector3(round(v.x), round(v.y), round(v.z));
}

// A system on the object itself decides alone, without its start delay. Otherwise the longest
// delay plus duration below it counts: 0.5 + 2 and 0 + 3 give 3. No system at all gives 0.
float GetParticleDuration(const Ref<GameObject>& go) {
  if (!go) ThrowNullReference("GetParticleDuration needs an object");
  if (const Ref<engine::ParticleSystem> own = go->GetComponent<engine::ParticleSystem>())
    return own->duration;
  float longest = 0;
  for (const Ref<engine::ParticleSystem>& ps : go->GetComponentsInChildren<engine::ParticleSystem>()) {
    longest = std::max(longest, ps->startDelay + ps->duration);
  }
  return longest;
}

int32_t CalculateMaxParticles(const engine::ParticleSystem& ps) { return ps.maxParticles; }

void SetParticleSystemScale(const Ref<engine::ParticleSystem>& ps, float scale) {
  Ref<ParticleInfo> info = ps->GetComponent<ParticleInfo>();
  // The originals must be recorded before the first write below, or later calls would scale values
  // that are already scaled.
  if (!info) {
    info = ps->GetGameObject()->AddComponent<ParticleInfo>();
    info->originalMaxParticles = std::min(CalculateMaxParticles(*ps), maxParticles);
    info->originalEmissionRate = ps->rateMultiplier;
  }
  if (info->disableLod || info->originalMaxParticles <= minLODParticels) return;
  // Rounding up keeps at least one particle for any positive scale: 33 at 0.5 gives 17. Scale 1
  // returns to the recorded count, so a system that began with 500 under a cap of 200 comes back
  // to 200.
  ps->maxParticles = engine::Mathf::CeilToInt(static_cast<float>(info->originalMaxParticles) * scale);
  ps->rateMultiplier = info->originalEmissionRate * scale;
}

void SetScaleParticlesOfGameObject(float scale, const Ref<GameObject>& go) {
  for (const Ref<engine::ParticleSystem>& ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    SetParticleSystemScale(ps, scale);
  }
}

void SetScaleParticlesOfScene(float scale) {
  const engine::Scene scene = engine::SceneManager::GetActiveScene();
  if (!scene.isLoaded()) return;
  for (const Ref<GameObject>& top : scene.GetRootGameObjects()) SetScaleParticlesOfGameObject(scale, top);
}

// Needs exactly three parts separated by '|', otherwise the result is zero. A part that is no
// number counts as 0 by itself: "1|x|3" gives (1, 0, 3).
Vector3 StrToVec3(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, '|');
  if (parts.size() != 3) return Vector3::Zero();
  return Vector3(ParseFloatOrZero(parts[0]), ParseFloatOrZero(parts[1]), ParseFloatOrZero(parts[2]));
}

// Writes the form StrToVec3 reads, with three decimals, so finer digits are lost on the way.
std::string Vec3ToStr(Vector3 position) {
  return Format("{0:F3}|{1:F3}|{2:F3}", position.x, position.y, position.z);
}

// Null removes every lightmap, not just the first. A texture replaces slot 0 alone and keeps the
// other slots, creating slot 0 if there was none.
void SetDefaultLightMap(const Ref<engine::Texture2D>& lightmapTex) {
  if (!lightmapTex) {
    engine::LightmapSettings::SetLightmaps({});
    return;
  }
  std::vector<engine::LightmapData> lightmaps = engine::LightmapSettings::Lightmaps();
  if (lightmaps.empty()) lightmaps.resize(1);
  lightmaps[0] = engine::LightmapData{lightmapTex, nullptr, nullptr};
  engine::LightmapSettings::SetLightmaps(std::move(lightmaps));
}

Ref<engine::Texture2D> GetDefaultLightMap() {
  const std::vector<engine::LightmapData> lightmaps = engine::LightmapSettings::Lightmaps();
  return lightmaps.empty() ? nullptr : lightmaps[0].lightmapColor;
}

// Works on the shared meshes, so other renderers of the same mesh lose their blend shapes too.
// Models without an animator are left as they are.
void ClearBlendShape(const Ref<GameObject>& model) {
  const Ref<engine::Animator> animator = model->GetComponent<engine::Animator>();
  if (!animator) return;
  // Stays off while the meshes change. The catch below lets a standard exception end in a warning,
  // so the animator is still switched on again.
  animator->SetEnabled(false);
  try {
    bool cleared = false;
    for (const Ref<engine::SkinnedMeshRenderer>& renderer :
         model->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
      const Ref<engine::Mesh>& mesh = renderer->SharedMesh();
      if (!mesh || mesh->BlendShapeCount() == 0) continue;
      engine::Debug::Log(
          Format("Clear Blend Shape for: {0}, count: {1}", renderer->Name(), mesh->BlendShapeCount()));
      mesh->ClearBlendShapes();
      cleared = true;
    }
    // Rebinds only when a mesh really changed.
    if (cleared) animator->Rebind();
  } catch (const std::exception& failure) {
    engine::Debug::LogWarning(std::string("Failed to clear blend shape: ") + failure.what());
  }
  animator->SetEnabled(true);
}

bool IsDeferredSupported() {
  const engine::DeviceFacts& facts = engine::Device::Facts();
  // Needs at least four simultaneous render targets besides the shader level.
  return facts.graphicsShaderLevel >= 3 && facts.supportedRenderTargetCount > 3;
}

void QuitGame() { engine::Application::Quit(); }

std::string GetClipboard() { return engine::Clipboard::Text(); }

void SetClipboard(std::string value) { engine::Clipboard::SetText(std::move(value)); }

}  // namespace quillon::Utility
