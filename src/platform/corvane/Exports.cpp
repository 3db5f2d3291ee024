// The export table: each function checks its handles, turns C arguments into the library's types and
// keeps C++ exceptions from crossing into the host. Lua's own errors pass through, as the host's
// protected call expects them.

#include "platform/corvane/Exports.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include <lua.h>
#include <openssl/crypto.h>

#include "platform/corvane/ArchiveSeal.h"
#include "platform/corvane/FileData.h"
#include "platform/corvane/LogFile.h"
#include "platform/corvane/LuaScripts.h"
#include "platform/corvane/ServiceLog.h"
#include "platform/corvane/Zlib.h"

namespace {

using namespace quillon::corvane;

constexpr const char* kTag = "corvane";

/// Runs `body`, answering `fallback` if it throws: nothing may unwind into the host's C frames.
template <typename Result, typename Body>
Result Guarded(Result fallback, Body body) noexcept {
  try {
    return body();
  } catch (const std::exception& error) {
    ServiceLog::Instance().Log(LogLevel::Error, kTag, error.what());
    return fallback;
  }
}

template <typename Body>
void Guarded(Body body) noexcept {
  Guarded(0, [&] {
    body();
    return 0;
  });
}

LogFile* FileOf(CvLogFile* handle) { return reinterpret_cast<LogFile*>(handle); }

std::span<const uint8_t> BytesOf(const uint8_t* bytes, int32_t length) {
  if (bytes == nullptr || length <= 0) return {};
  return {bytes, static_cast<size_t>(length)};
}

/// The default log file's settings, which the setters change one at a time.
struct DefaultLogSettings {
  std::mutex mutex;
  LogFileSettings settings;
};

DefaultLogSettings& DefaultSettings() {
  static DefaultLogSettings* const settings = new DefaultLogSettings();
  return *settings;
}

template <typename Change>
void ChangeDefaultSettings(Change change) {
  DefaultLogSettings& state = DefaultSettings();
  std::lock_guard lock(state.mutex);
  change(state.settings);
  ServiceLog::Instance().DefaultFile().Configure(state.settings);
}

/// Copies a library buffer into memory from `std::malloc`, which `cv_zlibFree` releases.
uint8_t* HandOut(const std::vector<uint8_t>& bytes, uint32_t* outSize) {
  auto* out = static_cast<uint8_t*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
  if (out == nullptr) return nullptr;
  if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
  *outSize = static_cast<uint32_t>(bytes.size());
  return out;
}

CvFileData* NewFileData(std::optional<std::vector<uint8_t>> bytes) {
  return bytes ? new CvFileData{std::move(*bytes)} : nullptr;
}

}  // namespace

