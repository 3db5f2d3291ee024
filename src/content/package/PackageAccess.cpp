#include "content/package/PackageAccess.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "base/Files.h"
#include "content/ContentLog.h"
#include "platform/engine/device/Device.h"

namespace quillon {

namespace fs = std::filesystem;

namespace {

std::mutex& AccessMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<PackageAccess>& Installed() {
  static std::shared_ptr<PackageAccess> access = std::make_shared<PackageFolder>();
  return access;
}

/// Copies in chunks into a temporary sibling, renamed over the destination only when whole.
class FolderExtractor final : public PackageExtractor {
 public:
  FolderExtractor(std::optional<std::string> source, std::string destination)
      : source_(std::move(source)), destination_(std::move(destination)) {}

  bool run() override {
    stopped_ = false;
    progress_ = 0;
    if (!source_) return false;
    std::ifstream in(*source_, std::ios::binary);
    std::error_code error;
    const uintmax_t total = fs::file_size(*source_, error);
    if (!in || error) return false;
    const std::string temporary = destination_ + ".extract";
    bool ok = true;
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      char buffer[64 * 1024];
      uintmax_t done = 0;
      while (ok && in && !stopped_) {
        in.read(buffer, sizeof buffer);
        out.write(buffer, in.gcount());
        done += static_cast<uintmax_t>(in.gcount());
        progress_ =
            total == 0 ? 1.0f : static_cast<float>(static_cast<double>(done) / static_cast<double>(total));
        ok = static_cast<bool>(out);
      }
      out.close();
      ok = ok && !stopped_ && !in.bad() && static_cast<bool>(out);
    }
    if (ok) fs::rename(temporary, destination_, error);
    if (!ok || error) {
      fs::remove(temporary, error);
      return false;
    }
    progress_ = 1;
    return true;
  }

  void stop() override { stopped_ = true; }
  float progress() const override { return progress_; }

 private:
  std::optional<std::string> source_;
  std::string destination_;
  std::atomic<bool> stopped_{false};
  std::atomic<float> progress_{0};
};

}  // namespace

std::shared_ptr<PackageAccess> PackageAccess::Current() {
  std::lock_guard lock(AccessMutex());
  return Installed();
}

void PackageAccess::Install(std::shared_ptr<PackageAccess> access) {
  std::lock_guard lock(AccessMutex());
  Installed() = access ? std::move(access) : std::make_shared<PackageFolder>();
}

std::string PackageAccess::ToAndroidPath(const std::string& path) {
  const std::string prefix = engine::Device::Facts().streamingAssetsPath + "/";
  return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

std::optional<std::string> PackageFolder::Resolve(const std::string& packagePath) const {
  const std::string root = root_.empty() ? engine::Device::Facts().streamingAssetsPath : root_;
  if (root.empty()) return std::nullopt;
  std::optional<fs::path> joined = JoinChecked(root, packagePath);
  if (!joined) return std::nullopt;
  return joined->string();
}

std::optional<std::string> PackageFolder::ReadAllBinary(const std::string& packagePath) {
  const std::optional<std::string> path = Resolve(packagePath);
  std::error_code error;
  if (!path || !fs::is_regular_file(*path, error)) return std::nullopt;
  return ReadFile(*path);
}

NullableString PackageFolder::ReadAllText(const std::string& packagePath) {
  return ReadAllBinary(packagePath);
}

bool PackageFolder::ExtractFile(const std::string& packagePath, const std::string& destination) {
  return FolderExtractor(Resolve(packagePath), destination).run();
}

std::unique_ptr<PackageExtractor> PackageFolder::CreateFileExtractor(const std::string& packagePath,
                                                                     const std::string& destination) {
  return std::make_unique<FolderExtractor>(Resolve(packagePath), destination);
}

void PackageFolder::InstallApk(const std::string& path) {
  ContentLog::Warning("A package folder cannot install an application package: " + path);
}

}  // namespace quillon
