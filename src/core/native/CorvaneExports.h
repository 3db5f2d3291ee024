#pragma once
/// The service library's export table as the host sees it: `libcorvane.so` loaded by name at first use,
/// with every export looked up once. Any thread; the table never changes once loaded.

#include "base/Error.h"
#include "platform/corvane/Exports.h"

namespace quillon {

/// The library could not be loaded, or lacks an export.
struct NativeLibraryError : Error {
  explicit NativeLibraryError(std::string message) : Error("NativeLibraryError", std::move(message)) {}
};

/// One pointer an export, named as the library exports it.
struct CorvaneExports {
  decltype(&::cv_setLogDelegate) cv_setLogDelegate;
  decltype(&::cv_setLogLevel) cv_setLogLevel;
  decltype(&::cv_setLogConsoleLevel) cv_setLogConsoleLevel;
  decltype(&::cv_setLogToFile) cv_setLogToFile;
  decltype(&::cv_setLogToConsole) cv_setLogToConsole;
  decltype(&::cv_setLogEncrypt) cv_setLogEncrypt;
  decltype(&::cv_setLogPassword) cv_setLogPassword;
  decltype(&::cv_setLogFilePath) cv_setLogFilePath;
  decltype(&::cv_setErrorReportDelegate) cv_setErrorReportDelegate;
  decltype(&::cv_setErrorReportLevel) cv_setErrorReportLevel;
  decltype(&::cv_initDefaultLogFile) cv_initDefaultLogFile;
  decltype(&::cv_getDefaultLogFile) cv_getDefaultLogFile;
  decltype(&::cv_closeDefaultLogFile) cv_closeDefaultLogFile;
  decltype(&::LogFile_open) LogFile_open;
  decltype(&::LogFile_close) LogFile_close;
  decltype(&::LogFile_flush) LogFile_flush;
  decltype(&::LogFile_write) LogFile_write;
  decltype(&::LogFile_writeLine) LogFile_writeLine;
  decltype(&::LogFile_tell) LogFile_tell;
  decltype(&::cv0001) open_corvane;
  decltype(&::cv_setLoadBufferDelegate) cv_setLoadBufferDelegate;
  decltype(&::cv0004) cvlua_getFileLoader;
  decltype(&::cv0005) LuaFileLoader_findFile;
  decltype(&::cv0007) FileData_length;
  decltype(&::cv0008) FileData_copy;
  decltype(&::cv0009) FileData_free;
  decltype(&::cv0010) CVM_new;
  decltype(&::cv0011) CVM_free;
  decltype(&::cv0012) CVM_file;
  decltype(&::cv0013) CVM_pushloader;
  decltype(&::cv_zlibCompress) cv_zlibCompress;
  decltype(&::cv_zlibUncompress) cv_zlibUncompress;
  decltype(&::cv_zlibFree) cv_zlibFree;
  decltype(&::cv_generateNavMesh) cv_generateNavMesh;
  decltype(&::cv_getTimeZone) cv_getTimeZone;

  /// The table, loading the library on the first call. Throws NativeLibraryError when the library or an
  /// export is missing; a later call tries again.
  static const CorvaneExports& Get();
};

}  // namespace quillon
