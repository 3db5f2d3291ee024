// TGA images from anywhere: a format or read error is the only way out, and nothing is allocated for
// pixels the file does not hold.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/Error.h"
#include "content/formats/TGALoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
  try {
    quillon::TGALoader::LoadTGA(stream);
  } catch (const quillon::FormatError&) {
  } catch (const quillon::IOError&) {
  }
  return 0;
}
