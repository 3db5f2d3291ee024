#pragma once
/// The wraps of the failure reports and feedback uploads that the scripts reach, registered by group
/// Quillon.

#include "platform/lua/Binder.h"

namespace quillon {

/// Quillon.BugReport, the facade every failure report goes through.
struct Quillon_BugReportWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.ExceptionCollector, the collector that merges and posts the reports.
struct Quillon_ExceptionCollectorWrap {
  static void Register(lua::Binder& binder);
};

/// Quillon.FtpHelper, feedback uploads and folders on an FTP server.
struct Quillon_FtpHelperWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
