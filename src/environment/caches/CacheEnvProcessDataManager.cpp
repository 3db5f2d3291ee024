#include "environment/caches/CacheEnvProcessDataManager.h"

#include "platform/engine/log/Debug.h"

namespace quillon {

namespace {

template <class Kind>
Ref<CacheEnviromentDataBase> Make() {
  return MakeRef<Kind>();
}

/// The caches as they are now, so that a cache's expression may reach the manager while it is walked.
std::vector<Ref<CacheEnviromentDataBase>> Snapshot(
    const OrderedMap<std::string, Ref<CacheEnviromentDataBase>>& caches) {
  std::vector<Ref<CacheEnviromentDataBase>> list;
  list.reserve(caches.size());
  for (const auto& [key, cache] : caches) list.push_back(cache);
  return list;
}

}  // namespace

const std::vector<std::pair<std::string, CacheEnvProcessDataManager::MakeCache>>&
CacheEnvProcessDataManager::CACHEDATAS() {
  // The last key is the object-active cache's own name: no node kind bears it, so that cache idles.
  static const std::vector<std::pair<std::string, MakeCache>> kinds{
      {"Quillon.Enviroment.EnviromentFog", &Make<CacheFogData>},
      {"Quillon.Enviroment.EnviromentLight", &Make<CacheLightData>},
      {"Quillon.Enviroment.EnviromentAmbient", &Make<CacheAmbientData>},
      {"Quillon.Enviroment.EnviromentLightMap", &Make<CacheLightMapData>},
      {"Quillon.Enviroment.EnviromentSkybox", &Make<CacheSkyData>},
      {"Quillon.Enviroment.EnviromentLightRotation", &Make<CacheLightRotationData>},
      {"Quillon.Enviroment.EnviromentTonemapping", &Make<CacheTonemappingData>},
      {"Quillon.Enviroment.EnviromentShakeTree", &Make<CacheShakeTreeData>},
      {"Quillon.Enviroment.CacheObjectActiveData", &Make<CacheObjectActiveData>},
  };
  return kinds;
}

void CacheEnvProcessDataManager::Init() {
  caches_.clear();
  for (const auto& [className, kind] : CACHEDATAS()) CreateCacheData(className, kind);
}

Ref<CacheEnviromentDataBase> CacheEnvProcessDataManager::CreateCacheData(const std::string& className,
                                                                         MakeCache kind) {
  if (className.empty() || kind == nullptr) return nullptr;
  if (const auto found = caches_.find(className); found != caches_.end()) return found->second;
  Ref<CacheEnviromentDataBase> cache = kind();
  cache->Init(className);
  caches_[className] = cache;
  return cache;
}

void CacheEnvProcessDataManager::InitAttachGlobalExpress(
    const std::function<Ref<GlobalExpressBase>(const std::string&)>& lookup) {
  for (const auto& cache : Snapshot(caches_)) cache->SetGlobalExpress(lookup(cache->className));
}

Ref<CacheEnviromentDataBase> CacheEnvProcessDataManager::GetCacheEnviromentData(
    std::string_view className) const {
  const auto found = caches_.find(std::string(className));
  return found == caches_.end() ? nullptr : found->second;
}

void CacheEnvProcessDataManager::Record() {
  engine::Debug::Log("Environment: Record data");
  for (const auto& cache : Snapshot(caches_)) cache->Record();
}

void CacheEnvProcessDataManager::ReStore() {
  engine::Debug::Log("Environment: Restore data");
  for (const auto& cache : Snapshot(caches_)) cache->Restore();
}

void CacheEnvProcessDataManager::Dtor() {
  for (const auto& cache : Snapshot(caches_)) cache->Dtor();
  caches_.clear();
}

}  // namespace quillon
