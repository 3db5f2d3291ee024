#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/android/JavaObject.h"
#include "platform/android/PackageAssets.h"

namespace quillon::android {

/// The Java side's extractor of one package file: "run" copies it to the destination and blocks until
/// done, "stop" asks a copy to end early, the float field "progress" tells how far it is. "run" may be
/// called again after it returned. A stop asks the copy that is running, or when none is, the next one
/// to start, to end: the caller that stops has often only queued the run on a worker. Thread-safe.
class FileExtractor : public Extends<FileExtractor, JavaObject> {
 public:
  static const TypeInfo& StaticType();
  static Ref<JavaClass> DescribeClass();

  FileExtractor(std::shared_ptr<const PackageAssets> package, std::string path, std::string destination);

  bool Run();
  void Stop();
  float Progress() const { return control_.progress.load(); }

  /// Copies in pieces of this size and calls `afterPiece` on the running thread after each, with the
  /// progress; lets tests stop a copy at a known point. Set before running.
  void SetPieces(size_t pieceBytes, std::function<void(float progress)> afterPiece);

 private:
  std::shared_ptr<const PackageAssets> package_;
  std::string path_;
  std::string destination_;
  PackageAssets::CopyControl control_;
  size_t pieceBytes_ = 64 * 1024;
  std::mutex running_;
};

}  // namespace quillon::android
