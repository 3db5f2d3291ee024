#pragma once
/// The way into the application package's own files. On a phone the package is not a folder: its files
/// are read, or copied out to real files, through the platform side of the application, which installs
/// itself here. Until it does, the package is the folder of the engine's streaming assets, read directly.
/// Package paths are relative to the package root and case-sensitive. Every call may come from any thread.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "base/Text.h"

namespace quillon {

/// One copy of a package file to a real file, driven by the caller: `run` blocks until the copy is done
/// and may be repeated; `stop` and `progress` may be called from another thread while it runs.
class PackageExtractor {
 public:
  virtual ~PackageExtractor() = default;
  /// Copies the file; true on success. A stopped or failed copy leaves no destination file behind.
  virtual bool run() = 0;
  /// Asks a running copy to end early.
  virtual void stop() = 0;
  /// How far the running or last copy is, 0 to 1.
  virtual float progress() const = 0;
};

class PackageAccess {
 public:
  virtual ~PackageAccess() = default;

  /// A package file's bytes; null when there is none.
  virtual std::optional<std::string> ReadAllBinary(const std::string& packagePath) = 0;
  virtual NullableString ReadAllText(const std::string& packagePath) = 0;
  /// Copies a package file to a real file; true on success.
  virtual bool ExtractFile(const std::string& packagePath, const std::string& destination) = 0;
  /// An extractor for one file; null when the platform side has none to give.
  virtual std::unique_ptr<PackageExtractor> CreateFileExtractor(const std::string& packagePath,
                                                                const std::string& destination) = 0;
  /// Asks the platform to install an application package file.
  virtual void InstallApk(const std::string& path) = 0;

  /// The package in use.
  static std::shared_ptr<PackageAccess> Current();
  /// Installs the platform side; null puts back the folder of the streaming assets.
  static void Install(std::shared_ptr<PackageAccess> access);
  /// The path with the streaming-assets location and the "/" after it cut off the front, when present.
  static std::string ToAndroidPath(const std::string& path);
};

/// A package that is a plain folder: the desktop's, the tests' and the default one.
class PackageFolder final : public PackageAccess {
 public:
  /// Reads below `root`; an empty root means the engine's streaming-assets location at each call.
  explicit PackageFolder(std::string root = {}) : root_(std::move(root)) {}

  std::optional<std::string> ReadAllBinary(const std::string& packagePath) override;
  NullableString ReadAllText(const std::string& packagePath) override;
  bool ExtractFile(const std::string& packagePath, const std::string& destination) override;
  std::unique_ptr<PackageExtractor> CreateFileExtractor(const std::string& packagePath,
                                                        const std::string& destination) override;
  /// A folder package installs nothing; the request is logged.
  void InstallApk(const std::string& path) override;

 private:
  /// The real path of a package path; none when it would leave the package.
  std::optional<std::string> Resolve(const std::string& packagePath) const;

  std::string root_;
};

}  // namespace quillon
