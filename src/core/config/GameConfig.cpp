/*
 * Works out the platform folder name and the package content paths from the engine's device facts,
 * and reads the active colour space from the quality settings.
 */
#include "core/config/GameConfig.h"

#include "platform/engine/device/Device.h"
#include "platform/engine/render/settings/QualitySettings.h"

namespace quillon {

namespace {

NullableString PlatformFolderOf(engine::RuntimePlatform platform) {
  using engine::RuntimePlatform;
  switch (platform) {
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::OSXPlayer:
      return "osx";
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor:
      return "win";
    case RuntimePlatform::IPhonePlayer:
      return "ios";
    case RuntimePlatform::Android:
      return "android";
    case RuntimePlatform::LinuxPlayer:
    case RuntimePlatform::LinuxEditor:
      return "linux";
  }
  // Reached for any platform not listed above.
  return std::nullopt;
}

}  // namespace

NullableString GameConfig::GetPlatformName() {
  // Only a found name is remembered; while the result is null, each call asks the engine again.
  if (!platformName) platformName = PlatformFolderOf(engine::Device::Facts().platform);
  return platformName;
}

std::string GameConfig::PackageContentFolder() {
  return engine::Device::Facts().streamingAssetsPath + "/" + std::string(BUNDLE_FOLER);
}

std::string GameConfig::GetPathInPackage(std::string_view path) {
  // One arm returns by value, so the conditional yields a temporary string, which the reference
  // keeps alive until the function returns.
  const std::string& folder = sourceAssetPath.empty() ? PackageContentFolder() : sourceAssetPath;
  return folder + "/" + std::string(path);
}

bool GameConfig::isLinearSpace() {
  return engine::QualitySettings::ActiveColorSpace() == engine::ColorSpace::Linear;
}

}  // namespace quillon
