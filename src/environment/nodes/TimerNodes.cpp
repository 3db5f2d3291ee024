/*
 * Times a window or passes events on, without a look of its own. The delay, effect and reset nodes
 * handle a length of 0 themselves and otherwise start through the base, which registers the frame
 * update. The script node registers none and forwards its events with its id and key through the
 * manager.
 */
#include "environment/nodes/TimerNodes.h"

#include "environment/process/EnviromentManager.h"

namespace quillon {

// Delay.

const TypeInfo& EnviromentDelayNode::StaticType() {
  static const TypeInfo type =
      ClassBuilder<EnviromentDelayNode, EnviromentBase>("Quillon.Enviroment.EnviromentDelayNode").Build();
  return type;
}

void EnviromentDelayNode::OnExcute() {
  if (durationTime <= 0) {
    Finish();
    return;
  }
  EnviromentBase::OnExcute();
}

void EnviromentDelayNode::OnUpdate(float delta) {
  // Counts the length itself down: 2 with scaled steps of 0.5 finishes on the fourth call. endTime
  // keeps its loaded value, so isOverDurationTime still answers for the full window.
  durationTime -= GlobalTimeScale() * delta;
  if (durationTime <= 0) {
    UnRegisterUpdate();
    Finish();
  }
}

// Effect.

const TypeInfo& EnviromentEffect::StaticType() {
  using Self = EnviromentEffect;
  static const TypeInfo type = ClassBuilder<Self, EnviromentBase>("Quillon.Enviroment.EnviromentEffect")
                                   .Field("effectId", &Self::effectId)
                                   .Field("effectPath", &Self::effectPath)
                                   .Field("effectPosition", &Self::effectPosition)
                                   .Field("effectForward", &Self::effectForward)
                                   .Build();
  return type;
}

void EnviromentEffect::OnExcute() {
  lerpTime = 0;
  // Finishes directly, where the base would go through ExecuteImmediately and apply an end cache.
  if (durationTime <= 0) {
    Finish();
    return;
  }
  EnviromentBase::OnExcute();
}

void EnviromentEffect::OnUpdate(float delta) {
  if (lerpTime <= durationTime) {
    lerpTime += GlobalTimeScale() * delta;
    return;
  }
  DestroyEffect();
  UnRegisterUpdate();
  Finish();
}

void EnviromentEffect::OnCancel() {
  DestroyEffect();
  EnviromentBase::OnCancel();
}

void EnviromentEffect::DestroyEffect() {
  if (gobj_) engine::EngineObject::Destroy(gobj_);
  gobj_ = nullptr;
}

// Cloud.

const TypeInfo& EnviromentCloud::StaticType() {
  static const TypeInfo type =
      ClassBuilder<EnviromentCloud, EnviromentBase>("Quillon.Enviroment.EnviromentCloud").Build();
  return type;
}

// Reset of the process.

const TypeInfo& EnviromentResetAllNode::StaticType() {
  static const TypeInfo type =
      ClassBuilder<EnviromentResetAllNode, EnviromentBase>("Quillon.Enviroment.EnviromentResetAllNode")
          .Build();
  return type;
}

void EnviromentResetAllNode::OnExcute() {
  // The check prevents endless recursion: with no length the base calls ExecuteImmediately, which
  // here calls OnExcute again.
  if (durationTime > 0) EnviromentBase::OnExcute();
  EnviromentManager::Instance()->ResetProcessAllNode(key);
  // Comes after the reset, which covers this node too and would otherwise make it pending again.
  if (durationTime <= 0) Finish();
}

void EnviromentResetAllNode::ExecuteImmediately() {
  OnExcute();
  // With no length OnExcute has already finished the node.
  if (durationTime > 0) Finish();
}

// Script node.

const TypeInfo& EnviromenLuaNode::StaticType() {
  static const TypeInfo type =
      ClassBuilder<EnviromenLuaNode, EnviromentBase>("Quillon.Enviroment.EnviromenLuaNode").Build();
  return type;
}

namespace {

// The script's callbacks by name, made once: each is longer than a string holds in place, and a node
// calls one at every change of the time of day.
const std::string kOnCreate = "onCreateEnviromentNode";
const std::string kOnExcute = "onExcuteEnviromentNode";
const std::string kOnCancel = "onCancelEnviromentNode";
const std::string kOnExecuteImmediately = "onExecuteImmediatelyNode";

}  // namespace

void EnviromenLuaNode::Call(const std::string& func) const {
  EnviromentManager::Instance()->ExcuteEnviromentFunc(func, id, key);
}

void EnviromenLuaNode::Load(const Ref<JsonData>& json) {
  // Runs first because the callback passes the id read here. The key is not read from the json, so
  // SetKey must come before Load for the script to receive it.
  EnviromentBase::Load(json);
  Call(kOnCreate);
}

void EnviromenLuaNode::OnExcute() { Call(kOnExcute); }

// The base's unregistering is not needed, as OnExcute registers no frame update.
void EnviromenLuaNode::OnCancel() { Call(kOnCancel); }

void EnviromenLuaNode::ExecuteImmediately() {
  Call(kOnExecuteImmediately);
  Finish();
}

}  // namespace quillon
