#pragma once
/// The look caches of one environment process, one per node kind.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "environment/caches/CacheKinds.h"

namespace quillon {

/// Records the live look into its caches when the process stops and puts it back when it continues.
/// The caches are shared with the nodes that blend into them. Main thread.
class CacheEnvProcessDataManager final : public Object {
 public:
  /// Makes a fresh cache of one kind.
  using MakeCache = Ref<CacheEnviromentDataBase> (*)();
  /// Which cache kind each node kind gets, in creation order.
  static const std::vector<std::pair<std::string, MakeCache>>& CACHEDATAS();

  /// Creates the nine caches of `CACHEDATAS`.
  void Init();
  /// The cache held under `className`, whatever its kind, or a new one of `kind` added under it; null
  /// for an empty name or no kind.
  Ref<CacheEnviromentDataBase> CreateCacheData(const std::string& className, MakeCache kind);
  /// Attaches to every cache the expression that `lookup` gives for its key, or null.
  void InitAttachGlobalExpress(const std::function<Ref<GlobalExpressBase>(const std::string&)>& lookup);
  Ref<CacheEnviromentDataBase> GetCacheEnviromentData(std::string_view className) const;
  /// Every cache in creation order records the scene, or writes itself back.
  void Record();
  void ReStore();
  /// Drops every cache; the manager is not used again.
  void Dtor();

  const OrderedMap<std::string, Ref<CacheEnviromentDataBase>>& Caches() const noexcept { return caches_; }

 private:
  OrderedMap<std::string, Ref<CacheEnviromentDataBase>> caches_;
};

}  // namespace quillon
