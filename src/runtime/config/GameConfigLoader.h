#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Text.h"
#include "runtime/config/CDNConfig.h"

namespace quillon {

/// The start-up switches and content servers of "game-config.cfg", a JSON document shipped with the
/// content so that an update can change them, and the server entry this build uses. Each field is a key
/// of the document; keys it lacks keep the loader's value, keys the loader lacks are ignored. Main thread.
class GameConfigLoader : public Extends<GameConfigLoader, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Reads "game-config.cfg" through the file system and applies it; a missing or empty file is an error
  /// line and changes nothing. The video lists are then wrapped in commas for CanShowLaunchVideo.
  void Update();
  /// Applies a JSON text (the server list is replaced by the document's) and chooses cdnConfig. Text
  /// that does not parse is logged as an exception; the choice is still made over what `servers` holds.
  void LoadFromText(const NullableString& content);

  /// The entry serving GameAppInfo::channel, else the one named GameAppInfo::server, else "en"; or null.
  Ref<CDNConfig> FindBestCDNConfig() const;
  /// The first entry whose comma-separated channels hold `channel` exactly, or null.
  Ref<CDNConfig> FindCDNConfigByChannel(const std::string& channel) const;
  /// The first entry with exactly that name, or null.
  Ref<CDNConfig> FindCDNConfigByName(const std::string& name) const;

  /// Whether the launch video plays for the SDK: the list holds "all" anywhere, or ",{sdkName},".
  bool CanShowLaunchVideo(const std::string& sdkName) const;
  bool CanShowLaunchEndVideo(const std::string& sdkName) const;

  /// True: the updater runs before the scripts start; false: the scripts start at once.
  bool enableHostHotUpdate = true;
  /// Asset path of the launch view's background.
  std::string launchBG = "ui/loadingbg/bj.jpg";
  bool destroyLuaClient = true;
  bool enableVoice = true;
  bool orielOpenAntiAddiction = true;
  /// Comma-separated SDK names for which the launch video plays, or "all".
  std::string showLaunchVideoSDKs;
  std::string showLaunchEndVideoSDKs;
  /// Patch size in MB above which the patch downloader asks before using a mobile network.
  float promotPatchSizeThreshold4G = 10;
  /// Seconds between automatic content-version checks.
  float autoCheckInterval = 120;
  /// MB a patch archive entry may unpack to when its manifest or file list gives no size for it.
  static constexpr int32_t kDefaultMaxUnzipEntryMB = 1024;
  int32_t maxUnzipEntryMB = kDefaultMaxUnzipEntryMB;
  /// The content server entries, in file order.
  std::vector<Ref<CDNConfig>> servers;
  /// The chosen entry; not a key of the file.
  Ref<CDNConfig> cdnConfig;

 private:
  void ReadDocument(std::string_view text);
};

}  // namespace quillon
