#pragma once
/// What the scripts see of the downloads and the content update.

#include "platform/lua/Binder.h"

namespace quillon {

/// Quillon.AsyncImageDownload: pictures by URL through a per-role cache, and pictures from files.
struct Quillon_AsyncImageDownloadWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.DownloadTask: one download, filled by a script or handed to its callback.
struct Quillon_DownloadTaskWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.DownloadHandlerFile: a file sink with resume for the scripts' own requests.
struct Quillon_DownloadHandlerFileWrap {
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
