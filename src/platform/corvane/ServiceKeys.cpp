/*
 * Holds two byte keys in one process-wide store behind a single mutex. The setters check the
 * length before they lock and replace; the getters copy bytes out under the lock, so callers
 * receive no reference into the store.
 */
#include "platform/corvane/ServiceKeys.h"

#include <array>
#include <mutex>

#include "platform/corvane/ArchiveSeal.h"

namespace quillon::corvane {
namespace {

constexpr std::array<uint8_t, kLogKeySize> kDefaultLogKey = {0x51, 0x7a, 0x3c, 0x09, 0xe4, 0x6b, 0x92,
                                                             0x1f, 0xd8, 0x27, 0x5e, 0xb3, 0x40, 0xc6,
                                                             0x8d, 0x73, 0x2a, 0xf1, 0x66, 0x0b};
constexpr std::array<uint8_t, kArchiveKeySize> kDefaultArchiveKey = {
    0x3e, 0xa9, 0x14, 0x7d, 0xc2, 0x58, 0x0f, 0xb6, 0x91, 0x2c, 0xe7, 0x43, 0x6a, 0xd5, 0x08, 0x9b};

struct Keys {
  std::mutex mutex;
  std::vector<uint8_t> log{kDefaultLogKey.begin(), kDefaultLogKey.end()};
  std::vector<uint8_t> archive{kDefaultArchiveKey.begin(), kDefaultArchiveKey.end()};
};

// Built on the first call, which C++ makes thread-safe, so no explicit start-up step is needed.
Keys& TheKeys() {
  static Keys keys;
  return keys;
}

}  // namespace

std::vector<uint8_t> ServiceKeys::LogKey() {
  std::lock_guard lock(TheKeys().mutex);
  return TheKeys().log;
}

bool ServiceKeys::SetLogKey(std::span<const uint8_t> key) {
  if (key.size() != kLogKeySize) return false;
  std::lock_guard lock(TheKeys().mutex);
  TheKeys().log.assign(key.begin(), key.end());
  return true;
}

void ServiceKeys::FillArchiveKey(std::span<uint8_t> buffer) {
  std::lock_guard lock(TheKeys().mutex);
  const std::vector<uint8_t>& key = TheKeys().archive;
  // Position i takes key byte i % size: a 3-byte key fills 8 bytes as 0 1 2 0 1 2 0 1. The modulo
  // needs a non-empty key.
  for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = key[i % key.size()];
}

std::vector<uint8_t> ServiceKeys::ArchiveKey() {
  std::vector<uint8_t> key(kArchiveKeySize);
  // The lock is taken inside; std::mutex is not recursive, so this method must not hold it too.
  FillArchiveKey(key);
  return key;
}

bool ServiceKeys::SetArchiveKey(std::span<const uint8_t> key) {
  if (key.empty()) return false;
  std::lock_guard lock(TheKeys().mutex);
  TheKeys().archive.assign(key.begin(), key.end());
  return true;
}

void ServiceKeys::Reset() {
  std::lock_guard lock(TheKeys().mutex);
  TheKeys().log.assign(kDefaultLogKey.begin(), kDefaultLogKey.end());
  TheKeys().archive.assign(kDefaultArchiveKey.begin(), kDefaultArchiveKey.end());
}

}  // namespace quillon::corvane
