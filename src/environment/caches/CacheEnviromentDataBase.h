#pragma once
/// A small value object holding one aspect of the scene's global look, blended by the weather and
/// persisted by look presets.

#include <string>
#include <string_view>

#include "base/Ref.h"
#include "environment/express/GlobalExpressBase.h"
#include "platform/engine/json/JsonValue.h"

namespace quillon {

/// A cache never touches the scene: recording and restoring go through its expression, which it shares
/// with the expression controller, so a replaced expression stays alive while a cache still holds it.
/// `Lerp` and `CopyFrom` take caches of the same kind and throw InvalidCastError for any other. Main thread.
class CacheEnviromentDataBase : public Object {
 public:
  /// The key under which a process's cache manager holds this cache: the node kind's class name.
  std::string className;
  /// The kind's on/off state (fog on, light enabled, object active, grading enabled).
  bool enabled = true;
  Ref<GlobalExpressBase> express;

  /// The kind's full class name, written as a record's "className".
  virtual std::string_view KindName() const = 0;

  virtual void Init(std::string name) { className = std::move(name); }
  virtual void SetGlobalExpress(Ref<GlobalExpressBase> value) { express = std::move(value); }
  virtual void Dtor() {}
  /// Resets the look values to white and zero.
  virtual void Clear() {}
  /// Fills this cache from the scene through the expression; nothing without one.
  virtual void Record();
  /// Writes this cache into the scene through the expression; nothing without one.
  virtual void Restore();
  /// Makes this cache the blend of `a` and `b` at `t`; `enabled` switches at 0.5.
  virtual void Lerp(const CacheEnviromentDataBase& a, const CacheEnviromentDataBase& b, float t);
  virtual void CopyFrom(const CacheEnviromentDataBase& source);
  /// Sets the fields named by the record's keys; other keys are ignored, absent ones keep their value.
  virtual void Load(const engine::JsonValue& json);
  /// Writes "className", then the kind's persisted fields, then "enabled".
  void Save(engine::JsonValue& json) const;

  /// A new cache of the same kind holding what CopyFrom copies.
  Ref<CacheEnviromentDataBase> Clone() const;
  /// A fresh cache of this kind with its construction defaults.
  virtual Ref<CacheEnviromentDataBase> MakeEmpty() const = 0;

 protected:
  /// The kind's own fields, written between "className" and "enabled".
  virtual void SaveFields(engine::JsonValue& json) const = 0;
  /// `other` as this kind, or InvalidCastError.
  template <class Kind>
  static const Kind& As(const CacheEnviromentDataBase& other, const Kind& self) {
    const auto* kind = dynamic_cast<const Kind*>(&other);
    if (kind == nullptr) ThrowKindMismatch(other, self);
    return *kind;
  }

 private:
  [[noreturn]] static void ThrowKindMismatch(const CacheEnviromentDataBase& from,
                                             const CacheEnviromentDataBase& to);
};

}  // namespace quillon
