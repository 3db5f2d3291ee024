#include "diagnostics/ftp/FTPClient.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

#include "base/Error.h"
#include "base/Text.h"
#include "net/sockets/IPAddress.h"
#include "net/sockets/SocketError.h"
#include "platform/engine/log/Debug.h"

namespace quillon {
namespace {

/// A reply line longer than this is taken as a broken peer rather than buffered for ever.
constexpr size_t kMaxReplyLineBytes = 64 * 1024;

/// Control text must not carry its own line ends: a name or password holding one would end the command
/// early and smuggle in another.
void CheckCommandText(std::string_view text) {
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    throw IOError("A line break or NUL is not allowed in an FTP command");
}

std::string_view FileNamePart(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

/// The six numbers between the parentheses of a PASV reply.
IPEndPoint ParsePassiveAddress(const std::string& reply) {
  const auto malformed = [&] { return IOError("Malformed PASV strReply: " + reply); };
  const size_t open = reply.find('(');
  const size_t close = reply.find(')');
  if (open == std::string::npos || close == std::string::npos || close < open) throw malformed();
  const std::string_view inside = std::string_view(reply).substr(open + 1, close - open - 1);
  std::array<int32_t, 6> values{};
  size_t count = 0;
  const auto store = [&](std::string_view number) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || value > 255 ||
        count == values.size())
      throw malformed();
    values[count++] = value;
  };
  size_t start = 0;
  for (size_t i = 0; i < inside.size(); ++i) {
    const char c = inside[i];
    if (c != ',' && (c < '0' || c > '9')) throw malformed();
    if (c == ',' || i + 1 == inside.size()) {
      store(inside.substr(start, (c == ',' ? i : i + 1) - start));
      start = i + 1;
    }
  }
  const IPAddress address = IPAddress::V4(static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]),
                                          static_cast<uint8_t>(values[2]), static_cast<uint8_t>(values[3]));
  return IPEndPoint(address, values[4] * 256 + values[5]);
}

void SendAll(Socket& socket, std::span<const uint8_t> bytes) {
  try {
    while (!bytes.empty()) {
      const int32_t sent = socket.Send(bytes);
      if (sent <= 0) throw IOError("The connection stopped taking data");
      bytes = bytes.subspan(static_cast<size_t>(sent));
    }
  } catch (const SocketError& error) {
    throw IOError(error.Message());
  }
}

}  // namespace

FTPClient::FTPClient(std::string remoteHost, std::string remotePath, std::string remoteUser,
                     std::string remotePass, int32_t remotePort)
    : strRemoteHost(std::move(remoteHost)),
      strRemotePort(remotePort),
      strRemotePath(std::move(remotePath)),
      strRemoteUser(std::move(remoteUser)),
      strRemotePass(std::move(remotePass)) {
  Connect();
}

FTPClient::~FTPClient() {
  if (socketControl) socketControl->Close();
}

void FTPClient::Connect() {
  CheckCommandText(strRemoteUser);
  CheckCommandText(strRemotePass);
  CheckCommandText(strRemotePath);
  CloseSocketConnect();
  try {
    const std::optional<IPAddress> address = IPAddress::TryParse(strRemoteHost);
    if (!address || address->Family() != AddressFamily::InterNetwork)
      throw FormatError("Not an IPv4 address: " + strRemoteHost);
    socketControl = Socket::Create(AddressFamily::InterNetwork, SocketKind::Stream);
    socketControl->Connect(IPEndPoint(*address, strRemotePort));
  } catch (const Error& error) {
    engine::Debug::Log(error.Message());
    CloseSocketConnect();
    throw IOError("Couldn't connect to remote server");
  }
  try {
    LogIn();
  } catch (const Error&) {
    CloseSocketConnect();
    throw;
  }
  bConnected = true;
  if (!strRemotePath.empty()) ChDir(strRemotePath);
}

