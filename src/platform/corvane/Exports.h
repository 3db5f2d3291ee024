#pragma once
/// The service library's C export table: every function that libcorvane.so exports, by its export name.
/// The host loads the library by name and looks these up; nothing else of the library is visible.
/// Handles are opaque pointers owned by the library; null means none.

#include <cstdint>

struct lua_State;

extern "C" {

/// An open (or closed, but still valid) log file.
struct CvLogFile;
/// An opened keyed archive, shared with any Lua value that was pushed for it.
struct CvArchive;
/// A copy of one file's bytes, freed by `FileData_free`.
struct CvFileData;
/// The script loader of one Lua state.
struct CvScriptLoader;

/// Receives the library's log messages: level 0-7, tag and message as UTF-8; any thread.
using CvLogDelegate = void (*)(int32_t level, const char* tag, const char* message);
/// Receives error reports at or above the report level: name, message, stack; any thread.
using CvErrorReportDelegate = void (*)(const char* name, const char* message, const char* stack);
/// Compiles `size` bytes as a Lua chunk called `name` on the state, leaving the function; returns the status.
using CvLoadBufferDelegate = int32_t (*)(lua_State* state, const char* buffer, int32_t size,
                                         const char* name);
/// Fills `buffer` with `length` bytes of the archive key; called only while an archive is being opened.
using CvKeyDelegate = void (*)(uint8_t* buffer, int32_t length);

// Logging settings and outputs.
void cv_setLogDelegate(CvLogDelegate delegate);
void cv_setLogLevel(int32_t level);
void cv_setLogConsoleLevel(int32_t level);
void cv_setLogToFile(bool enable);
void cv_setLogToConsole(bool enable);
void cv_setLogEncrypt(bool enable);
void cv_setLogPassword(const uint8_t* bytes, int32_t length);
void cv_setLogFilePath(const char* filePath);
void cv_setErrorReportDelegate(CvErrorReportDelegate delegate);
void cv_setErrorReportLevel(int32_t level);

// The default log file; its handle stays valid for the life of the process.
bool cv_initDefaultLogFile(bool encrypt, bool compress, const uint8_t* password, int32_t passwordLength,
                           const char* logPath);
CvLogFile* cv_getDefaultLogFile();
int32_t cv_closeDefaultLogFile();

// One log file. Calls on a closed file do nothing; `LogFile_tell` then answers the last position.
bool LogFile_open(CvLogFile* file, const char* filePath);
void LogFile_close(CvLogFile* file);
void LogFile_flush(CvLogFile* file);
void LogFile_write(CvLogFile* file, const uint8_t* bytes, int32_t length);
void LogFile_writeLine(CvLogFile* file, const uint8_t* bytes, int32_t length);
int64_t LogFile_tell(CvLogFile* file);

// Scripts: the Lua functions of the library, the chunk compiler and the per-state script loader.
int cv0001(lua_State* state);  // registers the table `cvlua`; a Lua C function returning 0 results
void cv_setLoadBufferDelegate(CvLoadBufferDelegate delegate);
CvScriptLoader* cv0004(lua_State* state);                      // the state's script loader
CvFileData* cv0005(CvScriptLoader* loader, const char* path);  // one script file's bytes

// File data.
int32_t cv0007(CvFileData* data);                // length in bytes
void cv0008(CvFileData* data, uint8_t* output);  // copies all bytes into `output`
void cv0009(CvFileData* data);                   // frees it

// Keyed archives.
CvArchive* cv0010(lua_State* state, const char* path, const char* archiveText, CvKeyDelegate key,
                  int32_t flag);                           // opens; with a state, pushes its loader too
void cv0011(CvArchive* archive);                           // closes this handle
CvFileData* cv0012(CvArchive* archive, const char* path);  // one entry
int32_t cv0013(CvArchive* archive, lua_State* state);      // pushes the archive's loader

// zlib and device facts. Buffers come from `cv_zlibFree`'s allocator.
uint8_t* cv_zlibCompress(const uint8_t* input, uint32_t inSize, uint32_t* outSize, int32_t compressLevel);
uint8_t* cv_zlibUncompress(const uint8_t* input, uint32_t inSize, uint32_t* outSize);
void cv_zlibFree(uint8_t* data);
bool cv_generateNavMesh(const char* outputPath, const char* inputPath, const char* dumpPolyPath);
int32_t cv_getTimeZone();
}
