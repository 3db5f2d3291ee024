#pragma once
/// The wraps of the files, bundles and resources, registered by group Quillon in module Quillon.

#include "platform/lua/Binder.h"

namespace quillon {

/// Quillon.AssetBundleManager: the bundle and asset loading entry (an engine component).
struct Quillon_AssetBundleManagerWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.AssetBundleInfo: one loaded bundle's record and its use counts.
struct Quillon_AssetBundleInfoWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.AssetBundleLoader: one bundle's load, handed out by the manager (no constructor).
struct Quillon_AssetBundleLoaderWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.ResourceManager: batches of assets loaded from a Lua table of paths.
struct Quillon_ResourceManagerWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.ResourceLoader: one asset at a time, later answers superseding earlier ones.
struct Quillon_ResourceLoaderWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.AnimationCurveLoader: the binary curve file reader.
struct Quillon_AnimationCurveLoaderWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.FileTool: the file, path, digest and encoding helpers.
struct Quillon_FileToolWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.FileSystem: the layered file system over the cache and the package.
struct Quillon_FileSystemWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.PathEncryption: the hashed storage names of content paths.
struct Quillon_PathEncryptionWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.FilesToZip: making and unpacking zip archives.
struct Quillon_FilesToZipWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.IAsyncHandler: the common face of the background file jobs (no constructor).
struct Quillon_IAsyncHandlerWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.AndroidFileExtractor: copies one file out of the package in the background.
struct Quillon_AndroidFileExtractorWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.MergeDirectory: copies a folder tree into another in the background.
struct Quillon_MergeDirectoryWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.InstallApk: hands a downloaded package to the system installer.
struct Quillon_InstallApkWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.PasswordHash: salted password digests and their check.
struct Quillon_PasswordHashWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
