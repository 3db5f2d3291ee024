// GIF files from anywhere: a parse failure or a truncation error is the only way out, and no allocation
// follows a size the file names beyond the pixel budget.
#include <cstddef>
#include <cstdint>

#include "base/Error.h"
#include "content/formats/gif/GifDecoder.h"
#include "platform/engine/log/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillon::DecodeTextureData job;
  job.gifByteData.assign(data, data + size);
  job.maxSize = size > 0 ? data[0] : 0;
  try {
    quillon::GifDecoder::DecodePartInTaskThread(job);
  } catch (const quillon::IndexError&) {
  }
  return 0;
}
