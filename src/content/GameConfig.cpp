#include "content/GameConfig.h"

#include "platform/engine/device/Device.h"

namespace quillon {

std::string GameConfig::GetPathInPackage(std::string_view path) {
  return engine::Device::Facts().streamingAssetsPath + "/" + std::string(ASSET_FOLDER) + "/" +
         std::string(path);
}

}  // namespace quillon
