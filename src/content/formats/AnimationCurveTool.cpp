#include "content/formats/AnimationCurveTool.h"

namespace quillon::AnimationCurveTool {

void SaveKeyFrame(JsonData& data, const engine::Keyframe& key) {
  data.Set("time", key.time);
  data.Set("value", key.value);
  data.Set("inTangent", key.inTangent);
  data.Set("outTangent", key.outTangent);
  data.Set("inWeight", key.inWeight);
  data.Set("outWeight", key.outWeight);
  data.Set("weightedMode", static_cast<int32_t>(key.weightedMode));
}

engine::Keyframe LoadKeyFrame(const JsonData& data) {
  engine::Keyframe key;
  key.time = data.FloatField("time", 0);
  key.value = data.FloatField("value", 0);
  key.inTangent = data.FloatField("inTangent", 0);
  key.outTangent = data.FloatField("outTangent", 0);
  key.inWeight = data.FloatField("inWeight", 0);
  key.outWeight = data.FloatField("outWeight", 0);
  key.weightedMode = static_cast<engine::WeightedMode>(data.IntField("weightedMode", 0));
  return key;
}

Ref<JsonData> SaveAnimationCurve(const engine::AnimationCurve& curve) {
  auto data = MakeRef<JsonData>(JsonType::Object);
  SaveAnimationCurve(*data, curve);
  return data;
}

void SaveAnimationCurve(JsonData& data, const engine::AnimationCurve& curve) {
  auto keys = MakeRef<JsonData>(JsonType::Array);
  for (const engine::Keyframe& key : curve.keys) {
    auto entry = MakeRef<JsonData>(JsonType::Object);
    SaveKeyFrame(*entry, key);
    keys->Append(entry);
  }
  data.Set("keys", keys);
  data.Set("preWrapMode", static_cast<int32_t>(curve.preWrapMode));
  data.Set("postWrapMode", static_cast<int32_t>(curve.postWrapMode));
}

Ref<engine::AnimationCurve> LoadAnimationCurve(JsonData& data) {
  auto curve = MakeRef<engine::AnimationCurve>();
  LoadAnimationCurve(data, *curve);
  return curve;
}

void LoadAnimationCurve(JsonData& data, engine::AnimationCurve& curve) {
  const Ref<JsonData> keys = data.GetField("keys");
  if (!keys || !keys->IsArray() || keys->Count() == 0) return;
  curve.keys.clear();
  for (int32_t i = 0; i < static_cast<int32_t>(keys->Count()); ++i) {
    const Ref<JsonData>& key = keys->At(i);
    curve.keys.push_back(key ? LoadKeyFrame(*key) : engine::Keyframe{});
  }
  curve.preWrapMode = static_cast<engine::WrapMode>(data.IntField("preWrapMode", 0));
  curve.postWrapMode = static_cast<engine::WrapMode>(data.IntField("postWrapMode", 0));
}

}  // namespace quillon::AnimationCurveTool
