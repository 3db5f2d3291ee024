/*
 * Carries one look aspect through a blend: Update turns the time of the whole blend into this
 * node's own factor, Lerp mixes the begin and end caches into the current cache, and the
 * expression applies that to the scene. Load should come before Init, which creates the cache and
 * the expression that the other steps need. In a kind that creates neither, those steps do
 * nothing.
 */
#include "environment/presets/SceneEffectNode.h"

#include "platform/engine/math/Mathf.h"

namespace quillon {

using engine::JsonValue;

const TypeInfo& SceneEffectNode::StaticType() {
  using Self = SceneEffectNode;
  static const TypeInfo type = ClassBuilder<Self, Object>("Quillon.Enviroment.SceneEffectNode")
                                   .Field("transformPath", &Self::transformPath)
                                   .Field("relativeStartTime", &Self::relativeStartTime)
                                   .Field("durationTime", &Self::durationTime)
                                   .Build();
  return type;
}

// Calling this again makes a new cache, so values set before are lost.
void SceneEffectNode::Init() {
  currentCache_ = CreateCacheData();
  express_ = CreateExpress();
  if (express_) express_->SetTransform(transformPath.value_or(""));
}

void SceneEffectNode::Load(const JsonValue& json) {
  if (const JsonValue* value = json.Find("id")) id_ = static_cast<int32_t>(value->AsInt64());
  LoadOwnFields(json);
  if (const JsonValue* value = json.Find("transformPath")) {
    // An explicit null removes the path, whereas an absent key keeps the present one. Save writes
    // null for a missing path, so that state survives a reload.
    transformPath = value->IsNull() ? std::nullopt : std::optional<std::string>(value->AsString());
  }
  if (const JsonValue* value = json.Find("relativeStartTime")) {
    relativeStartTime = static_cast<float>(value->AsDouble());
  }
  if (const JsonValue* value = json.Find("durationTime"))
    durationTime = static_cast<float>(value->AsDouble());
}

void SceneEffectNode::Save(JsonValue& json) const {
  json["id"] = id_;
  json["className"] = GetType().fullName;
  SaveOwnFields(json);
  json["transformPath"] = transformPath ? JsonValue(*transformPath) : JsonValue();
  json["relativeStartTime"] = double(relativeStartTime);
  json["durationTime"] = double(durationTime);
}

void SceneEffectNode::Lerp(float time) {
  if (!currentCache_ || !beginCache_ || !endCache_) return;
  // Hold the blend's ends for the call: applying may run code that replaces them.
  const Ref<CacheEnviromentDataBase> begin = beginCache_, end = endCache_;
  currentCache_->Lerp(*begin, *end, time);
  if (express_) express_->Apply(*currentCache_);
}

void SceneEffectNode::Apply() {
  if (express_ && currentCache_) express_->Apply(*currentCache_);
}

void SceneEffectNode::Record() {
  if (express_ && currentCache_) express_->Record(*currentCache_);
}

void SceneEffectNode::SetCurrentCache(const Ref<CacheEnviromentDataBase>& cache) {
  // Copies the values instead of sharing the object, so that later blends do not write into the
  // preset's cache.
  if (currentCache_ && cache) currentCache_->CopyFrom(*cache);
}

void SceneEffectNode::SetTransform(std::optional<std::string> path) {
  transformPath = std::move(path);
  if (express_) express_->SetTransform(transformPath.value_or(""));
}

// With relativeStartTime 0.25, durationTime 3 and a total of 8 seconds, the start is 2 and the
// span is the smaller of 3 and 6. At 3.5 seconds the factor is 1.5 / 3 = 0.5; before second 2 it
// is 0, and from second 5 on it stays 1.
void SceneEffectNode::Update(float currentTime, float totalTime) {
  const float start = relativeStartTime * totalTime;
  float span = totalTime - start;
  if (durationTime > 0) span = std::min(durationTime, span);
  // No time is left when the start lies at or past the end, or the total is 0. The node then jumps
  // to its end value, which also avoids a division by zero.
  Lerp(span > 0 ? engine::Mathf::Clamp01((currentTime - start) / span) : 1.0f);
}

}  // namespace quillon
