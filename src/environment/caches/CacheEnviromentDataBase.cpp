#include "environment/caches/CacheEnviromentDataBase.h"

#include "base/Error.h"

namespace quillon {

void CacheEnviromentDataBase::Record() {
  if (express) express->Record(*this);
}

void CacheEnviromentDataBase::Restore() {
  if (express) express->Apply(*this);
}

void CacheEnviromentDataBase::Lerp(const CacheEnviromentDataBase& a, const CacheEnviromentDataBase& b,
                                   float t) {
  enabled = t < 0.5f ? a.enabled : b.enabled;
}

void CacheEnviromentDataBase::CopyFrom(const CacheEnviromentDataBase& source) { enabled = source.enabled; }

void CacheEnviromentDataBase::Load(const engine::JsonValue& json) {
  if (const auto* value = json.Find("enabled")) enabled = value->AsBool();
}

void CacheEnviromentDataBase::Save(engine::JsonValue& json) const {
  json["className"] = KindName();
  SaveFields(json);
  json["enabled"] = enabled;
}

Ref<CacheEnviromentDataBase> CacheEnviromentDataBase::Clone() const {
  Ref<CacheEnviromentDataBase> clone = MakeEmpty();
  clone->CopyFrom(*this);
  return clone;
}

void CacheEnviromentDataBase::ThrowKindMismatch(const CacheEnviromentDataBase& from,
                                                const CacheEnviromentDataBase& to) {
  throw InvalidCastError("a " + std::string(from.KindName()) + " cannot be used as a " +
                         std::string(to.KindName()));
}

}  // namespace quillon
