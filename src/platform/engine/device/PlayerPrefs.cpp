/*
 * Keeps typed values in a map and mirrors them to a JSON file. The constructor reads the file once
 * through Load; from then on the getters answer from memory, while the setters and deletions
 * change the map first and then have Save rewrite the whole file. The free functions in
 * PlayerPrefs pass their calls to one shared store, which Store opens on first use and replaces
 * when the persistent folder changes.
 */
#include "platform/engine/device/PlayerPrefs.h"

#include <cmath>
#include <memory>

#include "base/Files.h"
#include "base/Numbers.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/json/JsonWriter.h"
#include "platform/engine/log/Debug.h"

// The file is one JSON object; each key holds a one-member object naming the value's kind, so that an
// integer and a float of the same number read back as what they were:
//   {"LAUNCH_COUNTER": {"int": 3}, "volume": {"float": 0.5}, "name": {"string": "Ana"}}
// JSON has no NaN or infinities; such floats are kept as the texts "NaN", "Infinity" and "-Infinity".

namespace quillon::engine {
namespace {

JsonValue FloatToJson(float value) {
  if (std::isnan(value)) return JsonValue("NaN");
  if (std::isinf(value)) return JsonValue(value < 0 ? "-Infinity" : "Infinity");
  return JsonValue(static_cast<double>(value));
}

// Undoes FloatToJson. Any other text or kind gives nothing, so that Load leaves the key out rather
// than inventing a number.
std::optional<float> FloatFromJson(const JsonValue& value) {
  if (value.IsNumber()) return RoundToFloat(value.AsDouble());
  if (!value.IsString()) return std::nullopt;
  if (value.AsString() == "NaN") return std::nanf("");
  if (value.AsString() == "Infinity") return HUGE_VALF;
  if (value.AsString() == "-Infinity") return -HUGE_VALF;
  return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PreferenceStore::Load() {
  if (file_.empty()) return;
  const std::optional<std::string> text = ReadFile(file_);
  // No text means no stored values, as on a first run, so no warning is logged.
  if (!text) return;
  JsonValue document;
  try {
    document = ParseJson(*text, file_.string());
  } catch (const Error& error) {
    // A damaged file is as good as none: the game starts with its defaults.
    Debug::LogWarning("The player preferences do not read and start empty: " + error.Message());
    return;
  }
  if (!document.IsObject()) return;
  // Each entry is judged alone: one of the wrong shape, kind or range is skipped and the rest
  // still load. A skipped entry is not in the map, so the next Save writes the file without it.
  for (const auto& [key, entry] : document.AsObject()) {
    if (!entry.IsObject() || entry.Size() != 1) continue;
    const auto& [kind, value] = entry.AsObject().EntryAt(0);
    if (kind == "int" && value.GetKind() == JsonValue::Kind::Integer) {
      const int64_t integer = value.AsInt64();
      // The parsed integer is wider than the stored one: {"int": 3000000000} lies above 2147483647
      // and is skipped, where the cast alone would change its value.
      if (integer >= INT32_MIN && integer <= INT32_MAX) {
        values_.insert_or_assign(key, Value(static_cast<int32_t>(integer)));
      }
    } else if (kind == "float") {
      if (std::optional<float> number = FloatFromJson(value)) values_.insert_or_assign(key, Value(*number));
    } else if (kind == "string" && value.IsString()) {
      values_.insert_or_assign(key, Value(value.AsString()));
    }
  }
}

void PreferenceStore::Save() const {
  if (file_.empty()) return;
  JsonWriter writer(true);
  writer.BeginObject();
  for (const auto& [key, value] : values_) {
    writer.Key(key);
    writer.BeginObject();
    // The type held by the variant picks the kind name, and these names must match the ones Load
    // tests for.
    if (const auto* integer = std::get_if<int32_t>(&value)) {
      writer.Key("int");
      writer.Int(*integer);
    } else if (const auto* number = std::get_if<float>(&value)) {
      writer.Key("float");
      std::isfinite(*number) ? writer.Number(*number) : writer.Value(FloatToJson(*number));
    } else {
      writer.Key("string");
      writer.String(std::get<std::string>(value));
    }
    writer.EndObject();
  }
  writer.EndObject();
  // A failed write keeps the values in memory; the next change tries again.
  if (!WriteFileAtomic(file_, writer.Text())) {
    Debug::LogError("The player preferences cannot be written to " + file_.string());
  }
}

// Replaces whatever the key held, of any kind: after SetInt and then SetString on one key only the
// text is left. The file is written even when the value is the same as before.
void PreferenceStore::Set(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  Save();
}

// Null stands both for an absent key and for a value of another kind, so the getters need one
// test: with "volume" stored as the float 0.5, GetInt("volume", 7) gives 7 although HasKey is
// true. The pointer leads into the map and must be used before the map changes.
template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
  const auto found = values_.find(std::string(key));
  return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  // The variant does not convert from a string_view implicitly, so the text is copied into a
  // string first.
  Set(key, std::string(value));
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
  const int32_t* value = Find<int32_t>(key);
  return value ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const float* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.contains(std::string(key)); }

void PreferenceStore::DeleteKey(std::string_view key) {
  // Deleting an absent key changes nothing, so the file is not rewritten.
  if (values_.erase(std::string(key)) > 0) Save();
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  Save();
}

namespace PlayerPrefs {

// The path is compared on every call, so a moved folder is noticed at the next access. The old
// store is then destroyed without a final save, since each change was saved when made, and a
// reference kept from an earlier call dangles.
PreferenceStore& Store() {
  static std::unique_ptr<PreferenceStore> store;
  const std::string& folder = Device::Facts().persistentDataPath;
  // With no folder the path must stay empty, which keeps the values in memory; the bare file name
  // would put the file in the working directory.
  const std::filesystem::path file =
      folder.empty() ? std::filesystem::path() : folder / std::filesystem::path(kFileName);
  if (!store || store->File() != file) store = std::make_unique<PreferenceStore>(file);
  return *store;
}

void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
int32_t GetInt(std::string_view key, int32_t fallback) { return Store().GetInt(key, fallback); }
float GetFloat(std::string_view key, float fallback) { return Store().GetFloat(key, fallback); }
std::string GetString(std::string_view key, std::string_view fallback) {
  return Store().GetString(key, fallback);
}
bool HasKey(std::string_view key) { return Store().HasKey(key); }
void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void DeleteAll() { Store().DeleteAll(); }

}  // namespace PlayerPrefs

}  // namespace quillon::engine
