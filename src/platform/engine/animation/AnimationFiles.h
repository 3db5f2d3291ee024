#pragma once
/// Clips and animator controllers as readable JSON, so that small animations can be written by hand or
/// by a script.
///
/// A clip (`.anim`): curves bound to objects below the animated root, and optional events.
///
///     {"curves": [{"path": "Hips/LegL", "property": "localEulerAngles.x",
///                  "keys": [[0, 30], [0.4, -30], [0.8, 30]]}],
///      "events": [{"time": 0.4, "function": "TriggerEvent", "argument": "step"}]}
///
/// A key is [time, value] or [time, value, inTangent, outTangent]; "type" names the bound component
/// class (default "Engine.Transform"), "path" is empty for the root. "legacy" marks a clip for the simple
/// animation component, "length" gives the cycle of a clip without curves.
///
/// A controller (`.controller`): parameters, then layers of states with their clips and transitions.
///
///     {"parameters": [{"name": "IsWalk", "type": "Bool"}, {"name": "MoveSpeed", "type": "Float"}],
///      "layers": [{"name": "Base Layer", "defaultState": "idle", "states": [
///        {"name": "idle", "motion": {"asset": "idle.anim"},
///         "transitions": [{"destination": "walk", "duration": 0.2,
///                          "conditions": [{"mode": "If", "parameter": "IsWalk"}]}]},
///        {"name": "walk", "motion": {"asset": "walk.anim"}, "speed": 1.2}]}]}
///
/// Parameter types are Float, Int, Bool and Trigger, with an optional "default"; condition modes are If,
/// IfNot, Greater, Less, Equals and NotEqual, with a "threshold" for the numeric ones. A state may carry
/// "behaviours": [{"type": CLASS, "fields": {...}}], state behaviours of registered classes.

#include <string>
#include <string_view>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/json/JsonValue.h"

namespace quillon::engine {

class AssetBundle;

/// Reads a curve written inline where a field holds one, {"keys": [[0, 1], [1, 0.5, -0.5, 0]]}: keys
/// in time order as a clip's curves write them; without keys the curve is 0 everywhere. Throws JsonError
/// naming the file and `path`.
Ref<AnimationCurve> ReadAnimationCurve(const JsonValue& value, std::string_view fileName,
                                       const std::string& path);
/// Reads a clip; throws JsonError naming the file and field at fault.
Ref<AnimationClip> ReadAnimationClip(const JsonValue& document, std::string_view fileName);
/// Reads a controller; its clips are looked up among the loaded bundles, `bundle` first (may be null).
/// Throws JsonError naming the file and field at fault.
Ref<AnimatorController> ReadAnimatorController(const JsonValue& document, std::string_view fileName,
                                               AssetBundle* bundle);
/// Makes bundles load clips and controllers.
void RegisterAnimationLoaders();

}  // namespace quillon::engine
