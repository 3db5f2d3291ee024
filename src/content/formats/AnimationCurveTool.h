#pragma once
/// Curves as JSON objects inside documents such as the scene settings: {"keys": [...], "preWrapMode",
/// "postWrapMode"}, each key {"time", "value", "inTangent", "outTangent", "inWeight", "outWeight",
/// "weightedMode"}. Unlike the binary curve files this form keeps weights. Main thread.

#include "base/Ref.h"
#include "data/json/JsonData.h"
#include "platform/engine/animation/AnimationCurve.h"

namespace quillon::AnimationCurveTool {

/// Sets the seven key fields on the object.
void SaveKeyFrame(JsonData& data, const engine::Keyframe& key);
/// A missing or non-numeric field reads as 0.
engine::Keyframe LoadKeyFrame(const JsonData& data);
Ref<JsonData> SaveAnimationCurve(const engine::AnimationCurve& curve);
/// Sets "keys" (a new array), "preWrapMode" and "postWrapMode" on the object.
void SaveAnimationCurve(JsonData& data, const engine::AnimationCurve& curve);
Ref<engine::AnimationCurve> LoadAnimationCurve(JsonData& data);
/// With "keys" absent or empty the curve is left as it is, wrap modes included; otherwise its keys are
/// replaced and both wrap modes read (0 when missing).
void LoadAnimationCurve(JsonData& data, engine::AnimationCurve& curve);

}  // namespace quillon::AnimationCurveTool
