#pragma once
/// The look expressions that every environment process shares, one per node kind, and the key of the
/// process that owns the look now.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "environment/express/GlobalExpressBase.h"

namespace quillon {

/// Expressions are shared with the caches that hold them, so one replaced by InitGlobalEnvExpress stays
/// alive while a cache still uses it. Main thread.
class GlobalEnvExpressController final : public Object {
 public:
  using MakeExpress = Ref<GlobalExpressBase> (*)();
  /// Which expression kind each node kind gets, in creation order.
  static const std::vector<std::pair<std::string, MakeExpress>>& GLOBALEXPRESSTYPES();

  /// Forgets what it held and creates one expression per kind.
  void InitGlobalEnvExpress();
  /// The expression held under `className`, or a new one of `kind`, initialised and added; null for an
  /// empty name or no kind.
  Ref<GlobalExpressBase> CreateGlobalExpress(const std::string& className, MakeExpress kind);
  /// A new expression of the kind `GLOBALEXPRESSTYPES` gives the name (the base kind, logged, for a name
  /// it lacks), pointed at this controller, initialised and added; a name already held throws
  /// ArgumentError.
  Ref<GlobalExpressBase> CreateGlobalExpress(const std::string& className);
  bool IsExistGlobalExpress(std::string_view className) const {
    return expresses_.contains(std::string(className));
  }
  Ref<GlobalExpressBase> GetGlobalExpress(std::string_view className) const;

  /// Hands the look to the process with this key; nullopt is no process.
  void SwicthProcessExpress(std::optional<std::string> switchKey);
  bool IsCanExpress(const std::optional<std::string>& key) const { return currentKey == key; }
  /// Ends every expression and forgets them and the key.
  void Dtor();

  std::optional<std::string> currentKey;

 private:
  OrderedMap<std::string, Ref<GlobalExpressBase>> expresses_;
};

}  // namespace quillon
