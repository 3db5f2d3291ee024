#pragma once
/// A small blocking FTP client on plain TCP sockets: one control connection for commands and replies and
/// a fresh passive data connection for each listing or transfer. Every call runs to its end on the calling
/// thread; one caller uses a client at a time. Failures are IOErrors whose message is, mostly, the text of
/// the server's last reply after its code.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "diagnostics/ftp/TextEncoding.h"
#include "net/sockets/Socket.h"

namespace quillon {

class FTPClient {
 public:
  enum class TransferType { Binary = 0, ASCII = 1 };

  /// The size of the one buffer that every receive and send goes through, in bytes.
  static constexpr int32_t BLOCK_SIZE = 512;

  /// Not connected; port 21, GB2312 text.
  FTPClient() = default;
  /// Stores the server's facts and connects at once.
  FTPClient(std::string remoteHost, std::string remotePath, std::string remoteUser, std::string remotePass,
            int32_t remotePort);
  ~FTPClient();
  FTPClient(FTPClient&&) = default;
  FTPClient& operator=(FTPClient&&) = default;

  /// The server's IPv4 address as text; there is no name lookup.
  const std::string& RemoteHost() const { return strRemoteHost; }
  void SetRemoteHost(std::string host) { strRemoteHost = std::move(host); }
  int32_t RemotePort() const { return strRemotePort; }
  void SetRemotePort(int32_t port) { strRemotePort = port; }
  /// The server folder entered after login; every successful ChDir sets it.
  const std::string& RemotePath() const { return strRemotePath; }
  void SetRemotePath(std::string path) { strRemotePath = std::move(path); }
  void SetRemoteUser(std::string user) { strRemoteUser = std::move(user); }
  void SetRemotePass(std::string pass) { strRemotePass = std::move(pass); }
  /// Logged in on an open control connection. A lost connection shows only when a call fails.
  bool Connected() const { return bConnected; }

  const TextEncoding& GetEncoding() const { return encoding; }
  void SetEncoding(TextEncoding coding) { encoding = std::move(coding); }
  /// The last transfer type the server accepted.
  TransferType GetTransferType() const { return trType; }

  /// Opens the control connection, logs in, and enters RemotePath when it is set.
  void Connect();
  /// Says goodbye and closes the control connection; harmless when not connected.
  void DisConnect();

  /// Changes the server folder; "." and an empty name change nothing and send nothing.
  void ChDir(const std::string& strDirName);
  void SetTransferType(TransferType ttType);
  /// The long listing of `strMask`, split at line feeds: lines keep their carriage returns, and the last
  /// is empty when the listing ends with a line end.
  std::vector<std::string> Dir(const std::string& strMask);
  /// The size of a remote file, asked by its file-name part alone.
  int64_t GetFileSize(const std::string& strFileName);
  void Delete(const std::string& strFileName);
  void Rename(const std::string& strOldFileName, const std::string& strNewFileName);
  void MkDir(const std::string& strDirName);
  void RmDir(const std::string& strDirName);

  /// Downloads a remote file into `strFolder`, under `strLocalFileName` or, when that is empty, the remote
  /// name. A local file is replaced only once the server has agreed to send.
  void GetFile(const std::string& strRemoteFileName, const std::string& strFolder,
               std::string strLocalFileName);
  /// Resumes a download: the remote file from byte `size` on is appended to the local one.
  void GetBrokenFile(const std::string& strRemoteFileName, const std::string& strFolder,
                     std::string strLocalFileName, int64_t size);
  /// Downloads the file that one long-listing line describes, when it is a readable plain file ("-r...");
  /// any other line does nothing. `strRemoteFileName` is not used.
  void Get(const std::string& strRemoteFileName, const std::string& strFolder,
           const std::string& strLocalFileName);
  /// Downloads every file of the listing of `strFileNameMask` whose name holds a ".".
  void Get(const std::string& strFileNameMask, const std::string& strFolder);
  /// Uploads a local file under its file-name part, in the current transfer type.
  void Put(const std::string& strFileName);
  /// Uploads every file of a local folder (not its sub-folders) whose name matches a pattern of "*" and
  /// "?", in name order; the first failure ends the run.
  void Put(const std::string& strFolder, const std::string& strFileNameMask);

  /// The last reply line read, code and carriage return included, and its code.
  const std::string& LastReply() const { return strReply; }
  int32_t LastReplyCode() const { return iReplyCode; }

 private:
  void ReadReply();
  std::string ReadLine();
  void SendCommand(const std::string& strCommand);
  Ref<Socket> CreateDataSocket();
  void CloseSocketConnect();

  /// Reads the greeting and logs in on a fresh control connection.
  void LogIn();
  void EnsureConnected();
  /// Reads the reply that ends a transfer which failed on this side, so that it is not taken for the
  /// answer to the next command.
  void ReadClosingReply();
  /// Raises the IOError that carries the last reply's text.
  [[noreturn]] void FailWithReply() const;
  void ExpectReply(std::initializer_list<int32_t> codes) const;
  /// Sends the current transfer type once on a connection that has had none.
  void EnsureTransferType();
  /// Receives one chunk into `buffer` and returns its bytes; empty when the peer has closed.
  std::string_view ReceiveChunk(Socket& socket);
  std::filesystem::path LocalPath(const std::string& folder, const std::string& name) const;
  void Download(const std::string& remoteName, const std::filesystem::path& localPath, int64_t resumeAt);

  std::string strRemoteHost;
  int32_t strRemotePort = 21;
  std::string strRemotePath;
  std::string strRemoteUser;
  std::string strRemotePass;
  bool bConnected = false;
  std::string strMsg;  ///< control bytes received and not yet read as lines
  std::string strReply;
  int32_t iReplyCode = 0;
  Ref<Socket> socketControl;
  TransferType trType = TransferType::Binary;
  bool typeSent_ = false;  ///< whether this connection has had a TYPE command accepted
  std::array<uint8_t, BLOCK_SIZE> buffer{};
  TextEncoding encoding = TextEncoding::GB2312();
};

}  // namespace quillon
