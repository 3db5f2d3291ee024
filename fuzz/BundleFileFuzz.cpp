// Bundle files from anywhere: the table reads or is refused, and every entry it accepts lies inside the
// bytes it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/engine/assets/BundleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const auto index = quillon::engine::ReadBundleIndex(file);
  if (!index) return 0;
  for (const quillon::engine::BundleEntryInfo& entry : index->entries) {
    if (entry.offset > size || entry.size > size - entry.offset) std::abort();
  }
  return 0;
}
