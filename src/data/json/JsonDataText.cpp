// JsonData's text and file operations: reading through JsonParser, writing through JsonWriter.

#include "data/json/JsonData.h"
#include "data/json/JsonParser.h"
#include "data/json/JsonWriter.h"
#include "data/reader/TextFile.h"

namespace quillon {

Ref<JsonData> JsonData::LoadFromText(std::string_view text) { return JsonParser::ParseText(text); }

Ref<JsonData> JsonData::LoadFromFile(const std::filesystem::path& path) {
  return JsonParser(ReadTextFile(path)).Parse();
}

void JsonData::SaveToFile(const std::filesystem::path& path, const Ref<JsonData>& data, bool pretty) {
  // Declared before the writer that writes into it, so that it is destroyed after the writer.
  TextFileWriter file(path);
  JsonWriter writer(file);
  writer.SetPrettyPrint(pretty);
  writer.SetUseUTF8(true);
  // A tree is written without token checks, as ToJson writes it: a document may be a lone scalar.
  writer.SetValidate(false);
  try {
    WriteJson(data.Get(), writer);
  } catch (...) {
    writer.Flush();  // what was written stays in the file
    throw;
  }
  // The writer's text has to reach the file before Close, so the two calls keep this order.
  writer.Flush();
  file.Close();
}

std::string JsonData::ToJson() const {
  JsonWriter writer;
  ToJson(writer);
  return writer.ToString();
}

// The writer belongs to the caller, so its validation setting is saved and put back on both ways
// out. After an exception, what was already written to it is not taken back.
void JsonData::ToJson(JsonWriter& writer) const {
  const bool validate = writer.Validate();
  writer.SetValidate(false);
  try {
    WriteJson(this, writer);
  } catch (...) {
    writer.SetValidate(validate);
    throw;
  }
  writer.SetValidate(validate);
}

void JsonData::WriteJson(const JsonData* value, JsonWriter& writer) { WriteJson(value, writer, 0); }

// The root has depth 0 and each container passes depth + 1 to its children. Scalars and nulls
// return before the depth check, so 512 nested arrays are written even with a number in the
// innermost, while a container inside the 512th throws.
void JsonData::WriteJson(const JsonData* value, JsonWriter& writer, int depth) {
  if (value == nullptr || value->IsNull()) {
    writer.WriteNull();
    return;
  }
  switch (value->type_) {
    case JsonType::String:
      writer.Write(value->GetString());
      return;
    case JsonType::Boolean:
      writer.Write(value->payload_.boolean);
      return;
    case JsonType::Double:
      writer.Write(value->payload_.real);
      return;
    case JsonType::Int:
      writer.Write(value->payload_.int32);
      return;
    case JsonType::Long:
      writer.Write(value->payload_.int64);
      return;
    default:
      break;
  }
  // Deep enough for any document; beyond it the value is cyclic or hostile.
  if (depth >= 512) throw JsonException("nesting is deeper than 512 levels");
  if (value->IsArray()) {
    writer.WriteArrayStart();
    for (const JsonSlot& element : value->payload_.list->items) WriteSlot(element, writer, depth + 1);
    writer.WriteArrayEnd();
    return;
  }
  // Only Object is left here: None, the scalars and Array have returned above.
  writer.WriteObjectStart();
  for (const JsonField& field : *value->payload_.fields) {
    writer.WritePropertyName(field.key);
    WriteSlot(field.value, writer, depth + 1);
  }
  writer.WriteObjectEnd();
}

// A slot holds either a scalar in place, written here directly, or a node handed back to
// WriteJson. The depth is already that of the element, so it is passed on without adding to it.
void JsonData::WriteSlot(const JsonSlot& slot, JsonWriter& writer, int depth) {
  if (!slot.InPlace()) {
    WriteJson(slot.Get(), writer, depth);
    return;
  }
  switch (slot.Kind()) {
    case JsonType::String:
      writer.Write(slot.InnerString());
      return;
    case JsonType::Boolean:
      writer.Write(slot.InnerBool());
      return;
    case JsonType::Double:
      writer.Write(slot.InnerDouble());
      return;
    case JsonType::Int:
      writer.Write(slot.InnerInt());
      return;
    case JsonType::Long:
      writer.Write(slot.InnerLong());
      return;
    default:
      return;
  }
}

}  // namespace quillon
