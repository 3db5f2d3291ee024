/*
 * Moves colour-grading settings between the "tonemapping" section and the effect component on the
 * main camera. Refresh picks up an effect that is already there, Load parses into a local settings
 * value and then applies it, and Save writes the effect's current values back. The methods share
 * the `tonemapping` reference, which may be null between a refresh and a load. The camera comes
 * from the camera serializer through the owner. Whether the component runs depends on the
 * requested switch together with the game's screen-effect setting.
 */
#include "scene/settings/TonemappingSerializer.h"

#include "base/Error.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/formats/AnimationCurveTool.h"
#include "platform/engine/object/GameObject.h"
#include "runtime/root/GameRuntime.h"
#include "scene/settings/CameraSerializer.h"
#include "scene/settings/SceneSetting.h"

namespace quillon {

namespace {

// A component doomed at the end of this frame is not the scene's effect any more.
Ref<TonemappingColorGrading> LiveEffectOn(const engine::GameObject& object) {
  // Clear destroys the effect at the end of the frame, so a refresh in that same frame still finds
  // the old component on the camera and has to pass over it.
  for (const auto& effect : object.GetComponents<TonemappingColorGrading>()) {
    if (!effect->IsDestroyScheduled()) return effect;
  }
  return nullptr;
}

// Fills the curve object it is given instead of replacing it. The key is required even when
// `curve` is null, in which case its data is not used.
void LoadCurve(const Ref<JsonData>& curves, const char* key, const Ref<engine::AnimationCurve>& curve) {
  Ref<JsonData> data = curves->GetField(key);
  if (!data) throw FormatError(std::string("scene settings: \"tonemapping\" curves lack \"") + key + "\"");
  if (curve) AnimationCurveTool::LoadAnimationCurve(*data, *curve);
}

// Null when the owner has no camera serializer or that one has no main camera. Refresh and Load
// turn this into an error, while GetOrCreateTonemapping passes the null on.
Ref<engine::Camera> MainCameraOf(const Ref<SceneSetting>& owner) {
  Ref<CameraSerializer> camera = owner->GetSerializer<CameraSerializer>();
  return camera ? camera->mainCamera : nullptr;
}

}  // namespace

const TypeInfo& TonemappingSerializer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<TonemappingSerializer, ISceneSerializer>("Quillon.TonemappingSerializer")
          .Field("materialPath", &TonemappingSerializer::materialPath)
          .Build();
  return type;
}

void TonemappingSerializer::OnInit() {
  // Without a runtime there is no event to listen to, and CanEnable then answers true.
  if (Ref<GameRuntime> runtime = GameRuntime::instance()) {
    runtime->screenEffectDelegate.Add(
        Event<bool>::Listener::Bind(RefTo(this), &TonemappingSerializer::OnScreenEffectChange));
  }
}

void TonemappingSerializer::OnDestroy() {
  if (Ref<GameRuntime> runtime = GameRuntime::instance()) {
    // No handle is kept from OnInit, so this has to bind the same object and method for the
    // listener to be found.
    runtime->screenEffectDelegate.Remove(
        Event<bool>::Listener::Bind(RefTo(this), &TonemappingSerializer::OnScreenEffectChange));
  }
}

void TonemappingSerializer::Refresh() {
  Ref<engine::Camera> camera = MainCameraOf(Editor());
  if (!camera) throw InvalidOperationError("scene settings: there is no main camera for the colour grading");
  // May become null here; that is no error, as Load adds the component when it needs one.
  tonemapping = LiveEffectOn(*camera->GetGameObject());
}

void TonemappingSerializer::Clear() {
  // Takes effect at the end of the frame, but the reference is dropped at once so later calls do
  // not touch the doomed component.
  if (tonemapping) engine::EngineObject::Destroy(tonemapping);
  tonemapping = nullptr;
}

bool TonemappingSerializer::CanEnable() {
  Ref<GameRuntime> runtime = GameRuntime::instance();
  return !runtime || runtime->showScreenEffect;
}

void TonemappingSerializer::SetEnable(bool enable) {
  // A request to switch on has no effect while screen effects are hidden: true && false leaves the
  // component off.
  if (tonemapping) tonemapping->SetEnabled(enable && CanEnable());
}

