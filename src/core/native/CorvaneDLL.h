#pragma once
/// The host's binding to the native service library: it starts and stops the library, routes its log
/// output and error reports, hands out the log stream, the log key and archive entries, and wraps its
/// zlib. Native buffers are copied into owned arrays and freed at once. Every null answer of the library
/// becomes an empty optional; only a missing library or export throws (NativeLibraryError).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "core/native/CVDatFile.h"
#include "core/native/LogStream.h"

struct CvFileData;
struct lua_State;

namespace quillon {

namespace lua {
class State;
}

/// The library's log levels.
enum class NativeLogLevel : int32_t { VERBOSE, DEBUG, INFO, NOTICE, WARN, ERROR, EXCEPTION, FATAL };

namespace CorvaneDLL {

/// Load name of the library.
inline constexpr const char* LUADLL = "corvane";
/// The archive text every keyed archive of the game is sealed with.
inline constexpr const char* kArchiveText = "CVM";
/// Level names, indexed by level.
inline constexpr std::array<const char*, 8> LogLevelString = {"VERBOSE", "DEBUG", "INFO",      "NOTICE",
                                                              "WARN",    "ERROR", "EXCEPTION", "FATAL"};

/// Starts the library once: opens the default log file at the path with compression and scrambling under
/// the log key, sets the console level to ERROR and routes the scripts' log output (to the engine inside
/// the editor). Main thread. Throws when the library cannot be loaded; the flag is set first, so a second
/// call does not retry.
void InitLibrary(const std::string& logFilePath);
/// Stops the library's outputs and closes the default log file; nothing unless started. Main thread.
void FiniLibrary();
bool IsInitialized();

/// True: the library's messages go to the engine log. False: they go to its own file and console, and its
/// error reports from level EXCEPTION to the exception reporter.
void EnableScriptLogToEngine(bool enable);

/// A new stream on the default log file.
Ref<LogStream> CreateLogStream();

/// The bytes of a file-data handle, which is freed; none for null.
std::optional<std::vector<uint8_t>> GetDataBytes(CvFileData* data);
/// A script file's bytes through the state's script loader; none without a loader or file.
std::optional<std::vector<uint8_t>> LoadLuaFile(lua_State* L, const std::string& path);
/// Makes the state load its script files through the library and refuse calls from other threads with
/// "You are not in main thread!".
void InstallScriptHooks(lua::State& state);
/// Entry `b` of the archive at path `a`, opened and closed for this call; none when either is missing.
std::optional<std::vector<uint8_t>> LoadCVMFile(const std::string& a, const std::string& b);
/// The same entry as UTF-8 text.
std::optional<std::string> LoadCVMFileAsText(const std::string& a, const std::string& b);
/// The archive at the path, kept open; null when it cannot be opened.
Ref<CVDatFile> LoadDatFile(const std::string& a);
/// The scripts' "cvmmp(path, _, flag)": opens the archive and returns the value the library pushed for
/// it, or nothing.
int lua_cvmmp(lua_State* L);

/// One zlib stream of the bytes at the level (the network uses 6); none when the library fails.
std::optional<std::vector<uint8_t>> zlibCompress(std::span<const uint8_t> bytes, int32_t compressLevel);
/// The bytes of one zlib stream; none for bad data.
std::optional<std::vector<uint8_t>> zlibUncompress(std::span<const uint8_t> bytes);

/// A fresh copy of the log key (20 bytes, a setting of `corvane::ServiceKeys`). Never log it.
std::vector<uint8_t> fzlnelbpatni();
/// Undoes `LogStream::FormatBytes` in place over the same range and key.
void TranslateBytes(std::span<uint8_t> bytes, size_t start, size_t count, std::span<const uint8_t> key);

/// Patching by a difference file is not available: logs so and returns 0, a failed patch.
int32_t cv_patchFile(std::string_view tempFilePath, std::string_view oldFilePath,
                     std::string_view patchFilePath);

/// Hands the library the log callback (made once).
void registerLogDelegate();
/// Hands the library the error-report callback (made once), then sets the console level to ERROR and
/// the error-report level to EXCEPTION.
void registerErrorReportDelegate();
/// Hands the library the chunk compiler (made once).
void rigisterLoadBuffDelegate();

/// The library's log callback: levels 0-2 become engine info, 3-4 warnings, 5-7 errors, the message
/// alone; any other level is ignored. Any thread; never throws.
void OnLogCallback(int32_t priority, const char* tag, const char* message) noexcept;
/// The library's error reports, handed to BugReport. Any thread; never throws.
void OnErrorReport(const char* name, const char* message, const char* stack) noexcept;
/// Compiles a text chunk for the library (a binary one is refused), leaving the function on the state;
/// Lua's status.
int32_t LuaLoadBuffer(lua_State* luaState, const char* buff, int32_t size, const char* name) noexcept;

}  // namespace CorvaneDLL
}  // namespace quillon