extern "C" {

void cv_setLogDelegate(CvLogDelegate delegate) { ServiceLog::Instance().SetDelegate(delegate); }
void cv_setLogLevel(int32_t level) { ServiceLog::Instance().SetLevel(level); }
void cv_setLogConsoleLevel(int32_t level) { ServiceLog::Instance().SetConsoleLevel(level); }
void cv_setLogToFile(bool enable) { ServiceLog::Instance().SetToFile(enable); }
void cv_setLogToConsole(bool enable) { ServiceLog::Instance().SetToConsole(enable); }
void cv_setErrorReportDelegate(CvErrorReportDelegate delegate) {
  ServiceLog::Instance().SetErrorReportDelegate(delegate);
}
void cv_setErrorReportLevel(int32_t level) { ServiceLog::Instance().SetErrorReportLevel(level); }

void cv_setLogEncrypt(bool enable) {
  Guarded([&] { ChangeDefaultSettings([&](LogFileSettings& s) { s.scramble = enable; }); });
}

void cv_setLogPassword(const uint8_t* bytes, int32_t length) {
  Guarded([&] {
    const std::span<const uint8_t> key = BytesOf(bytes, length);
    ChangeDefaultSettings([&](LogFileSettings& s) { s.key.assign(key.begin(), key.end()); });
  });
}

void cv_setLogFilePath(const char* filePath) {
  Guarded([&] {
    if (filePath != nullptr) ServiceLog::Instance().DefaultFile().Open(filePath);
  });
}

bool cv_initDefaultLogFile(bool encrypt, bool compress, const uint8_t* password, int32_t passwordLength,
                           const char* logPath) {
  return Guarded(false, [&] {
    const std::span<const uint8_t> key = BytesOf(password, passwordLength);
    ChangeDefaultSettings([&](LogFileSettings& s) { s = {encrypt, compress, {key.begin(), key.end()}}; });
    return logPath != nullptr && ServiceLog::Instance().DefaultFile().Open(logPath);
  });
}

CvLogFile* cv_getDefaultLogFile() {
  return reinterpret_cast<CvLogFile*>(&ServiceLog::Instance().DefaultFile());
}

int32_t cv_closeDefaultLogFile() {
  ServiceLog::Instance().DefaultFile().Close();
  return 0;
}

bool LogFile_open(CvLogFile* file, const char* filePath) {
  return Guarded(false,
                 [&] { return file != nullptr && filePath != nullptr && FileOf(file)->Open(filePath); });
}

void LogFile_close(CvLogFile* file) {
  if (file != nullptr) FileOf(file)->Close();
}

void LogFile_flush(CvLogFile* file) {
  if (file != nullptr) FileOf(file)->Flush();
}

void LogFile_write(CvLogFile* file, const uint8_t* bytes, int32_t length) {
  Guarded([&] {
    if (file != nullptr) FileOf(file)->Write(BytesOf(bytes, length));
  });
}

void LogFile_writeLine(CvLogFile* file, const uint8_t* bytes, int32_t length) {
  Guarded([&] {
    if (file != nullptr) FileOf(file)->WriteLine(BytesOf(bytes, length));
  });
}

int64_t LogFile_tell(CvLogFile* file) { return file != nullptr ? FileOf(file)->Tell() : 0; }

int cv0001(lua_State* state) {
  OpenCvlua(state);
  return 0;
}

void cv_setLoadBufferDelegate(CvLoadBufferDelegate delegate) { SetLoadBufferDelegate(delegate); }

CvScriptLoader* cv0004(lua_State* state) {
  return state != nullptr ? reinterpret_cast<CvScriptLoader*>(StateScriptLoader(state)) : nullptr;
}

CvFileData* cv0005(CvScriptLoader* loader, const char* path) {
  return Guarded<CvFileData*>(nullptr, [&]() -> CvFileData* {
    if (loader == nullptr || path == nullptr) return nullptr;
    return NewFileData(reinterpret_cast<ScriptLoader*>(loader)->Find(path));
  });
}

int32_t cv0007(CvFileData* data) { return data != nullptr ? static_cast<int32_t>(data->bytes.size()) : 0; }

void cv0008(CvFileData* data, uint8_t* output) {
  if (data != nullptr && output != nullptr && !data->bytes.empty()) {
    std::memcpy(output, data->bytes.data(), data->bytes.size());
  }
}

void cv0009(CvFileData* data) { delete data; }

CvArchive* cv0010(lua_State* state, const char* path, const char* archiveText, CvKeyDelegate key,
                  int32_t flag) {
  std::shared_ptr<const KeyedArchive> archive = Guarded<std::shared_ptr<const KeyedArchive>>(nullptr, [&] {
    std::shared_ptr<const KeyedArchive> opened;
    if (path == nullptr || archiveText == nullptr || key == nullptr) return opened;
    uint8_t secret[kArchiveKeySize] = {};
    key(secret, kArchiveKeySize);
    opened = KeyedArchive::OpenFile(path, archiveText, secret);
    OPENSSL_cleanse(secret, sizeof secret);
    if (!opened)
      ServiceLog::Instance().Log(LogLevel::Warn, kTag, std::string("cannot open archive: ") + path);
    return opened;
  });
  if (!archive) return nullptr;
  if (state != nullptr) PushArchiveLoader(state, archive, flag != 0);
  return new CvArchive{std::move(archive)};
}

void cv0011(CvArchive* archive) { delete archive; }

CvFileData* cv0012(CvArchive* archive, const char* path) {
  return Guarded<CvFileData*>(nullptr, [&]() -> CvFileData* {
    if (archive == nullptr || path == nullptr) return nullptr;
    return NewFileData(archive->archive->Find(path));
  });
}

int32_t cv0013(CvArchive* archive, lua_State* state) {
  if (state == nullptr) return -1;
  if (archive == nullptr) {
    lua_pushnil(state);
    return -1;
  }
  PushArchiveLoader(state, archive->archive, false);
  return 0;
}

uint8_t* cv_zlibCompress(const uint8_t* input, uint32_t inSize, uint32_t* outSize, int32_t compressLevel) {
  return Guarded<uint8_t*>(nullptr, [&]() -> uint8_t* {
    if ((input == nullptr && inSize > 0) || outSize == nullptr) return nullptr;
    std::optional<std::vector<uint8_t>> packed = Compress(std::span(input, inSize), compressLevel);
    return packed ? HandOut(*packed, outSize) : nullptr;
  });
}

uint8_t* cv_zlibUncompress(const uint8_t* input, uint32_t inSize, uint32_t* outSize) {
  return Guarded<uint8_t*>(nullptr, [&]() -> uint8_t* {
    if (input == nullptr || outSize == nullptr) return nullptr;
    std::optional<std::vector<uint8_t>> restored = Uncompress(std::span(input, inSize));
    return restored && restored->size() <= UINT32_MAX ? HandOut(*restored, outSize) : nullptr;
  });
}

void cv_zlibFree(uint8_t* data) { std::free(data); }

bool cv_generateNavMesh(const char*, const char*, const char*) {
  ServiceLog::Instance().Log(LogLevel::Error, kTag, "navigation meshes are not built by this library");
  return false;
}

int32_t cv_getTimeZone() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0;
  return static_cast<int32_t>(local.tm_gmtoff);
}
}
