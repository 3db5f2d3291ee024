#pragma once
/// How an instanced unit looks while its group fades in or out.

#include "base/TypeInfo.h"

namespace quillon {

class InstancingUnit;

/// The base does nothing. Bound to the unit that owns it, which outlives it. Main thread.
class InstancingExpress : public Extends<InstancingExpress, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The owning unit; null once it let go.
  InstancingUnit* instancingUnit = nullptr;

  virtual void Init() {}
  /// `ratio` 0 is in place, 1 fully out.
  virtual void OnUpdate(float ratio) { (void)ratio; }
  virtual void OnFinish() {}
};

/// Instances rise from, or sink to, (group height + 0.1 m) below their place.
class InstancingExpressGrow final : public Extends<InstancingExpressGrow, InstancingExpress> {
 public:
  static const TypeInfo& StaticType();

  void OnUpdate(float ratio) override;
  void OnFinish() override;
};

}  // namespace quillon
