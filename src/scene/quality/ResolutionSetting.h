#pragma once
/// The device's screen resolutions as text for the scripts.

#include <string>
#include <vector>

#include "platform/engine/device/DeviceFacts.h"

/// Main thread.
namespace quillon::ResolutionSetting {

/// "width*height" of the screen now.
std::string GetCurrentResolution();
/// Every distinct size the device lists, largest first, as "width*height".
std::vector<std::string> GetResolutions();
/// The same over a list ordered from smallest to largest, where a size may repeat.
std::vector<std::string> DistinctResolutions(const std::vector<engine::Resolution>& ascending);

}  // namespace quillon::ResolutionSetting
