#include "data/json/JsonData.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

namespace {

// A new document is an empty object, ready for sections to save into.
Ref<JsonData> NewDocument() { return MakeRef<JsonData>(JsonType::Object); }
Ref<JsonData> Parse(std::string text) { return JsonData::LoadFromText(text); }
std::string ToJson(const JsonData& data) { return data.ToJson(); }
int32_t Count(const JsonData& data) { return static_cast<int32_t>(data.Count()); }

}  // namespace

void Engine_JsonDataWrap::Register(lua::Binder& binder) {
  binder.Class<JsonData>("JsonData")
      .Function("New", &NewDocument)
      .Function("Parse", &Parse)
      .Method("ToJson", &ToJson)
      .Getter("Count", &Count)
      .End();
}

}  // namespace quillon::wraps