// The event's argument is ignored and the state read again from the runtime, so showScreenEffect
// must be up to date before the event is raised.
void TonemappingSerializer::OnScreenEffectChange(bool) {
  if (tonemapping) tonemapping->SetEnabled(CanEnable());
}

// Needs a non-null `tonemapping`. A material that is already set is kept; without a bundle manager
// the material is set to null, and a later call tries again.
void TonemappingSerializer::EnsureMaterial() {
  if (tonemapping->material()) return;
  Ref<engine::Material> material;
  if (Ref<AssetBundleManager> bundles = AssetBundleManager::Instance()) {
    material = bundles->LoadAsset<engine::Material>(materialPath);
  }
  tonemapping->SetMaterial(material);
}

Ref<TonemappingColorGrading> TonemappingSerializer::GetOrCreateTonemapping() {
  // Tried in order: the cached effect, a live one on the main camera, then a new component. The
  // cached one is returned without a look at its material.
  if (tonemapping && !tonemapping->IsDestroyScheduled()) return tonemapping;
  Ref<engine::Camera> camera = MainCameraOf(Editor());
  if (!camera) return nullptr;
  Ref<engine::GameObject> object = camera->GetGameObject();
  tonemapping = LiveEffectOn(*object);
  if (!tonemapping) tonemapping = object->AddComponent<TonemappingColorGrading>();
  EnsureMaterial();
  return tonemapping;
}

void TonemappingSerializer::Load(const Ref<JsonData>& sceneData) {
  Ref<JsonData> d = sceneData->GetField("tonemapping");
  // A document without the section leaves the effect as Refresh found it.
  if (!d) return;
  // The section may also be stored as a string that itself holds JSON text, which is parsed here.
  if (d->IsString()) d = JsonData::LoadFromText(d->AsString());

  // Starting from the current settings keeps the mixer and the curves when the section leaves them
  // out. The basic values below do not work that way: each missing one becomes zero, so a section
  // with just "contrast" resets saturation to 0.
  ColorGradingSettings settings = tonemapping ? tonemapping->colorGrading() : ColorGradingSettings{};
  BasicsSettings& b = settings.basics;
  b.shadows = d->ColorField("shadows", {0, 0, 0, 0});
  b.midtones = d->ColorField("midtones", {0, 0, 0, 0});
  b.highlights = d->ColorField("highlights", {0, 0, 0, 0});
  b.shadowspower = d->FloatField("shadowspower", 0);
  b.midtonespower = d->FloatField("midtonespower", 0);
  b.highlightspower = d->FloatField("highlightspower", 0);
  b.temperatureShift = d->FloatField("temperatureShift", 0);
  b.tint = d->FloatField("tint", 0);
  b.hue = d->FloatField("hue", 0);
  b.saturation = d->FloatField("saturation", 0);
  b.vibrance = d->FloatField("vibrance", 0);
  b.value = d->FloatField("value", 0);
  b.contrast = d->FloatField("contrast", 0);
  b.gain = d->FloatField("gain", 0);
  b.gamma = d->FloatField("gamma", 0);

  if (Ref<JsonData> mixer = d->GetField("channelMixer"); mixer && mixer->IsObject()) {
    Ref<JsonData> channels = mixer->GetField("channels");
    // The bake reads three channels; fewer would fail every frame after the load.
    if (!channels || !channels->IsArray() || channels->Count() < 3) {
      throw FormatError("scene settings: \"tonemapping\" channelMixer needs \"channels\" with three entries");
    }
    // The settings copied above may already hold channels; without this, three old and three new
    // entries would make six.
    settings.channelMixer.channels.clear();
    for (size_t i = 0; i < channels->Count(); ++i) {
      settings.channelMixer.channels.push_back(channels->At(static_cast<int32_t>(i))->AsVector3({}));
    }
    settings.channelMixer.currentChannel = mixer->IntField("currentChannel", 0);
  }
  if (Ref<JsonData> curves = d->GetField("curves"); curves && curves->IsObject()) {
    // Checks the four keys before the first curve is filled, so a missing "blue" cannot leave
    // "mater" already overwritten. The spelling "mater" is the document's key, and Save writes the
    // same one.
    for (const char* key : {"mater", "red", "green", "blue"}) {
      if (!curves->GetField(key)) {
        throw FormatError(std::string("scene settings: \"tonemapping\" curves lack \"") + key + "\"");
      }
    }
    LoadCurve(curves, "mater", settings.curves.master);
    LoadCurve(curves, "red", settings.curves.red);
    LoadCurve(curves, "green", settings.curves.green);
    LoadCurve(curves, "blue", settings.curves.blue);
  }

  // Reached after the section's checks have passed, so a rejected document adds no component. An
  // effect scheduled for destruction is replaced by a new one.
  if (!tonemapping || tonemapping->IsDestroyScheduled()) {
    Ref<engine::Camera> camera = MainCameraOf(Editor());
    if (!camera)
      throw InvalidOperationError("scene settings: there is no main camera for the colour grading");
    tonemapping = camera->GetGameObject()->AddComponent<TonemappingColorGrading>();
  }
  // The settings are switched on regardless of the document; the component's own enabled state
  // carries the document's choice.
  settings.enabled = true;
  tonemapping->set_colorGrading(settings);
  EnsureMaterial();
  // Remembered before the screen-effect setting is mixed in. With "enabled" true and screen
  // effects hidden, the component is off but a later save still writes true.
  loadedEnabled_ = d->BoolField("enabled", false);
  tonemapping->SetEnabled(*loadedEnabled_ && CanEnable());
}

