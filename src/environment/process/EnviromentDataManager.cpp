/*
 * Reads environment process files into one configuration object per key. A load starts at the
 * manager, which finds or makes the key's configuration and sets the file extension, and goes on
 * to the configuration, which reads and parses the text and only then replaces its fields.
 * Finishing a key empties its configuration but leaves it in the map, so a later load fills the
 * same object that earlier callers may still hold.
 */
#include "environment/process/EnviromentDataManager.h"

#include "base/Error.h"
#include "content/files/FileSystem.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

namespace {

/// A required integer of the document: integers, longs (their low 32 bits) and doubles (cut toward
/// zero); any other kind reads 0.
int32_t RequiredInt(const JsonData& document, std::string_view key) {
  const Ref<JsonData> value = document.GetField(std::string(key));
  if (!value) throw ArgumentError("the environment file has no \"" + std::string(key) + "\"");
  return value->AsInt(0);
}

/// A required flag: true only for the JSON boolean true.
bool RequiredFlag(const JsonData& document, std::string_view key) {
  const Ref<JsonData> value = document.GetField(std::string(key));
  if (!value) throw ArgumentError("the environment file has no \"" + std::string(key) + "\"");
  return value->IsBoolean() && value->AsBool(false);
}

}  // namespace

const TypeInfo& EnviroementConfigData::StaticType() {
  static const TypeInfo type =
      ClassBuilder<EnviroementConfigData, Object>("Quillon.Enviroment.EnviroementConfigData").Build();
  return type;
}

bool EnviroementConfigData::LoadFromFileName(const std::string& fileName) {
  return LoadFromFile(std::string(rawDataPath) + fileName);
}

bool EnviroementConfigData::LoadFromFile(const std::string& relativePath) {
  Ref<JsonData> document;
  try {
    const NullableString text = FileSystem::ReadAllText(relativePath);
    if (!text) {
      engine::Debug::LogError("[LoadFromFile] str is null  and relativePath : " + relativePath);
      return false;
    }
    document = JsonData::LoadFromText(*text);
  } catch (const std::exception& error) {
    engine::Debug::LogError("[LoadFromFile] " + relativePath + ": " + DescribeException(error));
    return false;
  }
  // Valid JSON with another root, such as [1, 2], stops here, before LoadData looks up any key.
  if (!document || !document->IsObject()) {
    engine::Debug::LogError("[LoadFromFile] " + relativePath + ": the file is not a JSON object");
    return false;
  }
  // Stands outside the try, so the error for a missing required key reaches the caller instead of
  // being logged as a failed read.
  LoadData(std::move(document));
  return true;
}

// Needs a non-null document. Fields are replaced in order, so a throw for "totalTime" leaves the
// new document, nodes and id beside the old time and flags.
void EnviroementConfigData::LoadData(Ref<JsonData> document) {
  data = std::move(document);
  nodesData = data->GetField("nodes");
  id = RequiredInt(*data, "idCounter");
  totalTime = RequiredInt(*data, "totalTime");
  isAutoResetNode = RequiredFlag(*data, "isAutoResetNode");
  isAutoResetTime = RequiredFlag(*data, "isAutoResetTime");
  // Optional, unlike the keys above: without it the flag keeps its earlier value, false on a fresh
  // configuration.
  if (const Ref<JsonData> stop = data->GetField("isTimeOutStop"))
    isTimeOutStop = stop->IsBoolean() && stop->AsBool();
  engine::Debug::Log(" Load EnviroementConfigData success , id :" + std::to_string(id));
}

// `id` stays as well. A process refreshed from this configuration afterwards gets no nodes and a
// total time of 0.
void EnviroementConfigData::Fini() {
  data = nullptr;
  nodesData = nullptr;
  totalTime = 0;
}

const TypeInfo& EnviromentDataManager::StaticType() {
  static const TypeInfo type =
      ClassBuilder<EnviromentDataManager, Object>("Quillon.Enviroment.EnviromentDataManager").Build();
  return type;
}

bool EnviromentDataManager::LoadEnviromentData(const NullableString& key, const NullableString& fileName) {
  engine::Debug::Log("[Enviroment]LoadEnviromentData: key: " + key.value_or("") +
                     ", file: " + fileName.value_or(""));
  if (!key || !fileName) return false;
  // The configuration is made before the file is read, so a failed load of a new key still leaves
  // an empty one in the map.
  return GetOrCreateEnviromentData(*key)->LoadFromFileName(ChangeExtension(*fileName, "json"));
}

Ref<EnviroementConfigData> EnviromentDataManager::GetEnviromentData(const std::string& key) const {
  const auto found = envDataDict.find(key);
  return found == envDataDict.end() ? nullptr : found->second;
}

Ref<EnviroementConfigData> EnviromentDataManager::GetOrCreateEnviromentData(const std::string& key) {
  if (Ref<EnviroementConfigData> existing = GetEnviromentData(key)) return existing;
  Ref<EnviroementConfigData> made = MakeRef<EnviroementConfigData>();
  envDataDict[key] = made;
  return made;
}

void EnviromentDataManager::FiniEnviromentData(const std::string& key) {
  if (Ref<EnviroementConfigData> config = GetEnviromentData(key)) config->Fini();
}

std::string EnviromentDataManager::ChangeExtension(std::string_view fileName, std::string_view extension) {
  const size_t slash = fileName.find_last_of("/\\");
  const size_t dot = fileName.rfind('.');
  // A dot counts only after the last slash. "storm.bytes" becomes "storm.json", while in
  // "maps.v2/storm" the dot at 4 lies before the slash at 7, so the result is
  // "maps.v2/storm.json".
  const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  std::string changed(hasExtension ? fileName.substr(0, dot) : fileName);
  changed += '.';
  changed += extension;
  return changed;
}

}  // namespace quillon
