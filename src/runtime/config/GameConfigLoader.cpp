/*
 * Turns the JSON game configuration into the loader's fields and picks the content server entry to
 * use. Update hands the file's text to LoadFromText, which clears the server list, lets
 * ReadDocument fill the fields and append the entries, and then chooses cdnConfig from the channel
 * and server in GameAppInfo. The video lists suit the CanShow queries only after Update, because
 * LoadFromText leaves them without their outer commas.
 */
#include "runtime/config/GameConfigLoader.h"

#include "content/files/FileSystem.h"
#include "core/config/GameAppInfo.h"
#include "core/config/GameConfig.h"
#include "platform/engine/json/JsonError.h"
#include "platform/engine/json/JsonFields.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

namespace {

constexpr std::string_view kFileName = GameConfig::GAME_CONFIG_FILE;

// Gives the first and last names a comma on both sides like the middle ones: "a,b" becomes
// ",a,b,". An empty list stays empty and so allows no SDK.
std::string WrapInCommas(const std::string& list) { return list.empty() ? list : "," + list + ","; }

// The commas around the name rule out partial matches: in ",abc,de," the name "abc" is found and
// "ab" is not.
bool ListAllows(const std::string& wrappedList, const std::string& sdkName) {
  return wrappedList.find("all") != std::string::npos ||
         wrappedList.find("," + sdkName + ",") != std::string::npos;
}

}  // namespace

const TypeInfo& GameConfigLoader::StaticType() {
  using Self = GameConfigLoader;
  static const TypeInfo type =
      ClassBuilder<Self, Object>("Quillon.GameConfigLoader")
          .Field("enableHostHotUpdate", &Self::enableHostHotUpdate)
          .Field("launchBG", &Self::launchBG)
          .Field("destroyLuaClient", &Self::destroyLuaClient)
          .Field("enableVoice", &Self::enableVoice)
          .Field("orielOpenAntiAddiction", &Self::orielOpenAntiAddiction)
          .Field("showLaunchVideoSDKs", &Self::showLaunchVideoSDKs)
          .Field("showLaunchEndVideoSDKs", &Self::showLaunchEndVideoSDKs)
          .Field("promotPatchSizeThreshold4G", &Self::promotPatchSizeThreshold4G)
          .Field("autoCheckInterval", &Self::autoCheckInterval)
          .Field("maxUnzipEntryMB", &Self::maxUnzipEntryMB)
          .Field("servers", &Self::servers)
          .Field("cdnConfig", &Self::cdnConfig, FieldFlags::Public | FieldFlags::NonSerialized)
          .Build();
  return type;
}

void GameConfigLoader::Update() {
  const NullableString text = FileSystem::ReadEncryptText(std::string(kFileName), std::nullopt);
  if (!text || text->empty()) {
    engine::Debug::LogError("Failed to open game config file: " + std::string(kFileName));
    return;
  }
  engine::Debug::Log("Load Game Config file:" + std::string(kFileName));
  LoadFromText(text);
  // Must follow the load, which replaces the lists with raw ones. A list the document does not set
  // is wrapped again by a second Update; ",a," becomes ",,a,,", which still matches "a".
  showLaunchVideoSDKs = WrapInCommas(showLaunchVideoSDKs);
  showLaunchEndVideoSDKs = WrapInCommas(showLaunchEndVideoSDKs);
}

void GameConfigLoader::LoadFromText(const NullableString& content) {
  if (!content || content->empty()) return;
  // Cleared before parsing, so a document that fails early or has no "servers" leaves no entries
  // of the former one.
  servers.clear();
  try {
    ReadDocument(*content);
  } catch (const std::exception& error) {
    engine::Debug::LogException(error);
  }
  // Runs after a failed read too; otherwise cdnConfig could keep an entry of the list just
  // cleared.
  cdnConfig = FindBestCDNConfig();
  engine::Debug::Log("Best CDN Config: " + (cdnConfig ? cdnConfig->name : std::string("null")));
}

void GameConfigLoader::ReadDocument(std::string_view text) {
  const engine::JsonValue document = engine::ParseJson(text, kFileName);
  if (!document.IsObject()) engine::ThrowFieldError(kFileName, "", "the document is not an object");
  // Reference fields are left alone here; the server entries are made from the array below.
  const engine::JsonFieldContext context{kFileName};
  // The plain fields come before the server array, so an error in a server entry leaves them
  // applied.
  engine::ReadJsonFields(document, StaticType(), engine::FieldOwner(*this), context);
  const engine::JsonValue* list = document.Find("servers");
  if (list == nullptr || list->IsNull()) return;
  if (!list->IsArray()) engine::ThrowFieldError(kFileName, "servers", "an array is expected");
  const engine::JsonValue::Array& elements = list->AsArray();
  for (size_t i = 0; i < elements.size(); ++i) {
    const engine::JsonValue& element = elements[i];
    const std::string path = "servers[" + ToText(i) + "]";
    if (!element.IsObject()) engine::ThrowFieldError(kFileName, path, "an object is expected");
    Ref<CDNConfig> entry = MakeRef<CDNConfig>();
    engine::ReadJsonFields(element, CDNConfig::StaticType(), engine::FieldOwner(*entry), context, path);
    // Appended only once its fields are read: if reading the second of three entries throws, the
    // list holds just the first.
    servers.push_back(std::move(entry));
  }
}

Ref<CDNConfig> GameConfigLoader::FindBestCDNConfig() const {
  Ref<CDNConfig> found = FindCDNConfigByChannel(GameAppInfo::channel);
  // The test for "en" only saves a repeated search, as the next step looks for that name anyway.
  if (!found && GameAppInfo::server != "en") found = FindCDNConfigByName(GameAppInfo::server);
  if (!found) found = FindCDNConfigByName("en");
  return found;
}

Ref<CDNConfig> GameConfigLoader::FindCDNConfigByChannel(const std::string& channel) const {
  for (const Ref<CDNConfig>& entry : servers) {
    // An entry without channels can be chosen by its name only.
    if (!entry || entry->channels.empty()) continue;
    for (std::string_view part : Split(entry->channels, ',')) {
      if (part == channel) return entry;
    }
  }
  return nullptr;
}

Ref<CDNConfig> GameConfigLoader::FindCDNConfigByName(const std::string& name) const {
  for (const Ref<CDNConfig>& entry : servers) {
    if (entry && entry->name == name) return entry;
  }
  return nullptr;
}

// Needs the wrapped list: in a raw "a,b" neither "a" nor "b" would be found.
bool GameConfigLoader::CanShowLaunchVideo(const std::string& sdkName) const {
  return ListAllows(showLaunchVideoSDKs, sdkName);
}

bool GameConfigLoader::CanShowLaunchEndVideo(const std::string& sdkName) const {
  return ListAllows(showLaunchEndVideoSDKs, sdkName);
}

}  // namespace quillon
