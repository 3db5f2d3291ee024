#pragma once

#include <cstdint>
#include <string>

namespace quillon {

/// The build's constants: package, channel, store SDK, versions and default server. Every field may be
/// rewritten by the scripts, and the development settings may replace `channel` and `sdkName`. Main
/// thread.
struct GameAppInfo {
  static inline std::string packageName = "com.vendrel.tarnwick";
  static inline std::string productName = "Tarnwick";
  /// Chooses the content server entry, the store-review entry and the exception reports' channel.
  static inline std::string channel = "zv_release";
  /// The store platform whose SDK the SDK manager creates; also picks the launch videos.
  static inline std::string sdkName = "googleplay";
  static inline std::string language = "zhcn";
  static inline std::string appId;
  static inline int32_t buildVersion = 507;
  static inline int32_t resourceVersion = 14778;
  /// "0.{buildVersion}.{resourceVersion}".
  static inline std::string version = "0.507.14778";
  static inline std::string branch = "zv_release";
  static inline std::string buildDate = "2023-04-28 08:39:35";
  static inline bool development = false;
  /// The content server entry tried by name when no entry serves the channel.
  static inline std::string server = "en";
};

}  // namespace quillon
