/*
 * Turns the device's screen sizes into "width*height" text, either the current one or the whole
 * list without repeats.
 */
#include "scene/quality/ResolutionSetting.h"

#include "base/Text.h"
#include "platform/engine/device/Device.h"

namespace quillon::ResolutionSetting {

namespace {
std::string Text(int32_t width, int32_t height) { return ToText(width) + "*" + ToText(height); }
}  // namespace

std::string GetCurrentResolution() {
  const engine::DeviceFacts& facts = engine::Device::Facts();
  return Text(facts.screenWidth, facts.screenHeight);
}

// Walks from the largest size down and skips a size equal to the one last written, so repeats must
// be adjacent: 1280x720, 1920x1080, 1920x1080 gives "1920*1080", "1280*720". An empty list gives
// an empty result.
std::vector<std::string> DistinctResolutions(const std::vector<engine::Resolution>& ascending) {
  std::vector<std::string> sizes;
  const engine::Resolution* previous = nullptr;
  for (auto at = ascending.rbegin(); at != ascending.rend(); ++at) {
    if (previous != nullptr && at->width == previous->width && at->height == previous->height) continue;
    sizes.push_back(Text(at->width, at->height));
    previous = &*at;
  }
  return sizes;
}

std::vector<std::string> GetResolutions() { return DistinctResolutions(engine::Device::Facts().resolutions); }

}  // namespace quillon::ResolutionSetting
