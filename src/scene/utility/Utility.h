#pragma once
/// Small scene, ground, direction, text and particle operations for scripts and for the scene,
/// environment and gameplay code.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/TypeInfo.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/ParticleSystem.h"

/// The scene root object is the top-level object of the active scene named like the scene; scene paths
/// are slash paths of names below it. Positions are world metres; yaw is degrees about the vertical axis,
/// 0 along +z and 90 along +x. Main thread.
namespace quillon::Utility {

/// Layers of the ground rays; the layer "Terrain" as the game's layers name it at first use.
int32_t& raycastTargetMask();
/// The cap of a particle system's recorded maximum.
extern int32_t maxParticles;
/// Systems of at most this many particles are never scaled.
extern int32_t minLODParticels;

/// The active scene's root object, cached while its name still matches; null when there is none.
Ref<engine::GameObject> GetSceneRootObj();
/// The first top-level object of the active scene with this exact name; the cache is not touched.
Ref<engine::GameObject> GetSceneRootObj(std::string_view name);
/// The object at a slash path below the scene root object, or null.
Ref<engine::GameObject> FindSceneObject(std::string_view path);
/// The names from below the scene root object (or the top) down to the component's object, "/"-joined;
/// the root itself gives "", a null component nothing.
std::optional<std::string> GetSceneObjectPath(const Ref<engine::Component>& component);
/// A box from the object's position grown around the renderers of it and its active descendants.
engine::Bounds getBounds(const Ref<engine::GameObject>& go);
void ShowAllRenderer(const Ref<engine::GameObject>& go, bool visible);
void ShowAllCollider(const Ref<engine::GameObject>& go, bool visible);
/// Logs the names of the objects of the active scene that carry a component of the type.
void FindAllObjectsByType(const TypeInfo& type);

/// Ground within epsilon above or below the position, along a ray down from above; the position on a miss.
engine::Vector3 FindPositionUpDownRay(engine::Vector3 position, float epsilon = 10);
/// Ground between the position's height and epsilon above it; the position on a miss.
engine::Vector3 FindPositionDownRay(engine::Vector3 position, float epsilon = 10);
/// The height of the nearest navigation-mesh point within 1 m, or the position's own.
float GetYFromNavMesh(engine::Vector3 position);
float GetYFromNavMesh(float x, float y, float z);
engine::Vector3 yaw2dir(float yaw);
/// Whole degrees in [-90, 270).
float dir2yaw(float x, float z);
/// Each component rounded to `count` decimals, halves to even.
engine::Vector3 VectorDecimal(engine::Vector3 v, int32_t count = 3);

/// The system's own duration, or the longest delay plus duration below an object without one.
float GetParticleDuration(const Ref<engine::GameObject>& go);
void SetParticleSystemScale(const Ref<engine::ParticleSystem>& ps, float scale);
void SetScaleParticlesOfGameObject(float scale, const Ref<engine::GameObject>& go);
void SetScaleParticlesOfScene(float scale);
int32_t CalculateMaxParticles(const engine::ParticleSystem& ps);

/// "x|y|z"; anything but three parts reads as zero, a part that does not parse as 0.
engine::Vector3 StrToVec3(std::string_view text);
/// Three decimals each: "1.000|2.500|-3.000".
std::string Vec3ToStr(engine::Vector3 position);

/// Replaces the colour of the first lightmap (making one when there is none); null clears them all.
void SetDefaultLightMap(const Ref<engine::Texture2D>& lightmapTex);
Ref<engine::Texture2D> GetDefaultLightMap();
/// Removes the blend shapes of the shared meshes below an animated model; every user of them loses them.
void ClearBlendShape(const Ref<engine::GameObject>& model);
/// Shader level 3 or more and more than three render targets.
bool IsDeferredSupported();
inline constexpr bool is64BitMode = sizeof(void*) == 8;
void QuitGame();
std::string GetClipboard();
void SetClipboard(std::string value);
/// Kept for the scripts; does nothing.
inline void InitProfilerService() {}

}  // namespace quillon::Utility
