#pragma once
/// The registrations of the engine's types for the scripts, in module Engine. Each wrap's Register binds
/// one type (or one family of values); the engine binder runs them in order. Main thread.

#include "base/Error.h"
#include "base/TypeInfo.h"
#include "platform/lua/Binder.h"

namespace quillon::wraps {

/// The value forms (vectors, colours, quaternions, bounds, rays, layer masks), Rect and Space.
struct Engine_MathWrap {
  static void Register(lua::Binder& binder);
};
struct Engine_ObjectWrap {
  static void Register(lua::Binder& binder);
};
struct Engine_GameObjectWrap {
  static void Register(lua::Binder& binder);
};
struct Engine_ComponentWrap {
  static void Register(lua::Binder& binder);
};
struct Engine_BehaviourWrap {
  static void Register(lua::Binder& binder);
};
struct Engine_TransformWrap {
  static void Register(lua::Binder& binder);
};
/// Time, Debug with LogType, and Application.
struct Engine_FrameWrap {
  static void Register(lua::Binder& binder);
};
/// SceneManager, Scene, LoadSceneMode and AsyncOperation.
struct Engine_SceneWrap {
  static void Register(lua::Binder& binder);
};
/// AssetBundle with its requests, Asset, TextAsset, Texture and Texture2D.
struct Engine_AssetWrap {
  static void Register(lua::Binder& binder);
};
/// Shader with its global values, Material with the system's material extension functions, property
/// blocks, render textures, ShadowCastingMode and the renderers.
struct Engine_RenderWrap {
  static void Register(lua::Binder& binder);
};
/// RenderSettings (ambient light, fog, sky box) with AmbientMode and FogMode.
struct Engine_RenderSettingsWrap {
  static void Register(lua::Binder& binder);
};
/// Mesh and MeshFilter.
struct Engine_MeshWrap {
  static void Register(lua::Binder& binder);
};
/// AnimationClip, the clip player with its states, the animator and its controller.
struct Engine_AnimationWrap {
  static void Register(lua::Binder& binder);
};
/// Camera with CameraClearFlags, and Projector.
struct Engine_CameraWrap {
  static void Register(lua::Binder& binder);
};
/// Light with LightType, LightShadows and LightShadowResolution.
struct Engine_LightWrap {
  static void Register(lua::Binder& binder);
};
/// AudioClip, AudioSource, AudioMixer, AudioFileImporter and AudioListener.
struct Engine_AudioWrap {
  static void Register(lua::Binder& binder);
};
/// Collider, BoxCollider, SphereCollider, CharacterController and Rigidbody.
struct Engine_PhysicsWrap {
  static void Register(lua::Binder& binder);
};
/// NavMesh's path query and NavMeshPath.
struct Engine_NavigationWrap {
  static void Register(lua::Binder& binder);
};
/// LineRenderer.
struct Engine_LineRendererWrap {
  static void Register(lua::Binder& binder);
};
/// PlayerPrefs, Screen, SystemInfo and the device's enums.
struct Engine_DeviceWrap {
  static void Register(lua::Binder& binder);
};
/// WebForm, the multipart form that requests post.
struct Engine_WebFormWrap {
  static void Register(lua::Binder& binder);
};

/// The type a script passed as a type value; nil is an argument error, not "any type".
inline const TypeInfo& RequireType(const TypeInfo* type) {
  if (type == nullptr) throw ArgumentError("a type is required");
  return *type;
}

}  // namespace quillon::wraps
