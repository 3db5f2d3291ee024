/*
 * Reads and writes one preset as a JSON list under "datas", where an entry carries a node id, a
 * cache kind name and the fields of that cache. Load empties the dictionary and passes the entries
 * one by one to LoadCacheData, which builds a cache, checks it against the kind its node needs,
 * fills it and stores it under the id. Textures named by lightmap and sky caches are requested on
 * the way and set later by a callback, so a preset can be in use before they arrive.
 */
#include "environment/presets/SceneEffectData.h"

#include <exception>

#include "environment/caches/CacheKinds.h"
#include "environment/presets/SceneEffectManager.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

using engine::JsonValue;

namespace {

/// Starts loading the texture a lightmap or sky cache names; the answer is dropped when the cache has
/// gone or names another texture by then.
template <class Kind>
void PreloadTexture(const Ref<Kind>& cache, void (Kind::*set)(Ref<engine::Texture>)) {
  if (!cache || cache->texturePath.empty()) return;
  const std::string path = cache->texturePath;
  // A weak reference, so that a pending load does not keep the cache of a removed preset alive.
  const WeakRef<Kind> weak(cache);
  SceneEffectManager::Instance()->LoadTexture(
      path, AssetCallback::FromCallable([weak, path, set](const Ref<Object>& asset) {
        const Ref<Kind> target = weak.Lock();
        if (target && target->texturePath == path) ((*target).*set)(asset.As<engine::Texture>());
      }));
}

}  // namespace

const TypeInfo& SceneEffectData::StaticType() {
  static const TypeInfo type = ClassBuilder<SceneEffectData, Object>("Quillon.Enviroment.SceneEffectData")
                                   .Field("name", &SceneEffectData::name)
                                   .Build();
  return type;
}

Ref<CacheEnviromentDataBase> SceneEffectData::Get(int32_t id) const {
  const auto found = dictionary.find(id);
  return found == dictionary.end() ? nullptr : found->second;
}

void SceneEffectData::Load(const JsonValue& json, const KindOfNode& kindOfNode) {
  Clear();
  const JsonValue* datas = json.Find("datas");
  // The preset is already cleared here, so a record without a "datas" array leaves it empty.
  if (datas == nullptr || !datas->IsArray()) return;
  for (const JsonValue& entry : datas->AsArray()) LoadCacheData(entry, kindOfNode);
}

void SceneEffectData::LoadCacheData(const JsonValue& json, const KindOfNode& kindOfNode) {
  // Declared outside the try block so that the catch can name the kind.
  std::string className;
  try {
    const JsonValue* id = json.Find("id");
    const int32_t nodeId = id ? static_cast<int32_t>(id->AsInt64()) : 0;
    if (const JsonValue* kind = json.Find("className"); kind && !kind->IsNull()) className = kind->AsString();
    // Only the cache kinds may be named here: a file never constructs any other class.
    Ref<CacheEnviromentDataBase> cache = MakeCacheByKindName(className);
    if (!cache) {
      engine::Debug::LogError("[SceneEffect]Failed fin cache data class: " + className);
      return;
    }
    // An empty kind switches the check off: no lookup was passed, or it knows no kind for this id.
    const std::string_view expected = kindOfNode ? kindOfNode(nodeId) : std::string_view();
    if (!expected.empty() && expected != cache->KindName()) {
      engine::Debug::LogError("[SceneEffect]Cache data " + className + " does not fit node(" +
                              std::to_string(nodeId) + "), which needs " + std::string(expected) +
                              ", in effect " + name);
      return;
    }
    // The fields must be read first, since PreloadTexture looks at texturePath. For a cache of
    // another kind the cast gives null and PreloadTexture returns at once.
    cache->Load(json);
    PreloadTexture(cache.As<CacheLightMapData>(), &CacheLightMapData::SetMainTexture);
    PreloadTexture(cache.As<CacheSkyData>(), &CacheSkyData::SetMainTexture);
    // Stored last, so an entry that throws on the way never reaches the dictionary. When two
    // entries share an id, the later one replaces the earlier.
    Set(nodeId, std::move(cache));
  } catch (const std::exception& error) {
    engine::Debug::LogError("[SceneEffect]Failed load cache data " + className + ": " + error.what());
  }
}

void SceneEffectData::Save(JsonValue& json) const {
  json["name"] = name;
  JsonValue& datas = json["datas"] = JsonValue(JsonValue::Array());
  for (const auto& [id, cache] : dictionary) {
    JsonValue entry;
    entry["id"] = id;
    cache->Save(entry);
    datas.Append(std::move(entry));
  }
}

}  // namespace quillon