void FTPClient::LogIn() {
  ReadReply();
  if (iReplyCode != 220) {
    // The greeting's refusal says why; the reply to the goodbye would not.
    const std::string refusal = strReply;
    DisConnect();
    strReply = refusal;
    FailWithReply();
  }
  SendCommand("USER " + strRemoteUser);
  if (iReplyCode == 331) {
    SendCommand("PASS " + strRemotePass);
    ExpectReply({230, 202});
  } else {
    ExpectReply({230});
  }
}

void FTPClient::DisConnect() {
  if (socketControl && !socketControl->IsClosed()) {
    try {
      SendCommand("QUIT");
    } catch (const Error&) {
      // The connection is going away either way.
    }
  }
  CloseSocketConnect();
}

void FTPClient::CloseSocketConnect() {
  if (socketControl) socketControl->Close();
  socketControl = nullptr;
  bConnected = false;
  typeSent_ = false;
  strMsg.clear();
}

void FTPClient::EnsureConnected() {
  if (!bConnected) Connect();
}

void FTPClient::ChDir(const std::string& strDirName) {
  if (strDirName.empty() || strDirName == ".") return;
  CheckCommandText(strDirName);
  EnsureConnected();
  SendCommand("CWD " + strDirName);
  ExpectReply({250});
  strRemotePath = strDirName;
}

void FTPClient::SetTransferType(TransferType ttType) {
  SendCommand(ttType == TransferType::Binary ? "TYPE I" : "TYPE A");
  ExpectReply({200});
  trType = ttType;
  typeSent_ = true;
}

void FTPClient::EnsureTransferType() {
  if (!typeSent_) SetTransferType(trType);
}

std::vector<std::string> FTPClient::Dir(const std::string& strMask) {
  CheckCommandText(strMask);
  EnsureConnected();
  const Ref<Socket> data = CreateDataSocket();
  SendCommand("LIST " + strMask);
  ExpectReply({125, 150, 226});
  std::string listing;
  for (std::string_view chunk = ReceiveChunk(*data); !chunk.empty(); chunk = ReceiveChunk(*data))
    listing.append(chunk);
  data->Close();
  if (iReplyCode != 226) {
    ReadReply();
    ExpectReply({226});
  }
  // The whole listing is decoded at once: a two-byte character may straddle two receives.
  std::string text;
  try {
    text = encoding.Decode(listing);
  } catch (const FormatError&) {
    throw IOError("The listing is not valid " + encoding.Name() + " text");
  }
  std::vector<std::string> lines;
  for (std::string_view line : Split(text, '\n')) lines.emplace_back(line);
  return lines;
}

int64_t FTPClient::GetFileSize(const std::string& strFileName) {
  CheckCommandText(strFileName);
  EnsureConnected();
  // A size depends on the transfer type, and servers refuse to count in their text-mode default.
  EnsureTransferType();
  SendCommand("SIZE " + std::string(FileNamePart(strFileName)));
  ExpectReply({213});
  const std::string_view text = Trim(std::string_view(strReply).substr(4));
  int64_t size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (error != std::errc() || end != text.data() + text.size()) FailWithReply();
  return size;
}

void FTPClient::Delete(const std::string& strFileName) {
  CheckCommandText(strFileName);
  EnsureConnected();
  SendCommand("DELE " + strFileName);
  ExpectReply({250});
}

void FTPClient::Rename(const std::string& strOldFileName, const std::string& strNewFileName) {
  CheckCommandText(strOldFileName);
  CheckCommandText(strNewFileName);
  EnsureConnected();
  SendCommand("RNFR " + strOldFileName);
  ExpectReply({350});
  SendCommand("RNTO " + strNewFileName);
  ExpectReply({250});
}

void FTPClient::MkDir(const std::string& strDirName) {
  CheckCommandText(strDirName);
  EnsureConnected();
  SendCommand("MKD " + strDirName);
  ExpectReply({257});
}

void FTPClient::RmDir(const std::string& strDirName) {
  CheckCommandText(strDirName);
  EnsureConnected();
  SendCommand("RMD " + strDirName);
  ExpectReply({250});
}

