// Curve files from anywhere: a reader error is the only way out, never a crash or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/Error.h"
#include "content/formats/AnimationCurveLoader.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/log/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    quillon::engine::RegisterCoreTypes();
    quillon::engine::Debug::SetLogEnabled(false);
    return true;
  }();
  (void)ready;
  std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
  quillon::AnimationCurveLoader loader;
  try {
    quillon::BinaryReader reader(stream);
    loader.LoadFromReader(reader);
  } catch (const quillon::IOError&) {
  }
  if (loader.Count() > 0) loader.AssemblyClip();
  return 0;
}
