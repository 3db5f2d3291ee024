/*
 * Keeps the scene's nodes and its named presets and moves look values between them, matched by
 * node id. Loading JSON fills the nodes first and then the presets, whose entries are checked
 * against those nodes. SetCurrentEffect puts a preset on the scene at once, while SetLerpBegin
 * with SetLerpEnd, or FadeToEffect alone, only hand the nodes their two ends, and Lerp or Update
 * must then be called to move the look. Snapshot goes the other way and copies the nodes' current
 * values into a preset.
 */
#include "environment/presets/SceneEffectManager.h"

#include <algorithm>
#include <exception>

#include "base/Error.h"
#include "content/bundles/ResourceManager.h"
#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "environment/nodes/ISceneEffectBlend.h"
#include "environment/presets/SceneEffectNodeKinds.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/json/JsonWriter.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/scene/SceneManager.h"

namespace quillon {

namespace Debug = engine::Debug;
using engine::JsonValue;

namespace {

/// What the environment's scene-preset nodes see: always the manager's current instance.
class InstanceBlend final : public ISceneEffectBlend {
 public:
  bool TryLoadCurrentSceneData() override {
    return SceneEffectManager::Instance()->TryLoadCurrentSceneData();
  }
  void CreateSnapshot(const std::string& name) override {
    const Ref<SceneEffectManager> manager = SceneEffectManager::Instance();
    // CreateEffectData returns the existing preset when the name is taken, so a snapshot under a
    // known name overwrites that preset's values after a warning.
    manager->Snapshot(manager->CreateEffectData(name));
  }
  void SetLerpBegin(const std::string& name) override { SceneEffectManager::Instance()->SetLerpBegin(name); }
  void SetLerpEnd(const std::string& name) override { SceneEffectManager::Instance()->SetLerpEnd(name); }
  void Update(float currentTime, float totalTime) override {
    SceneEffectManager::Instance()->Update(currentTime, totalTime);
  }
  void SetCurrentEffect(const std::string& name) override {
    SceneEffectManager::Instance()->SetCurrentEffect(name);
  }
  void RemoveEffectData(const std::string& name) override {
    SceneEffectManager::Instance()->RemoveEffectData(name);
  }
};

/// A document of the data layer as an engine JSON value, through its text.
JsonValue ToValue(const JsonData& json) { return engine::ParseJson(json.ToJson()); }

void WarnMissingCache(int32_t id, const std::string& effect) {
  Debug::LogWarning("[SceneEffect]Failed find cache data for node(" + std::to_string(id) + "), in effect " +
                    effect);
}

}  // namespace

const TypeInfo& SceneEffectManager::StaticType() {
  using Self = SceneEffectManager;
  static const TypeInfo type =
      ClassBuilder<Self, Singleton<SceneEffectManager>>("Quillon.Enviroment.SceneEffectManager")
          .Field("defaultEffect", &Self::defaultEffect)
          .Field("progress", &Self::progress)
          .Build();
  return type;
}

// The constructor calls this, so a new manager sets the provider again. The static inside the
// lambda makes one InstanceBlend on the first request and hands out the same one afterwards.
void SceneEffectManager::InstallBlendProvider() {
  ISceneEffectBlend::provider = [] {
    static const Ref<ISceneEffectBlend> blend = MakeRef<InstanceBlend>();
    return blend;
  };
}

// currentEffect_ is not reset, so the preset applied last lives on through it after the map lets
// go. defaultEffect also stays until LoadFromValue replaces it.
void SceneEffectManager::Clear() {
  isLoaded_ = false;
  sceneName_.clear();
  effectDatas_.clear();
  envNodes.clear();
}

bool SceneEffectManager::Load(const std::string& fileName) {
  Debug::Log("[SceneEffect]Load from file: " + fileName);
  const NullableString text = FileSystem::ReadAllText(fileName);
  if (!text) {
    Debug::LogWarning("[SceneEffect]Failed find scene effect file: " + fileName);
    Clear();
    return false;
  }
  try {
    const JsonValue json = ToValue(*JsonData::LoadFromText(*text));
    // Thrown so that a file of the wrong shape ends in the same handler as one that cannot be
    // parsed, before LoadFromValue clears anything.
    if (!json.IsObject()) throw FormatError("the file holds no JSON object");
    return LoadFromValue(json);
  } catch (const std::exception& error) {
    // Nothing has changed yet: a broken file keeps the presets and the look that were there.
    Debug::LogError("[SceneEffect]Failed read scene effect file: " + fileName + ", " + error.what());
    return false;
  }
}

// Unlike Load, this catches nothing: an exception from the conversion or from the top-level values
// reaches the caller.
bool SceneEffectManager::LoadFromData(const Ref<JsonData>& json) {
  return LoadFromValue(json ? ToValue(*json) : JsonValue());
}

bool SceneEffectManager::LoadFromValue(const JsonValue& json) {
  // The top-level values are read before anything is cleared, so that a wrong one changes nothing.
  const JsonValue* counter = json.Find("idCounter");
  // A file without a counter keeps the present one, so numbering goes on: after 7, the next node
  // without an id gets 8.
  const int32_t idCounter = counter ? static_cast<int32_t>(counter->AsInt64()) : idCounter_;
  const JsonValue* effect = json.Find("defaultEffect");
  std::string defaultName = effect && !effect->IsNull() ? effect->AsString() : std::string();

  Clear();
  isLoaded_ = true;
  idCounter_ = idCounter;
  defaultEffect = std::move(defaultName);
  // Nodes come before effects because CacheKindOf asks the loaded nodes for their cache kind. In
  // the other order it would find none, and a cache of any kind would be accepted.
  if (const JsonValue* nodes = json.Find("nodes"); nodes && nodes->IsArray()) {
    for (const JsonValue& record : nodes->AsArray()) {
      try {
        // Index -1 appends, which keeps the file order. The try block surrounds a single record,
        // so one bad node does not stop the rest.
        if (Ref<SceneEffectNode> node = LoadEnvNode(record)) AddNode(node, -1);
      } catch (const std::exception& error) {
        Debug::LogError(std::string("[SceneEffect]Failed load node: ") + error.what());
      }
    }
  }
  const JsonValue* effects = json.Find("effects");
  if (effects && effects->IsObject()) {
    const SceneEffectData::KindOfNode kindOf = [this](int32_t id) { return CacheKindOf(id); };
    // The object key names the preset. The "name" that SceneEffectData::Save writes inside the
    // record is not read back.
    for (const auto& [name, record] : effects->AsObject()) CreateEffectData(name)->Load(record, kindOf);
    // SaveToValue leaves the default out when it equals the map's first entry, so the two rules
    // must change together.
    if (defaultEffect.empty() && !effectDatas_.empty()) defaultEffect = effectDatas_.begin()->first;
  }
  return true;
}

// Load has to run before Init, because Init points the expression at the transformPath that Load
// has just read. An unknown kind gives null, which LoadFromValue skips.
Ref<SceneEffectNode> SceneEffectManager::LoadEnvNode(const JsonValue& nodeData) {
  const JsonValue* kind = nodeData.Find("className");
  const std::string className = kind && !kind->IsNull() ? kind->AsString() : std::string();
  const SceneEffectNodeTypes::MakeNode make = SceneEffectNodeTypes::Find(className);
  if (make == nullptr) {
    Debug::LogError("[SceneEffect]Failed find type: " + className);
    return nullptr;
  }
  Ref<SceneEffectNode> node = make();
  node->Load(nodeData);
  node->Init();
  return node;
}

// For an active scene named "City" this reads "sceneeffect/City.cfg". The scene name is stored
// only after a successful load, so a failed one is tried again on the next call. Presets loaded
// directly through Load or LoadFromValue leave the name empty and are therefore replaced here. The
// result is true even when the default preset does not exist; SetCurrentEffect only logs that.
bool SceneEffectManager::TryLoadCurrentSceneData() {
  const std::string name = engine::SceneManager::GetActiveScene().name();
  if (isLoaded_ && name == sceneName_) return true;
  if (!Load("sceneeffect/" + name + ".cfg")) return false;
  sceneName_ = name;
  SetCurrentEffect(defaultEffect);
  return true;
}

bool SceneEffectManager::Save(const std::string& fullPath) {
  const JsonValue json = SaveToValue();
  Debug::Log("[SceneEffect]save file to: " + fullPath);
  FileTool::EnsureParentPathExist(fullPath);
  JsonData::SaveToFile(fullPath, JsonData::LoadFromText(engine::WriteJson(json)), true);
  return true;
}

bool SceneEffectManager::SaveToData(const Ref<JsonData>& json) {
  // Fills the caller's own document, so other holders of the reference see the result too. A null
  // document is skipped and still gives true.
  if (json) json->CopyFrom(*JsonData::LoadFromText(engine::WriteJson(SaveToValue())));
  return true;
}

JsonValue SceneEffectManager::SaveToValue() const {
  JsonValue json;
  json["idCounter"] = idCounter_;
  JsonValue& nodes = json["nodes"] = JsonValue(JsonValue::Array());
  for (const Ref<SceneEffectNode>& node : envNodes) {
    JsonValue record;
    node->Save(record);
    nodes.Append(std::move(record));
  }
  JsonValue& effects = json["effects"] = JsonValue(JsonValue::Object());
  for (const auto& [name, data] : effectDatas_) data->Save(effects[name]);
  // Written last, and only when it differs from what a reload would choose anyway.
  if (!defaultEffect.empty() && (effectDatas_.empty() || effectDatas_.begin()->first != defaultEffect)) {
    json["defaultEffect"] = defaultEffect;
  }
  return json;
}

// Gives the same factor to every node and ignores their start times and durations, which only
// Update takes into account.
void SceneEffectManager::Lerp(float time) {
  progress = time;
  // Each node is held for its step, which may change the list; walking by index allocates nothing.
  for (size_t i = 0; i < envNodes.size(); ++i) {
    const Ref<SceneEffectNode> node = envNodes[i];
    node->Lerp(time);
  }
}

void SceneEffectManager::Update(float currentTime, float totalTime) {
  // Not clamped: 12 seconds into a blend of 10 gives 1.2, while the nodes clamp their own factor.
  progress = currentTime / totalTime;
  for (size_t i = 0; i < envNodes.size(); ++i) {
    const Ref<SceneEffectNode> node = envNodes[i];
    node->Update(currentTime, totalTime);
  }
}

// Reads the nodes' caches, not the scene; call ReadFromScene first when the scene itself has
// changed. Entries of the preset whose id belongs to no node stay as they are.
void SceneEffectManager::Snapshot(const Ref<SceneEffectData>& effectData) {
  if (!effectData) return;
  for (const Ref<SceneEffectNode>& node : envNodes) {
    const Ref<CacheEnviromentDataBase>& current = node->GetCurrentCache();
    if (!current) continue;
    if (const Ref<CacheEnviromentDataBase> cache = effectData->Get(node->id())) {
      // Written in place, so a node that already blends from or to this cache sees the new values.
      cache->CopyFrom(*current);
    } else {
      // A clone, because the node goes on writing its own cache with each blend step and would
      // otherwise change the preset.
      effectData->Set(node->id(), current->Clone());
    }
  }
}

void SceneEffectManager::ReadFromScene() {
  for (const Ref<SceneEffectNode>& node : envNodes) node->Record();
}

void SceneEffectManager::ApplyToScene() {
  // Switching an object may run its components' hooks, which may change the list: each node is held.
  for (size_t i = 0; i < envNodes.size(); ++i) {
    const Ref<SceneEffectNode> node = envNodes[i];
    node->Apply();
  }
}

void SceneEffectManager::SetCurrentEffect(const std::string& name) {
  Debug::Log("[SceneEffect]set current effect: " + name);
  const Ref<SceneEffectData> effect = FindOrReport(name);
  if (!effect) return;
  // Set only once the preset is found, so an unknown name leaves the look, the begin caches and
  // the recorded names alone.
  currentEffect_ = effect;
  beginEffect_ = name;
  for (size_t i = 0; i < envNodes.size(); ++i) {
    const Ref<SceneEffectNode> node = envNodes[i];  // held: applying may change the list
    if (const Ref<CacheEnviromentDataBase> cache = effect->Get(node->id())) {
      // The node takes over the values in its own cache, which Apply then shows, so this must come
      // first. The begin cache is the preset's own object, ready for a later SetLerpEnd to blend
      // away from it.
      node->SetCurrentCache(cache);
      node->SetBeginCache(cache);
      node->Apply();
    } else {
      // Without a begin cache the node sits out later blends and keeps its present look until it
      // is given a new one.
      node->SetBeginCache(nullptr);
      WarnMissingCache(node->id(), name);
    }
  }
}

// Changes nothing on screen: it only sets where the next Lerp or Update starts. A node the preset
// has no cache for gets null, so its earlier begin cache cannot leak into the new blend.
void SceneEffectManager::SetLerpBegin(const std::string& name) {
  Debug::Log("[SceneEffect]set lerp begin: " + name);
  const Ref<SceneEffectData> effect = FindOrReport(name);
  if (!effect) return;
  beginEffect_ = name;
  for (const Ref<SceneEffectNode>& node : envNodes) {
    Ref<CacheEnviromentDataBase> cache = effect->Get(node->id());
    if (!cache) WarnMissingCache(node->id(), name);
    node->SetBeginCache(std::move(cache));
  }
}

void SceneEffectManager::SetLerpEnd(const std::string& name) {
  Debug::Log("[SceneEffect]set lerp end: " + name);
  const Ref<SceneEffectData> effect = FindOrReport(name);
  if (!effect) return;
  endEffect_ = name;
  for (const Ref<SceneEffectNode>& node : envNodes) {
    Ref<CacheEnviromentDataBase> cache = effect->Get(node->id());
    if (!cache) WarnMissingCache(node->id(), name);
    // The preset's cache is shared, not copied, so a Snapshot into this preset during the blend
    // moves the target.
    node->SetEndCache(std::move(cache));
  }
}

// beginEffect_ is left alone, as the blend starts from the nodes' present values and not from a
// named preset.
void SceneEffectManager::FadeToEffect(const std::string& name) {
  const Ref<SceneEffectData> effect = FindOrReport(name);
  if (!effect) return;
  endEffect_ = name;
  for (const Ref<SceneEffectNode>& node : envNodes) {
    Ref<CacheEnviromentDataBase> cache = effect->Get(node->id());
    if (!cache) {
      WarnMissingCache(node->id(), name);
      // This node keeps the begin and end caches it had, unlike in SetLerpEnd, which sets the end
      // to null.
      continue;
    }
    if (const Ref<CacheEnviromentDataBase>& current = node->GetCurrentCache()) {
      // The blend writes into the current cache at each step. Without the clone the start would
      // move along with the result.
      node->SetBeginCache(current->Clone());
    }
    node->SetEndCache(std::move(cache));
  }
}

void SceneEffectManager::AddNode(const Ref<SceneEffectNode>& node, int32_t index) {
  if (!node) return;
  // Id 0 stands for a node without an id. The counter rises before use, so a fresh manager hands
  // out 1 first and never 0.
  if (node->id() == 0) node->SetId(++idCounter_);
  // With three nodes, index 1 inserts before the second one, while -1, 3 or anything larger
  // appends. The negative test must come first, since the cast would turn -1 into a huge number.
  if (index < 0 || static_cast<size_t>(index) >= envNodes.size()) {
    envNodes.push_back(node);
  } else {
    envNodes.insert(envNodes.begin() + index, node);
  }
}

void SceneEffectManager::RemoveNode(const Ref<SceneEffectNode>& node) {
  const auto found = std::find(envNodes.begin(), envNodes.end(), node);
  if (found != envNodes.end()) envNodes.erase(found);
}

// Removes only the first node with this id, the same one FindNode returns. An unknown id changes
// nothing.
void SceneEffectManager::RemoveNode(int32_t id) {
  const auto found =
      std::find_if(envNodes.begin(), envNodes.end(), [id](const auto& node) { return node->id() == id; });
  if (found != envNodes.end()) envNodes.erase(found);
}

Ref<SceneEffectNode> SceneEffectManager::FindNode(int32_t id) const {
  for (const Ref<SceneEffectNode>& node : envNodes) {
    if (node->id() == id) return node;
  }
  return nullptr;
}

Ref<SceneEffectNode> SceneEffectManager::FindNodeByPath(const std::string& transformPath) const {
  for (const Ref<SceneEffectNode>& node : envNodes) {
    // A node without a path never matches, not even an empty string.
    if (node->transformPath == transformPath) return node;
  }
  return nullptr;
}

// A null argument finds the first node that has no live resource object, which includes kinds that
// keep the base's GetResourceObject.
Ref<SceneEffectNode> SceneEffectManager::FindNodeByResource(const Ref<Object>& obj) const {
  for (const Ref<SceneEffectNode>& node : envNodes) {
    // A destroyed object reads as null on both sides.
    const Ref<Object> resource = node->GetResourceObject();
    if (static_cast<bool>(resource) == static_cast<bool>(obj) && (!obj || resource.Get() == obj.Get())) {
      return node;
    }
  }
  return nullptr;
}

Ref<SceneEffectNode> SceneEffectManager::FindNodeByType(const TypeInfo& type) const {
  for (const Ref<SceneEffectNode>& node : envNodes) {
    if (node->GetType().DerivesFrom(type)) return node;
  }
  return nullptr;
}

// Never replaces a preset: a taken name returns the existing one with its caches, so callers that
// want an empty preset must clear it.
Ref<SceneEffectData> SceneEffectManager::CreateEffectData(const std::string& name) {
  if (const Ref<SceneEffectData> existing = FindEffectData(name)) {
    Debug::LogWarning("[SceneEffectData]效果名称已经存在: " + name);
    return existing;
  }
  Ref<SceneEffectData> effect = MakeRef<SceneEffectData>(name);
  effectDatas_.insert_or_assign(name, effect);
  return effect;
}

Ref<SceneEffectData> SceneEffectManager::FindEffectData(const std::string& name) const {
  const auto found = effectDatas_.find(name);
  return found == effectDatas_.end() ? nullptr : found->second;
}

// Only the map lets go. currentEffect_ may still hold the preset, nodes may hold its caches, and
// the recorded begin and end names stay.
void SceneEffectManager::RemoveEffectData(const std::string& name) { effectDatas_.erase(name); }

std::vector<std::string> SceneEffectManager::GetAllEffectNames() const {
  std::vector<std::string> names;
  names.reserve(effectDatas_.size());
  for (const auto& [name, data] : effectDatas_) names.push_back(name);
  return names;
}

void SceneEffectManager::LoadTexture(const std::string& texturePath, AssetCallback callback) {
  Debug::Log("[SceneEffect]Load Texture: " + texturePath);
  Debug::LogWarning("[SceneEffect]临时加载机制，以后要做动态内存管理");
  // The loader keeps itself alive until it answers.
  MakeRef<ResourceLoader>()->Load(texturePath, &engine::Texture::StaticType(), std::move(callback));
}

Ref<SceneEffectData> SceneEffectManager::FindOrReport(const std::string& name) const {
  Ref<SceneEffectData> effect = FindEffectData(name);
  if (!effect) Debug::LogError("[SceneEffect]Failed find effect data: " + name);
  return effect;
}

// Empty also for a node without a current cache. LoadCacheData takes an empty kind as no
// restriction, so presets keep entries for ids that have no node.
std::string_view SceneEffectManager::CacheKindOf(int32_t id) const {
  const Ref<SceneEffectNode> node = FindNode(id);
  return node && node->GetCurrentCache() ? node->GetCurrentCache()->KindName() : std::string_view();
}

}  // namespace quillon
