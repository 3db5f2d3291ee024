#include "platform/corvane/LogFile.h"

#include <cstring>

#include "platform/corvane/LogScramble.h"

namespace quillon::corvane {
namespace {

// Records are short and frequent; a larger buffer than stdio's default turns most of them into a memcpy.
constexpr size_t kWriteBuffer = 64 * 1024;

void PutLittleEndian32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t FlagsOf(const LogFileSettings& settings) {
  uint32_t flags = 0;
  if (settings.scramble && !settings.key.empty()) flags |= kLogScrambled;
  if (settings.compress) flags |= kLogCompressed;
  return flags;
}

}  // namespace

LogFile::~LogFile() {
  std::lock_guard lock(mutex_);
  CloseLocked();
}

void LogFile::Configure(LogFileSettings settings) {
  std::lock_guard lock(mutex_);
  pending_ = std::move(settings);
}

bool LogFile::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  CloseLocked();
  position_ = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::setvbuf(file, nullptr, _IOFBF, kWriteBuffer);

  active_ = pending_;
  if (!(active_.scramble && !active_.key.empty())) active_.scramble = false;
  uint8_t header[4];
  PutLittleEndian32(header, FlagsOf(active_));
  if (std::fwrite(header, 1, sizeof header, file) != sizeof header) {
    std::fclose(file);
    return false;
  }
  file_ = file;
  position_ = sizeof header;
  return true;
}

void LogFile::Close() {
  std::lock_guard lock(mutex_);
  CloseLocked();
}

void LogFile::CloseLocked() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
}

void LogFile::Flush() {
  std::lock_guard lock(mutex_);
  if (file_ != nullptr) std::fflush(file_);
}

void LogFile::Write(std::span<const uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  WriteRecordLocked(bytes);
}

void LogFile::WriteLine(std::span<const uint8_t> bytes) {
  if (!bytes.empty() && bytes.back() == '\n') bytes = bytes.first(bytes.size() - 1);
  std::lock_guard lock(mutex_);
  WriteRecordLocked(bytes);
}

void LogFile::WriteRecordLocked(std::span<const uint8_t> bytes) {
  if (file_ == nullptr) return;
  std::span<const uint8_t> payload = bytes;
  if (active_.compress) {
    payload = compressor_.Compress(bytes);
    if (payload.empty()) return;
  }
  if (payload.size() > INT32_MAX - 4) return;
  record_.resize(4 + payload.size());
  PutLittleEndian32(record_.data(), static_cast<uint32_t>(payload.size()));
  if (!payload.empty()) std::memcpy(record_.data() + 4, payload.data(), payload.size());
  if (active_.scramble) {
    ScrambleBytes(std::span(record_).subspan(4), 0, payload.size(), active_.key);
  }
  position_ += static_cast<int64_t>(std::fwrite(record_.data(), 1, record_.size(), file_));
}

int64_t LogFile::Tell() const {
  std::lock_guard lock(mutex_);
  return position_;
}

bool LogFile::IsOpen() const {
  std::lock_guard lock(mutex_);
  return file_ != nullptr;
}

}  // namespace quillon::corvane