void TonemappingSerializer::Save(const Ref<JsonData>& sceneData) {
  if (!tonemapping) {
    // Removes a section from an earlier save, so the document does not describe an effect that is
    // gone.
    sceneData->RemoveField("tonemapping");
    return;
  }
  const ColorGradingSettings& settings = tonemapping->colorGrading();
  const BasicsSettings& b = settings.basics;
  Ref<JsonData> d = sceneData->GetOrAddField("tonemapping", JsonType::Object);
  // A load always switches the settings on; what the document asked for is what goes back.
  d->SetField("enabled", JsonData::From(loadedEnabled_.value_or(settings.enabled)));
  d->SetField("shadows", JsonData::From(b.shadows));
  d->SetField("midtones", JsonData::From(b.midtones));
  d->SetField("highlights", JsonData::From(b.highlights));
  d->SetField("shadowspower", JsonData::From(b.shadowspower));
  d->SetField("midtonespower", JsonData::From(b.midtonespower));
  d->SetField("highlightspower", JsonData::From(b.highlightspower));
  d->SetField("temperatureShift", JsonData::From(b.temperatureShift));
  d->SetField("tint", JsonData::From(b.tint));
  d->SetField("hue", JsonData::From(b.hue));
  d->SetField("saturation", JsonData::From(b.saturation));
  d->SetField("vibrance", JsonData::From(b.vibrance));
  d->SetField("value", JsonData::From(b.value));
  d->SetField("contrast", JsonData::From(b.contrast));
  d->SetField("gain", JsonData::From(b.gain));
  d->SetField("gamma", JsonData::From(b.gamma));
  Ref<JsonData> mixer = d->GetOrAddField("channelMixer", JsonType::Object);
  mixer->SetField("currentChannel", JsonData::From(settings.channelMixer.currentChannel));
  // Sets a new array in place of the previous one, so channels from an earlier save do not pile
  // up.
  Ref<JsonData> channels = mixer->SetField("channels", JsonType::Array);
  for (const engine::Vector3& channel : settings.channelMixer.channels)
    channels->Add(JsonData::From(channel));
  Ref<JsonData> curves = d->GetOrAddField("curves", JsonType::Object);
  // A curve that is not there is skipped and its key left untouched.
  auto curve = [&](const char* key, const Ref<engine::AnimationCurve>& value) {
    if (value) curves->SetField(key, AnimationCurveTool::SaveAnimationCurve(*value));
  };
  curve("mater", settings.curves.master);
  curve("red", settings.curves.red);
  curve("green", settings.curves.green);
  curve("blue", settings.curves.blue);
}

}  // namespace quillon