std::filesystem::path FTPClient::LocalPath(const std::string& folder, const std::string& name) const {
  return std::filesystem::path(folder) / name;
}

void FTPClient::GetFile(const std::string& strRemoteFileName, const std::string& strFolder,
                        std::string strLocalFileName) {
  CheckCommandText(strRemoteFileName);
  EnsureConnected();
  SetTransferType(TransferType::Binary);
  if (strLocalFileName.empty()) strLocalFileName = strRemoteFileName;
  Download(strRemoteFileName, LocalPath(strFolder, strLocalFileName), -1);
}

void FTPClient::GetBrokenFile(const std::string& strRemoteFileName, const std::string& strFolder,
                              std::string strLocalFileName, int64_t size) {
  CheckCommandText(strRemoteFileName);
  EnsureConnected();
  SetTransferType(TransferType::Binary);
  if (strLocalFileName.empty()) strLocalFileName = strRemoteFileName;
  Download(strRemoteFileName, LocalPath(strFolder, strLocalFileName), size);
}

void FTPClient::Download(const std::string& remoteName, const std::filesystem::path& localPath,
                         int64_t resumeAt) {
  Ref<Socket> data = CreateDataSocket();
  if (resumeAt >= 0) {
    // A server that refuses to resume would send the whole file, which must not be appended.
    SendCommand("REST " + std::to_string(resumeAt));
    ExpectReply({350});
  }
  SendCommand("RETR " + remoteName);
  ExpectReply({125, 150, 226, 250});
  // Opened only now, so that a refused download leaves an existing local file as it was.
  std::ofstream file(localPath, std::ios::binary | (resumeAt >= 0 ? std::ios::app : std::ios::trunc));
  if (!file) {
    data->Close(true);
    ReadClosingReply();
    throw IOError("Couldn't open local file " + localPath.string());
  }
  for (std::string_view chunk = ReceiveChunk(*data); !chunk.empty(); chunk = ReceiveChunk(*data)) {
    if (!file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()))) break;
  }
  file.close();
  if (!file) {
    data->Close(true);
    ReadClosingReply();
    throw IOError("Couldn't write local file " + localPath.string());
  }
  data->Close();
  if (iReplyCode != 226 && iReplyCode != 250) {
    ReadReply();
    ExpectReply({226, 250});
  }
}

void FTPClient::Get(const std::string& /*strRemoteFileName*/, const std::string& strFolder,
                    const std::string& strLocalFileName) {
  if (!strLocalFileName.starts_with("-r")) return;
  const std::vector<std::string_view> pieces = Split(strLocalFileName, ' ');
  const std::string name(pieces.back());
  // The name comes from the server: it must stay a plain name inside the folder.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
    throw IOError("Unsafe file name in the listing: " + name);
  GetFile(name, strFolder, name);
}

void FTPClient::Get(const std::string& strFileNameMask, const std::string& strFolder) {
  for (std::string line : Dir(strFileNameMask)) {
    if (line.empty() || line.find('.') == std::string::npos) continue;
    std::erase(line, '\r');
    Get(std::string(), strFolder, line);
  }
}

void FTPClient::Put(const std::string& strFileName) {
  const std::string remoteName(FileNamePart(strFileName));
  CheckCommandText(remoteName);
  // Opened and its first bytes read before anything is sent, so that a missing or unreadable local file
  // (a folder, say) never empties the remote one.
  std::ifstream file(strFileName, std::ios::binary);
  if (file) file.peek();
  if (!file && !file.eof()) throw IOError("Couldn't open local file " + strFileName);
  EnsureConnected();
  EnsureTransferType();
  Ref<Socket> data = CreateDataSocket();
  SendCommand("STOR " + remoteName);
  ExpectReply({125, 150});
  try {
    while (file) {
      file.read(reinterpret_cast<char*>(buffer.data()), BLOCK_SIZE);
      const std::streamsize read = file.gcount();
      if (read <= 0) break;
      SendAll(*data, std::span<const uint8_t>(buffer.data(), static_cast<size_t>(read)));
    }
    if (file.bad()) throw IOError("Couldn't read local file " + strFileName);
  } catch (const IOError&) {
    data->Close(true);
    ReadClosingReply();
    throw;
  }
  data->Close();
  ReadReply();
  ExpectReply({226, 250});
}

