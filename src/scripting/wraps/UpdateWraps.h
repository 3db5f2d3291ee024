#pragma once
/// What the scripts see of the downloads and the content update.

#include "platform/lua/Binder.h"

namespace quillon {

/// Quillon.DownloadTask: one download, filled by a script or handed to its callback.
struct Quillon_DownloadTaskWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.HttpDownloader: the download queue component.
struct Quillon_HttpDownloaderWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.HotUpdater: the content updater.
struct Quillon_HotUpdaterWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
