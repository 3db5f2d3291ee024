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

/// Quillon.MailFeedBack, feedback mail with a screenshot.
struct Quillon_MailFeedBackWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.NetworkDebug.ClientAgent, the remote debug agent on a network client.
struct Quillon_NetworkDebug_ClientAgentWrap {
  static void Register(lua::Binder& binder);
};

/// Quillon.CursorCtrl, the system cursor's visibility.
struct Quillon_CursorCtrlWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.FpsDisplay, the frame-rate overlay.
struct Quillon_FpsDisplayWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.DebugCommand, the gate of the developer console.
struct Quillon_DebugCommandWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.ProfilerTool and Quillon.ProfilerSampler, the sample markers.
struct Quillon_ProfilerToolWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ProfilerSamplerWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.LogHook, the engine log handed to a script function.
struct Quillon_LogHookWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.LogView, the in-game log viewer; registered by group QuillonArt.
struct Quillon_LogViewWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
