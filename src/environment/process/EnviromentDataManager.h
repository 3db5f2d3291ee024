#pragma once
/// The loaded environment process files, one configuration per process key.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "base/Text.h"
#include "data/json/JsonData.h"

namespace quillon {

/// One process file as loaded: its length, its end-of-run flags and its node array. Main thread.
class EnviroementConfigData final : public Extends<EnviroementConfigData, Object> {
 public:
  static const TypeInfo& StaticType();
  /// The folder of every process file.
  static constexpr std::string_view rawDataPath = "enviroment/";

  /// Loads "enviroment/" + `fileName`.
  bool LoadFromFileName(const std::string& fileName);
  /// False, with the error logged, when the file is missing or is not JSON; the configuration then keeps
  /// what it held. A document without a required key throws ArgumentError after storing what it read.
  bool LoadFromFile(const std::string& relativePath);
  void LoadData(Ref<JsonData> document);
  /// Drops the document and the nodes; the flags stay.
  void Fini();
  const Ref<JsonData>& GetNodesData() const noexcept { return nodesData; }

  int32_t id = 0;
  int32_t totalTime = 0;
  bool isAutoResetTime = false, isAutoResetNode = false, isTimeOutStop = false;
  Ref<JsonData> data;
  Ref<JsonData> nodesData;
};

/// Main thread.
class EnviromentDataManager final : public Extends<EnviromentDataManager, Object> {
 public:
  static const TypeInfo& StaticType();

  void InitData() { envDataDict.clear(); }
  /// Loads the file, its extension made ".json", into the configuration of `key`; false for a null key
  /// or name, or when the file does not load.
  bool LoadEnviromentData(const NullableString& key, const NullableString& fileName);
  Ref<EnviroementConfigData> GetEnviromentData(const std::string& key) const;
  Ref<EnviroementConfigData> GetOrCreateEnviromentData(const std::string& key);
  void FiniEnviromentData(const std::string& key);
  void ClearData() { envDataDict.clear(); }

  /// `fileName` with its extension, if any, replaced by `extension` (given without the dot).
  static std::string ChangeExtension(std::string_view fileName, std::string_view extension);

  OrderedMap<std::string, Ref<EnviroementConfigData>> envDataDict;
};

}  // namespace quillon
