/*
 * Moves the main camera's state between the document's "camera" object and the live camera.
 * Refresh must run first, since it takes the camera from the game runtime; Load then keeps the
 * section and hands over to ReloadData, which does the applying. Save reads the camera directly
 * and does not consult the kept section.
 */
#include "scene/settings/CameraSerializer.h"

#include "base/Error.h"
#include "platform/engine/render/settings/QualitySettings.h"
#include "runtime/root/GameRuntime.h"

namespace quillon {

namespace {
// Tests the key first so that the error can name it. The result comes from At and not from the
// local value, because a reference to the local would dangle after the return.
const Ref<JsonData>& Required(const Ref<JsonData>& section, const char* key) {
  Ref<JsonData> value = section->GetField(key);
  if (!value) throw FormatError(std::string("scene settings: \"camera\" lacks the key \"") + key + "\"");
  return section->At(key);
}
}  // namespace

const TypeInfo& CameraSerializer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<CameraSerializer, ISceneSerializer>("Quillon.CameraSerializer").Build();
  return type;
}

void CameraSerializer::Refresh() {
  Ref<GameRuntime> runtime = GameRuntime::instance();
  if (!runtime)
    throw InvalidOperationError("scene settings: there is no game runtime to take the main camera from");
  // The runtime must exist, but its camera may still be null; loads then apply nothing and a save
  // removes the section.
  mainCamera = runtime->mainCamera;
}

void CameraSerializer::Load(const Ref<JsonData>& sceneData) {
  cameraData = sceneData->GetField("camera");
  ReloadData();
}

void CameraSerializer::ReloadData() {
  // A missing section is accepted and leaves the camera untouched; a section that is present must
  // be complete, since keys are applied one by one as they are read.
  if (!cameraData || !mainCamera) return;
  const Ref<JsonData>& d = cameraData;
  engine::Camera& camera = *mainCamera;
  Ref<engine::Transform> transform = camera.GetTransform();
  transform->SetPosition(Required(d, "position")->AsVector3({}));
  transform->SetEulerAngles(Required(d, "euler")->AsVector3({}));
  camera.clearFlags = static_cast<engine::CameraClearFlags>(Required(d, "clear_flags")->AsInt(0));
  camera.backgroundColor = Required(d, "background")->AsColor({0, 0, 0, 0});
  camera.cullingMask = Required(d, "culling_mask")->AsInt(0);
  camera.orthographic = Required(d, "orthographic")->AsBool(false);
  // The projection decides which keys are required: "size" for orthographic, or "clip_near",
  // "clip_far" and "fov" for perspective. It must be set before this test.
  if (camera.orthographic) {
    camera.orthographicSize = Required(d, "size")->AsFloat(0);
  } else {
    camera.nearClipPlane = Required(d, "clip_near")->AsFloat(0);
    camera.farClipPlane = Required(d, "clip_far")->AsFloat(0);
    camera.fieldOfView = Required(d, "fov")->AsFloat(0);
  }
  camera.depth = static_cast<float>(Required(d, "depth")->AsInt(0));
  camera.rect = Required(d, "viewport_rect")->AsRect({0, 0, 0, 0});
  // In linear space the document's two flags are not looked at. Otherwise a missing flag counts as
  // true.
  if (engine::QualitySettings::ActiveColorSpace() == engine::ColorSpace::Linear) {
    camera.allowHDR = true;
    camera.allowMSAA = false;
  } else {
    camera.allowMSAA = d->BoolField("allowMSAA", true);
    camera.allowHDR = d->BoolField("allowHDR", true);
  }
}

void CameraSerializer::Save(const Ref<JsonData>& sceneData) {
  if (!mainCamera) {
    // Drops a section left from an earlier save, so the document does not describe a camera that
    // is no longer there.
    sceneData->RemoveField("camera");
    return;
  }
  const engine::Camera& camera = *mainCamera;
  Ref<JsonData> d = sceneData->GetOrAddField("camera", JsonType::Object);
  Ref<engine::Transform> transform = camera.GetTransform();
  d->SetField("position", JsonData::From(transform->Position()));
  d->SetField("euler", JsonData::From(transform->EulerAngles()));
  d->SetField("clear_flags", JsonData::From(static_cast<int32_t>(camera.clearFlags)));
  d->SetField("background", JsonData::From(camera.backgroundColor));
  d->SetField("culling_mask", JsonData::From(camera.cullingMask));
  d->SetField("orthographic", JsonData::From(camera.orthographic));
  // Values of both projections are written whichever is active, so the section holds the keys that
  // either branch of ReloadData requires.
  d->SetField("clip_near", JsonData::From(camera.nearClipPlane));
  d->SetField("clip_far", JsonData::From(camera.farClipPlane));
  d->SetField("size", JsonData::From(camera.orthographicSize));
  d->SetField("fov", JsonData::From(camera.fieldOfView));
  d->SetField("viewport_rect", JsonData::From(camera.rect));
  d->SetField("depth", JsonData::From(camera.depth));
  d->SetField("allowMSAA", JsonData::From(camera.allowMSAA));
  d->SetField("allowHDR", JsonData::From(camera.allowHDR));
}

}  // namespace quillon
