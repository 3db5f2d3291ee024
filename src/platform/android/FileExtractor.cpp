/*
 * Runs the copy of one package file through PackageAssets and steers it with a control block
 * shared between threads. The copying thread holds the run lock throughout, while a stop and a
 * progress read go through atomics and need no lock.
 */
#include "platform/android/FileExtractor.h"

namespace quillon::android {

const TypeInfo& FileExtractor::StaticType() {
  static const TypeInfo type = ClassBuilder<FileExtractor, JavaObject>("Android.FileExtractor").Build();
  return type;
}

Ref<JavaClass> FileExtractor::DescribeClass() {
  static const Ref<JavaClass> javaClass = JavaClassBuilder<FileExtractor>("com.vendrel.game.FileExtractor")
                                              .Method("run", &FileExtractor::Run)
                                              .Method("stop", &FileExtractor::Stop)
                                              .Field("progress", &FileExtractor::Progress)
                                              .Build();
  return javaClass;
}

FileExtractor::FileExtractor(std::shared_ptr<const PackageAssets> package, std::string path,
                             std::string destination)
    : Extends(DescribeClass()),
      package_(std::move(package)),
      path_(std::move(path)),
      destination_(std::move(destination)) {}

bool FileExtractor::Run() {
  // A second run waits here until the first has ended.
  std::lock_guard lock(running_);
  const bool copied = package_->CopyOut(path_, destination_, &control_, pieceBytes_);
  // Cleared after the copy and not before it, as clearing first would lose a stop that came ahead
  // of the run.
  control_.stopRequested.store(false, std::memory_order_release);  // a stop ends one run only
  return copied;
}

void FileExtractor::Stop() { control_.stopRequested.store(true, std::memory_order_release); }

void FileExtractor::SetPieces(size_t pieceBytes, std::function<void(float progress)> afterPiece) {
  // Waits for a running copy, so calling this from `afterPiece` would deadlock.
  std::lock_guard lock(running_);
  pieceBytes_ = pieceBytes;
  control_.afterPiece = std::move(afterPiece);
}

}  // namespace quillon::android
