// Feeds the keyed-archive reader two ways: the input as a whole file, which the seal must refuse, and the
// input as the body of a properly sealed file, which reaches the index parser and the entry reader.

#include <cstdint>
#include <vector>

#include "platform/corvane/ArchiveSeal.h"
#include "platform/corvane/KeyedArchive.h"

using namespace quillon::corvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> key(kArchiveKeySize, 0x5A);
  const std::span<const uint8_t> input(data, size);
  KeyedArchive::Open(input, "qla", key);

  if (size < 8) return 0;
  ArchiveEnvelope envelope;
  envelope.entryCount = uint32_t{data[0]} | uint32_t{data[1]} << 8;
  envelope.body.assign(data + 8, data + size);
  envelope.indexSize = (uint32_t{data[4]} | uint32_t{data[5]} << 8) % (envelope.body.size() + 1);
  const std::optional<std::vector<uint8_t>> sealed = SealArchive("qla", envelope, key);
  if (!sealed) return 0;
  if (std::shared_ptr<const KeyedArchive> archive = KeyedArchive::Open(*sealed, "qla", key)) {
    for (const std::string& name : archive->Names()) archive->Find(name);
  }
  return 0;
}
