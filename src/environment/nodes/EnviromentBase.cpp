/*
 * Blends the look from a recorded start to a target over a time window, counted in scaled frame
 * time. Load sets the class name that InitExpress and AttachCacheDataManager look up by, so it has
 * to run before them. OnExcute records the begin cache and registers the frame update; OnUpdate
 * mixes begin and end into the live cache and passes that to the expression. Without both caches
 * the same path is a plain timer.
 */
#include "environment/nodes/EnviromentBase.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "base/Error.h"
#include "base/Text.h"
#include "core/loop/GameLoop.h"
#include "data/mapper/JsonMapperExt.h"
#include "environment/process/EnviromentManager.h"
#include "platform/engine/math/Mathf.h"

namespace quillon {

const TypeInfo& EnviromentBase::StaticType() {
  static const TypeInfo type = ClassBuilder<EnviromentBase, Object>("Quillon.Enviroment.EnviromentBase")
                                   .Field("isDisabled", &EnviromentBase::isDisabled)
                                   .Build();
  return type;
}

// A null json clears jsonData and leaves the other fields as they were. The end is derived once:
// start 10 with length 5 gives 15, and a later change to either does not move it.
void EnviromentBase::Load(const Ref<JsonData>& json) {
  jsonData = json;
  if (!json) return;
  JsonMapperExt::LoadObject(*this, *json);
  id = json->IntField("id", 0);
  startTime = json->FloatField("startTime", 0);
  durationTime = json->FloatField("length", 0);
  const Ref<JsonData> name = json->GetField("className");
  className = name && name->IsString() ? name->AsString() : std::string();
  endTime = startTime + durationTime;
  if (const Ref<JsonData> variables = json->GetField("variables")) LoadVariable(variables);
  // Comes last because both mapping passes, over the node object and over its "variables", can set
  // isDisabled.
  if (isDisabled) Disable();
}

void EnviromentBase::LoadVariable(const Ref<JsonData>& variables) {
  if (variables) JsonMapperExt::LoadObject(*this, *variables);
}

void EnviromentBase::InitExpress() {
  express = globalExpressCtrl ? globalExpressCtrl->GetGlobalExpress(className) : nullptr;
}

void EnviromentBase::AttachCacheDataManager(const Ref<CacheEnvProcessDataManager>& manager) {
  cache = manager ? manager->GetCacheEnviromentData(className) : nullptr;
}

void EnviromentBase::Reset() {
  lerpTime = 0;
  if (State() != EnumActionState::Disabled) ResetState();
}

// Time 12 with start 10 gives 2, and a time before the start gives 0. There is no upper limit: a
// value past the length makes the next OnUpdate blend at 1 and finish.
void EnviromentBase::OnUpdatelerpTime(float time) {
  lerpTime = std::max(0.0f, time - startTime);
  EnviromentManager::Trace(" OnUpdatelerpTime , id :{0} ,className :{1}, lerpTime : {2}", id, className,
                           lerpTime);
}

void EnviromentBase::OnExcute() {
  // Also keeps OnUpdate from dividing by a zero length.
  if (durationTime <= 0) {
    ExecuteImmediately();
    return;
  }
  lerpTime = 0;
  if (beginCache) RequireExpress().Record(*beginCache);
  RegisterUpdate();
}

void EnviromentBase::OnUpdate(float delta) {
  lerpTime += GlobalTimeScale() * delta;
  if (beginCache && endCache) {
    // With length 6, a lerpTime of 1.5 gives 0.25; a frame that overshoots the end is held at
    // exactly 1.
    const float t = engine::Mathf::Clamp01(lerpTime / durationTime);
    CacheEnviromentDataBase& live = RequireCache();
    live.Lerp(*beginCache, *endCache, t);
    RequireExpress().Apply(live);
  }
  if (lerpTime >= durationTime) {
    UnRegisterUpdate();
    Finish();
    lerpTime = 0;
  }
}

void EnviromentBase::ExecuteImmediately() {
  if (endCache) {
    CacheEnviromentDataBase& live = RequireCache();
    live.CopyFrom(*endCache);
    RequireExpress().Apply(live);
  }
  Finish();
}

void EnviromentBase::Dtor() {
  express = nullptr;
  cache = nullptr;
}

void EnviromentBase::RegisterUpdate() {
  if (updateRegistered_) return;
  updateRegistered_ = true;
  GameLoop::GetInstance()->Add(UpdateQueue::Update, UpdateDelegate::Bind<&EnviromentBase::UpdateFrame>(this));
}

void EnviromentBase::UnRegisterUpdate() {
  if (!updateRegistered_) return;
  updateRegistered_ = false;
  GameLoop::SRemove(UpdateQueue::Update, UpdateDelegate::Bind<&EnviromentBase::UpdateFrame>(this));
}

bool EnviromentBase::IsChangeGlobalExpress() const {
  return globalExpressCtrl && globalExpressCtrl->IsCanExpress(key);
}

void EnviromentBase::TakeFinish() {
  UnRegisterUpdate();
  Finish();
}

void EnviromentBase::ExecuteImmediatelyForEditor() {
  // This branch leaves the live cache alone and does not finish the node, unlike
  // ExecuteImmediately.
  if (endCache) {
    RequireExpress().Apply(*endCache);
  } else {
    ExecuteImmediately();
  }
}

engine::Color EnviromentBase::StringToColor(std::string_view text) {
  std::vector<float> parts;
  size_t begin = 0;
  // The bound includes the end of the text, so a trailing comma adds an empty part: "1,0,0," has
  // four and gives white, as does empty text with its single part.
  while (begin <= text.size()) {
    const size_t comma = std::min(text.find(',', begin), text.size());
    const std::string_view part = Trim(text.substr(begin, comma - begin));
    float value = 0;
    // A part that is no number leaves value at 0, so "x,1,1" gives red 0 rather than an error.
    std::from_chars(part.data(), part.data() + part.size(), value);
    parts.push_back(value);
    begin = comma + 1;
  }
  if (parts.size() != 3) return engine::Color(1, 1, 1, 1);
  return engine::Color(parts[0], parts[1], parts[2], 1);
}

float EnviromentBase::GlobalTimeScale() { return EnviromentManager::Instance()->globalTimeScale; }

GlobalExpressBase& EnviromentBase::RequireExpress() const {
  if (!express) {
    throw InvalidOperationError("environment node " + std::to_string(id) + " (" + className +
                                ") has no look expression: InitGlobalEnvExpress and StartProcessAllNodeInit "
                                "must run before its process starts");
  }
  return *express;
}

CacheEnviromentDataBase& EnviromentBase::RequireCache() const {
  if (!cache) {
    throw InvalidOperationError("environment node " + std::to_string(id) + " (" + className +
                                ") has no live look cache in its process");
  }
  return *cache;
}

}  // namespace quillon