void FTPClient::Put(const std::string& strFolder, const std::string& strFileNameMask) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(strFolder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && MatchesWildcard(name, strFileNameMask)) names.push_back(name);
  }
  if (error) throw IOError("Couldn't list local folder " + strFolder);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) Put(LocalPath(strFolder, name).string());
}

Ref<Socket> FTPClient::CreateDataSocket() {
  SendCommand("PASV");
  ExpectReply({227});
  const IPEndPoint endPoint = ParsePassiveAddress(strReply);
  try {
    Ref<Socket> data = Socket::Create(AddressFamily::InterNetwork, SocketKind::Stream);
    data->Connect(endPoint);
    return data;
  } catch (const Error&) {
    throw IOError("Can't connect to remote server");
  }
}

void FTPClient::SendCommand(const std::string& strCommand) {
  CheckCommandText(strCommand);
  if (!socketControl) throw IOError("Not connected to the server");
  std::string bytes;
  try {
    bytes = encoding.Encode(strCommand);
  } catch (const FormatError&) {
    throw IOError("The command cannot be written in " + encoding.Name());
  }
  bytes += "\r\n";
  SendAll(*socketControl, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  ReadReply();
}

void FTPClient::ReadReply() {
  // Three digits and a separator, not counting the line's carriage return.
  const auto codeOf = [](const std::string& line) -> std::optional<int32_t> {
    if (line.size() - (line.ends_with('\r') ? 1 : 0) < 4 ||
        !std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
  };
  strReply = ReadLine();
  const std::optional<int32_t> code = codeOf(strReply);
  if (!code) throw IOError("Malformed reply from the server: " + strReply);
  // A multi-line reply ends at a line with its own code followed by a space; lines between may be any text.
  if (strReply[3] != ' ') {
    const std::string last = strReply.substr(0, 3) + ' ';
    do strReply = ReadLine();
    while (!strReply.starts_with(last));
  }
  iReplyCode = *code;
}

std::string FTPClient::ReadLine() {
  for (;;) {
    const size_t end = strMsg.find('\n');
    if (end != std::string::npos) {
      const std::string line = strMsg.substr(0, end);
      strMsg.erase(0, end + 1);
      try {
        return encoding.Decode(line);
      } catch (const FormatError&) {
        throw IOError("The server's reply is not valid " + encoding.Name() + " text");
      }
    }
    if (strMsg.size() > kMaxReplyLineBytes) throw IOError("The server's reply line is too long");
    const std::string_view chunk = ReceiveChunk(*socketControl);
    if (chunk.empty()) throw IOError("The server closed the control connection");
    strMsg.append(chunk);
  }
}

std::string_view FTPClient::ReceiveChunk(Socket& socket) {
  try {
    const int32_t count = socket.Receive(buffer);
    return {reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(std::max(count, 0))};
  } catch (const SocketError& error) {
    throw IOError(error.Message());
  }
}

void FTPClient::ReadClosingReply() {
  if (iReplyCode == 226 || iReplyCode == 250) return;
  try {
    ReadReply();
  } catch (const IOError&) {
    // The transfer's own failure is what the caller hears.
  }
}

void FTPClient::FailWithReply() const {
  std::string_view text = strReply.size() > 4 ? std::string_view(strReply).substr(4) : std::string_view();
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  throw IOError(std::string(text));
}

void FTPClient::ExpectReply(std::initializer_list<int32_t> codes) const {
  if (std::find(codes.begin(), codes.end(), iReplyCode) == codes.end()) FailWithReply();
}

}  // namespace quillon
