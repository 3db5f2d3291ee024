#pragma once
/// The agent's remote file manager: the other end of a debug connection lists, changes and moves the
/// client's files through it, and whole files and trees travel in either direction. Relative paths are
/// taken against the manager's own current directory. Main thread only.

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon::NetworkDebug {

class ClientAgent;

class FileManager final : public Extends<FileManager, Object> {
 public:
  static const TypeInfo& StaticType();

  /// One open file of a transfer.
  struct FileInfo {
    std::string path;  ///< full path; empty in the placeholder
    bool write = false;
    int32_t handle = 0;
    std::unique_ptr<std::fstream> file;  ///< none in the placeholder
  };

  /// Handles 1 to 9 hold the placeholder, so the first handle handed out is 10. The current directory
  /// starts at the writable folder; creation logs it.
  FileManager();
  ~FileManager() override;

  /// A rooted path unchanged, any other joined to the current directory and made absolute. A path that
  /// holds NUL throws ArgumentError: the file system would act on a shorter name.
  std::string GetFullPath(const std::string& path) const;
  /// Opens a file for writing (created anew, parents made) or reading, under `handle` when it is 1 or
  /// more, else under the lowest free handle. Returns the handle, or 0 after logging the failure.
  int32_t OpenFile(const std::string& path, bool write, int32_t handle);
  /// The record under `handle`, the placeholder included; null for a free or impossible handle.
  FileInfo* GetFile(int32_t handle);
  /// Frees the handle and closes its file.
  void CloseFile(int32_t handle);
  /// Closes every open file and frees every handle, the placeholder's included.
  void Destroy();

  /// Sends this end's file or directory to `remoteFilePath` at the other end.
  void Upload(ClientAgent& client, const std::string& localFilePath, const std::string& remoteFilePath);
  /// Announces a file to the other end, which opens its side and answers with a handle.
  void SendFile(ClientAgent& client, const std::string& localFilePath, const std::string& remoteFilePath);
  /// Queues the chunks of the file open under `handle`.
  void SendFile(ClientAgent& client, int32_t handle);
  /// Queues the announcement of every file below a local directory, one a step.
  void SendDirectory(ClientAgent& client, const std::string& localFilePath,
                     const std::string& remoteFilePath);

  const std::string& currentDirectoy() const { return currentDirectoy_; }
  void setCurrentDirectoy(std::string path) { currentDirectoy_ = std::move(path); }

  /// Bytes of one chunk; every chunk carries the whole buffer.
  static constexpr size_t kChunkSize = 10240;

 private:
  // Sparse: a peer may name any handle without the table growing to it.
  std::map<int32_t, std::shared_ptr<FileInfo>> files_;
  std::shared_ptr<FileInfo> placeholder_;
  std::string currentDirectoy_;
};

}  // namespace quillon::NetworkDebug
