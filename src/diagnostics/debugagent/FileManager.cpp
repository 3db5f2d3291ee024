#include "diagnostics/debugagent/FileManager.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/Error.h"
#include "base/Text.h"
#include "content/files/FileTool.h"
#include "diagnostics/debugagent/ClientAgent.h"
#include "diagnostics/debugagent/DebugProtocol.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/Application.h"
#include "platform/engine/log/Debug.h"

namespace quillon::NetworkDebug {
namespace fs = std::filesystem;
namespace {

constexpr int32_t kReservedHandles = 10;

std::string StartDirectory() {
  if (engine::Application::IsEditor()) return (fs::current_path() / "qlconfig").string();
  return engine::Device::Facts().persistentDataPath;
}

void SendEnd(ClientAgent& client, int32_t handle) {
  debug::FileSendEnd end;
  end.set_handle(handle);
  client.SendProtocol(6, end);
}

/// A request's path field; a request without it is malformed.
const std::string& Required(bool present, const std::string& value, std::string_view field) {
  if (!present) throw ArgumentError("The debug request has no " + std::string(field));
  return value;
}

}  // namespace

const TypeInfo& FileManager::StaticType() {
  static const TypeInfo type = ClassBuilder<FileManager, Object>("Quillon.NetworkDebug.FileManager").Build();
  return type;
}

FileManager::FileManager() : placeholder_(std::make_shared<FileInfo>()), currentDirectoy_(StartDirectory()) {
  for (int32_t handle = 1; handle < kReservedHandles; ++handle) files_.emplace(handle, placeholder_);
  engine::Debug::Log("Current Directory: " + currentDirectoy_);
}

FileManager::~FileManager() { Destroy(); }

std::string FileManager::GetFullPath(const std::string& path) const {
  if (path.find('\0') != std::string::npos) throw ArgumentError("A path may not hold NUL");
  const fs::path given(path);
  if (given.is_absolute()) return path;
  // Absolute even when the writable folder was given relative, as the other end is answered with it.
  fs::path full = fs::absolute(fs::path(currentDirectoy_) / given).lexically_normal();
  // "dir/" and "dir/." name the directory itself.
  std::string text = full.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

int32_t FileManager::OpenFile(const std::string& path, bool write, int32_t handle) {
  if (handle != 0 && GetFile(handle)) {
    engine::Debug::LogError("File handle has been in use: " + std::to_string(handle));
    return 0;
  }
  auto record = std::make_shared<FileInfo>();
  try {
    record->path = GetFullPath(path);
    if (write) FileTool::EnsureParentPathExist(record->path);
    const auto mode = std::ios::binary | (write ? std::ios::out | std::ios::trunc : std::ios::in);
    record->file = std::make_unique<std::fstream>(record->path, mode);
    if (!*record->file || fs::is_directory(record->path))
      throw IOError(Format("Could not open {0} for {1}", record->path, write ? "writing" : "reading"));
  } catch (const std::exception& error) {
    engine::Debug::LogError(error.what());
    return 0;
  }
  if (handle < 1) {
    handle = 1;
    for (const auto& [used, info] : files_) {
      if (used != handle) break;
      ++handle;
    }
  }
  record->write = write;
  record->handle = handle;
  files_.emplace(handle, std::move(record));
  return handle;
}

FileManager::FileInfo* FileManager::GetFile(int32_t handle) {
  const auto found = files_.find(handle);
  return found == files_.end() ? nullptr : found->second.get();
}

void FileManager::CloseFile(int32_t handle) {
  const auto found = files_.find(handle);
  if (found == files_.end()) return;
  const std::shared_ptr<FileInfo> record = std::move(found->second);
  files_.erase(found);
  if (record->file) record->file->close();
}

void FileManager::Destroy() {
  for (auto& [handle, record] : files_)
    if (record->file) {
      record->file->close();
      record->file.reset();
    }
  files_.clear();
}

void FileManager::Upload(ClientAgent& client, const std::string& localFilePath,
                         const std::string& remoteFilePath) {
  const std::string full = GetFullPath(localFilePath);
  engine::Debug::Log(Format("upload {0} to {1}", full, remoteFilePath));
  if (fs::is_regular_file(full))
    SendFile(client, full, remoteFilePath);
  else if (fs::is_directory(full))
    SendDirectory(client, full, remoteFilePath);
  else
    engine::Debug::LogError("File was not found: " + full);
}

void FileManager::SendFile(ClientAgent& client, const std::string& localFilePath,
                           const std::string& remoteFilePath) {
  debug::FileSendBegin begin;
  begin.set_localfilepath(localFilePath);
  begin.set_remotefilepath(remoteFilePath);
  client.SendProtocol(3, begin);
}

void FileManager::SendFile(ClientAgent& client, int32_t handle) {
  // Weak, so that queued work never keeps a dropped agent alive.
  WeakRef<ClientAgent> agent(RefTo(&client));
  client.taskManager()->AddTask([this, agent, handle, record = std::shared_ptr<FileInfo>(),
                                 buffer = std::vector<uint8_t>()]() mutable {
    const Ref<ClientAgent> owner = agent.Lock();
    if (!owner) return false;
    if (!record) {
      const auto found = files_.find(handle);
      if (found == files_.end() || !found->second->file) {
        SendEnd(*owner, handle);
        return false;
      }
      record = found->second;
      buffer.assign(kChunkSize, 0);
    }
    record->file->read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    const auto count = static_cast<int32_t>(record->file->gcount());
    if (record->file->bad()) throw IOError("Reading failed: " + record->path);
    if (count > 0) {
      debug::FileSendData data;
      data.set_handle(handle);
      data.set_data(buffer.data(), buffer.size());
      data.set_size(count);
      owner->SendProtocol(5, data);
      owner->network()->Flush();
      return true;
    }
    CloseFile(handle);
    engine::Debug::Log("finish send file: " + record->path);
    SendEnd(*owner, handle);
    return false;
  });
}

void FileManager::SendDirectory(ClientAgent& client, const std::string& localFilePath,
                                const std::string& remoteFilePath) {
  WeakRef<ClientAgent> agent(RefTo(&client));
  client.taskManager()->AddTask([this, agent, local = localFilePath, remoteFilePath, listed = false,
                                 found = std::vector<std::string>(), next = size_t{0},
                                 split = size_t{0}]() mutable {
    const Ref<ClientAgent> owner = agent.Lock();
    if (!owner) return false;
    if (!listed) {
      local = GetFullPath(local);
      split = local.size() + (local.ends_with('/') || local.ends_with('\\') ? 0 : 1);
      for (const auto& entry : fs::recursive_directory_iterator(local))
        if (entry.is_regular_file()) found.push_back(entry.path().string());
      listed = true;
    }
    if (next == found.size()) {
      engine::Debug::Log("send directoy finished: " + local);
      return false;
    }
    const std::string& file = found[next++];
    SendFile(*owner, file, (fs::path(remoteFilePath) / file.substr(split)).string());
    return true;
  });
}

void FileSendBeginHandler(const IProtocol& protocol, ClientAgent& client) {
  const auto& begin = FieldsAs<debug::FileSendBegin>(protocol);
  const std::string& path = Required(begin.has_remotefilepath(), begin.remotefilepath(), "remoteFilePath");
  debug::FileSendResponse response;
  response.set_handle(client.fileManager()->OpenFile(path, true, 0));
  *response.mutable_info() = begin;
  client.SendProtocol(4, response, protocol.counter);
}

void FileSendResponseHandler(const IProtocol& protocol, ClientAgent& client) {
  const auto& response = FieldsAs<debug::FileSendResponse>(protocol);
  // A negative handle is no handle at all.
  const int32_t handle = std::max(response.handle(), 0);
  if (handle == 0) {
    engine::Debug::LogError("Failed to open remote file: " + response.info().remotefilepath());
    return;
  }
  FileManager& files = *client.fileManager();
  if (files.OpenFile(response.info().localfilepath(), false, handle) == 0) {
    engine::Debug::LogError("Failed to open local file: " + response.info().localfilepath());
    SendEnd(client, handle);
    return;
  }
  files.SendFile(client, handle);
}

void FileSendDataHandler(const IProtocol& protocol, ClientAgent& client) {
  const auto& chunk = FieldsAs<debug::FileSendData>(protocol);
  FileManager::FileInfo* record = client.fileManager()->GetFile(chunk.handle());
  if (!record || !record->file) {
    engine::Debug::Log("Filed find file for write, handle: " + std::to_string(chunk.handle()));
    return;
  }
  if (!chunk.has_data() || chunk.size() <= 0) return;
  // A file this end is sending: a write would fail its stream, and the send would end early as if complete.
  if (!record->write) throw IOError("The file is open for reading: " + record->path);
  if (static_cast<size_t>(chunk.size()) > chunk.data().size())
    throw ArgumentError(Format("A chunk of {0} bytes claims {1}", chunk.data().size(), chunk.size()));
  if (chunk.fileoffset() != 0) record->file->seekp(chunk.fileoffset());
  record->file->write(chunk.data().data(), chunk.size());
  if (!*record->file) throw IOError("Writing failed: " + record->path);
}

void FileSendEndHandler(const IProtocol& protocol, ClientAgent& client) {
  client.fileManager()->CloseFile(FieldsAs<debug::FileSendEnd>(protocol).handle());
}

void RemoveHandler(const IProtocol& protocol, ClientAgent& client) {
  const auto& request = FieldsAs<debug::Remove>(protocol);
  const std::string full =
      client.fileManager()->GetFullPath(Required(request.has_path(), request.path(), "path"));
  if (fs::is_regular_file(full))
    fs::remove(full);
  else if (fs::is_directory(full))
    fs::remove_all(full);
  else
    engine::Debug::LogError("Path doesn't exist: " + full);
}

void CopyHandler(const IProtocol& protocol, ClientAgent& client) {
  const auto& request = FieldsAs<debug::Copy>(protocol);
  FileManager& files = *client.fileManager();
  const std::string source = files.GetFullPath(Required(request.has_srcpath(), request.srcpath(), "srcPath"));
  const std::string target = files.GetFullPath(Required(request.has_dstpath(), request.dstpath(), "dstPath"));
  if (fs::is_regular_file(source))
    FileTool::CopyFileSafe(source, target);
  else if (fs::is_directory(source))
    FileTool::MergeDirectory(source, target, false);
  else
    engine::Debug::LogError("Path doesn't exist: " + source);
}

void MoveHandler(const IProtocol& protocol, ClientAgent& client) {
  const auto& request = FieldsAs<debug::Move>(protocol);
  FileManager& files = *client.fileManager();
  const std::string source = files.GetFullPath(Required(request.has_srcpath(), request.srcpath(), "srcPath"));
  const std::string target = files.GetFullPath(Required(request.has_dstpath(), request.dstpath(), "dstPath"));
  if (!fs::is_regular_file(source) && !fs::is_directory(source)) {
    engine::Debug::LogError("Path doesn't exist: " + source);
    return;
  }
  // A rename would silently replace what is there.
  if (fs::exists(fs::symlink_status(target))) throw IOError("The destination already exists: " + target);
  fs::rename(source, target);
}

void DirectoryCreateHandler(const IProtocol& protocol, ClientAgent& client) {
  const auto& request = FieldsAs<debug::DirectoryCreate>(protocol);
  fs::create_directories(
      client.fileManager()->GetFullPath(Required(request.has_path(), request.path(), "path")));
}

void DirectoryListHandler(const IProtocol& protocol, ClientAgent& client) {
  const auto& request = FieldsAs<debug::DirectoryList>(protocol);
  const std::string full =
      client.fileManager()->GetFullPath(Required(request.has_path(), request.path(), "path"));
  std::vector<std::string> folders, plainFiles;
  for (const auto& entry : fs::directory_iterator(full))
    (entry.is_directory() ? folders : plainFiles).push_back(entry.path().filename().string());
  debug::DirectoryListResponse response;
  response.set_path(request.path());
  for (const std::string& name : folders) {
    debug::DirectoryItemInfo* item = response.add_files();
    item->set_path(name);
    item->set_isfolder(true);
  }
  for (const std::string& name : plainFiles) response.add_files()->set_path(name);
  client.SendProtocol(12, response);
}

void DirectoryListResponseHandler(const IProtocol& protocol, ClientAgent&) {
  const auto& response = FieldsAs<debug::DirectoryListResponse>(protocol);
  if (response.files_size() == 0) {
    engine::Debug::Log("Directory is empty: " + response.path());
    return;
  }
  engine::Debug::Log("ls: " + response.path());
  for (const auto& item : response.files())
    engine::Debug::Log(Format("{0}: {1}", item.isfolder() ? "d" : "f", item.path()));
}

void GetCurrentDirectoryHandler(const IProtocol&, ClientAgent& client) {
  debug::GetCurrentDirectoryResponse response;
  response.set_path(client.fileManager()->currentDirectoy());
  client.SendProtocol(14, response);
}

void GetCurrentDirectoryResponseHandler(const IProtocol& protocol, ClientAgent&) {
  engine::Debug::Log("cwd: " + FieldsAs<debug::GetCurrentDirectoryResponse>(protocol).path());
}

void SetCurrentDirectoryHandler(const IProtocol& protocol, ClientAgent& client) {
  const auto& request = FieldsAs<debug::SetCurrentDirectory>(protocol);
  FileManager& files = *client.fileManager();
  files.setCurrentDirectoy(files.GetFullPath(Required(request.has_path(), request.path(), "path")));
  engine::Debug::Log("Change current path to: " + files.currentDirectoy());
}

void DownloadHandler(const IProtocol& protocol, ClientAgent& client) {
  const auto& request = FieldsAs<debug::Download>(protocol);
  client.fileManager()->Upload(
      client, Required(request.has_remotefilepath(), request.remotefilepath(), "remoteFilePath"),
      Required(request.has_localfilepath(), request.localfilepath(), "localFilePath"));
}

}  // namespace quillon::NetworkDebug
