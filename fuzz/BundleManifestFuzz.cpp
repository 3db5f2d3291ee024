// Bundle manifests from anywhere: the text loads, is refused with a log line, or is refused with a
// FormatError; lookups on whatever loaded never fail.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Error.h"
#include "content/bundles/AssetBundleMap.h"
#include "platform/engine/log/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    quillon::engine::Debug::SetLogEnabled(false);
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto map = quillon::MakeRef<quillon::AssetBundleMap>();
  try {
    if (map->LoadFromText(text)) {
      map->ResolveBundleName("ui/icon", "dede");
      map->FindBundleName("layout/launch.bundle");
    }
  } catch (const quillon::FormatError&) {
  }
  return 0;
}
