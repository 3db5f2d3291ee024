/*
 * Keeps the singleton and drives its section serializers in list order. A load first refreshes
 * every section and then hands each one the same document, so all Refresh calls are over before
 * the first Load. Errors from a section pass straight through, which leaves the sections before it
 * already applied.
 */
#include "scene/settings/SceneSetting.h"

#include "base/Error.h"
#include "base/Text.h"
#include "content/files/FileSystem.h"
#include "platform/engine/log/Debug.h"
#include "scene/settings/AmbientSerializer.h"
#include "scene/settings/CameraSerializer.h"
#include "scene/settings/FogSerializer.h"
#include "scene/settings/GridLodSerializer.h"
#include "scene/settings/LightSerializer.h"
#include "scene/settings/MiscSerializer.h"
#include "scene/settings/PostProcessSerializer.h"
#include "scene/settings/RootSerializer.h"
#include "scene/settings/TonemappingSerializer.h"

namespace quillon {

namespace {
Ref<SceneSetting>& Slot() {
  static Ref<SceneSetting> slot;
  return slot;
}
}  // namespace

const TypeInfo& SceneSetting::StaticType() {
  static const TypeInfo type = ClassBuilder<SceneSetting, Object>("Quillon.SceneSetting")
                                   .Field("rootTransform", &SceneSetting::rootTransform)
                                   .Build();
  return type;
}

// Filling the slot here lets an object constructed directly, also one of a derived class, become
// the one instance() returns.
SceneSetting::SceneSetting() { Slot() = RefTo(this); }

Ref<SceneSetting> SceneSetting::instance() {
  // The constructor puts the new object into the slot, which keeps it alive once this temporary
  // reference is gone. An object that was constructed elsewhere is returned as it is, without a
  // call to Init.
  if (!Slot()) MakeRef<SceneSetting>()->Init();
  return Slot();
}

bool SceneSetting::HasInstance() { return static_cast<bool>(Slot()); }

void SceneSetting::Init() {
  if (initialized_) return;
  // Set before the list is built, so a nested call to Init returns at once.
  initialized_ = true;
  // Order matters: the colour grading asks the camera serializer for its main camera during
  // refresh and load, so it has to stand after it.
  serializers_ = {
      MakeRef<RootSerializer>(),    MakeRef<CameraSerializer>(),  MakeRef<TonemappingSerializer>(),
      MakeRef<LightSerializer>(),   MakeRef<AmbientSerializer>(), MakeRef<FogSerializer>(),
      MakeRef<GridLodSerializer>(), MakeRef<MiscSerializer>(),    MakeRef<PostProcessSerializer>()};
  for (const auto& serializer : serializers_) serializer->SetEditor(RefTo(this));
}

// The slot is not emptied, so HasInstance stays true afterwards.
void SceneSetting::Fini() {
  if (!initialized_) return;
  initialized_ = false;
  for (const auto& serializer : serializers_) serializer->OnDestroy();
}

Ref<ISceneSerializer> SceneSetting::GetSerializer(const TypeInfo* type) const {
  if (!type) return nullptr;
  for (const auto& serializer : serializers_) {
    // The first match in list order wins, so asking for the common base ISceneSerializer gives the
    // root serializer.
    if (serializer->GetType().DerivesFrom(*type)) return serializer;
  }
  return nullptr;
}

bool SceneSetting::LoadFromFile(const std::string& fileName) {
  NullableString text = FileSystem::ReadAllText(fileName);
  if (!text) return false;
  Ref<JsonData> document;
  try {
    document = JsonData::LoadFromText(*text);
  } catch (const Error& error) {
    // Parser errors do not know the file, so its name is put in front. Errors thrown later by a
    // section are outside this try and keep their own text.
    throw FormatError(Format("{0}: {1}", fileName, error.Message()));
  }
  if (!document || !document->IsObject())
    throw FormatError(Format("{0}: the scene settings are no JSON object", fileName));
  return LoadFromData(document);
}

bool SceneSetting::LoadFromData(const Ref<JsonData>& sceneData) {
  // Checked before Refresh, so a missing document leaves the scene as it was.
  if (!sceneData) throw ArgumentError("scene settings: no document to load");
  Refresh();
  for (const auto& serializer : serializers_) serializer->Load(sceneData);
  engine::Debug::Log("Scene Load Successed!");
  return true;
}

void SceneSetting::Refresh() {
  for (const auto& serializer : serializers_) serializer->Refresh();
}

void SceneSetting::ReloadData() {
  for (const auto& serializer : serializers_) serializer->ReloadData();
}

void SceneSetting::Clear() {
  for (const auto& serializer : serializers_) serializer->Clear();
}

}  // namespace quillon
