#include "diagnostics/ftp/FtpHelper.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>

#include "base/Error.h"
#include "base/Text.h"
#include "core/loop/GameLoop.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/threading/ThreadPool.h"

namespace quillon {

// The default server is a deployment setting: builds that send feedback set their own through
// SetFtpHelper before the first upload.
std::string FtpHelper::path = "ftp://127.0.0.1/";
std::string FtpHelper::username;
std::string FtpHelper::password;

namespace {

/// One request, made on the main thread from the settings of the moment and run on a pool thread.
struct FtpRequest {
  std::string root;        ///< "ftp://host/", the login folder
  std::string remoteName;  ///< the path below the login folder, as the caller gave it
  std::string username;
  std::string password;
};

bool HoldsLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

/// Splits a full remote address into the server and the name below it. Line breaks and NUL would end
/// a command early and smuggle in another, so they are refused, in the address and the login alike,
/// before anything is sent.
FtpRequest MakeRequest(const std::string& address) {
  constexpr std::string_view scheme = "ftp://";
  if (ToLowerAscii(std::string_view(address).substr(0, scheme.size())) != scheme)
    throw FormatError("Not an FTP address: " + address);
  if (HoldsLineBreakOrNul(address)) throw FormatError("A line break or NUL is not allowed in an FTP address");
  if (HoldsLineBreakOrNul(FtpHelper::username) || HoldsLineBreakOrNul(FtpHelper::password))
    throw FormatError("A line break or NUL is not allowed in an FTP login");
  const size_t slash = address.find('/', scheme.size());
  const std::string host = address.substr(scheme.size(), slash - scheme.size());
  if (host.empty() || host.find_first_of("@?#\\ ") != std::string::npos)
    throw FormatError("The FTP address has no valid host: " + address);
  return FtpRequest{"ftp://" + host + "/", slash == std::string::npos ? "" : address.substr(slash + 1),
                    FtpHelper::username, FtpHelper::password};
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

CurlHandle StartCurl(const FtpRequest& request) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  CurlHandle curl(initialised ? curl_easy_init() : nullptr, &curl_easy_cleanup);
  if (!curl) throw IOError("The FTP client could not start");
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_FORBID_REUSE, 1L);
  if (!request.username.empty()) {
    curl_easy_setopt(curl.get(), CURLOPT_USERNAME, request.username.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, request.password.c_str());
  }
  return curl;
}

/// The URL of a remote path, each piece escaped so that the server sees the name exactly as given.
std::string UrlOf(CURL* curl, const FtpRequest& request, std::string_view remotePath) {
  std::string url = request.root;
  size_t start = 0;
  for (;;) {
    const size_t slash = remotePath.find('/', start);
    const std::string_view piece = remotePath.substr(start, slash - start);
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(curl, piece.data(), static_cast<int>(piece.size())), &curl_free);
    if (!escaped) throw IOError("The FTP address could not be escaped");
    url += escaped.get();
    if (slash == std::string_view::npos) return url;
    url += '/';
    start = slash + 1;
  }
}

void Perform(CURL* curl, const char* errorBuffer) {
  const CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK) throw IOError(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
}

/// Sends one command in the login folder; the server's refusal is an IOError with curl's reason.
void RunCommand(const FtpRequest& request, const std::string& command) {
  CurlHandle curl = StartCurl(request);
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_slist* commands = curl_slist_append(nullptr, command.c_str());
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> owner(commands, &curl_slist_free_all);
  curl_easy_setopt(curl.get(), CURLOPT_URL, request.root.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_QUOTE, commands);
  curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorBuffer);
  Perform(curl.get(), errorBuffer);
}

size_t ReadChunk(char* into, size_t size, size_t count, void* user) {
  // The file goes out in 512-byte chunks and is never held whole.
  const size_t wanted = std::min<size_t>(size * count, 512);
  const size_t read = std::fread(into, 1, wanted, static_cast<std::FILE*>(user));
  if (read == 0 && std::ferror(static_cast<std::FILE*>(user))) return CURL_READFUNC_ABORT;
  return read;
}

void Upload(const FtpRequest& request, const std::string& filePath) {
  const auto failed = [&](std::string_view reason) {
    engine::Debug::Log(
        Format("Upload the file to FTP failed ！ filePath:{0}  exception:{1}", filePath, reason));
  };
  // Opened read-only before the server is contacted, so that a missing file never empties a remote one.
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(filePath.c_str(), "rb"),
                                                                &std::fclose);
  if (!file) return failed("the local file could not be opened");
  try {
    CurlHandle curl = StartCurl(request);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const std::string url = UrlOf(curl.get(), request, request.remoteName);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, &ReadChunk);
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, file.get());
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    // Succeeds only once the server has confirmed the stored file.
    Perform(curl.get(), errorBuffer);
    engine::Debug::Log("Upload the file to FTP success ！  filePath : " + filePath);
  } catch (const Error& error) {
    failed(error.Message());
  }
}

/// Runs a command on a pool thread and hands its result to the main thread.
void RunInBackground(FtpRequest request, std::string command, FtpHelper::ResultCallback onComplete) {
  engine::ThreadPool::Shared().RunBlocking([request = std::move(request), command = std::move(command),
                                            onComplete = std::move(onComplete)]() mutable {
    bool accepted = false;
    try {
      RunCommand(request, command);
      accepted = true;
    } catch (const Error& error) {
      engine::Debug::Log(error.Message());
    }
    // Moved, not copied: a script's function must be let go of on the main thread.
    if (onComplete)
      GameLoop::SRunInMainThread([onComplete = std::move(onComplete), accepted] { onComplete(accepted); });
  });
}

void CompleteLater(const FtpHelper::ResultCallback& onComplete, bool result) {
  if (onComplete) GameLoop::SRunInMainThread([onComplete, result] { onComplete(result); });
}

std::string_view FileNamePart(std::string_view filePath) {
  const size_t slash = filePath.find_last_of("/\\");
  return slash == std::string_view::npos ? filePath : filePath.substr(slash + 1);
}

}  // namespace

void FtpHelper::SetFtpHelper(const std::string& ftpIp, const std::string& userName,
                             const std::string& passWord) {
  if (!ftpIp.empty()) path = Format("ftp://{0}/", ftpIp);
  if (!userName.empty()) username = userName;
  if (!passWord.empty()) password = passWord;
}

void FtpHelper::AsyncFileUpLoad(const std::string& filePath, const std::optional<std::string>& objPath) {
  try {
    const std::string folder = objPath && objPath->empty() ? path : path + objPath.value_or("") + "/";
    FtpRequest request = MakeRequest(folder + std::string(FileNamePart(filePath)));
    engine::ThreadPool::Shared().RunBlocking(
        [request = std::move(request), filePath] { Upload(request, filePath); });
  } catch (const Error& error) {
    engine::Debug::Log("Upload the file to FTP failed ！ Exception : " + error.Message());
  }
}

void FtpHelper::AsyncDeleteFileName(const std::string& fileName, ResultCallback onComplete) {
  try {
    FtpRequest request = MakeRequest(path + fileName);
    std::string command = "DELE " + request.remoteName;
    RunInBackground(std::move(request), std::move(command), std::move(onComplete));
  } catch (const Error& error) {
    engine::Debug::LogWarning("Delete file exception ：" + error.Message());
    CompleteLater(onComplete, false);
  }
}

void FtpHelper::AsyncMakeDir(const std::string& dirName, ResultCallback onComplete) {
  try {
    FtpRequest request = MakeRequest(path + dirName);
    // The login folder itself, when the name is empty.
    std::string command = "MKD " + (request.remoteName.empty() ? std::string(".") : request.remoteName);
    RunInBackground(std::move(request), std::move(command), std::move(onComplete));
  } catch (const Error& error) {
    // The step completes with false, so that a folder path goes on and its caller hears back.
    engine::Debug::LogWarning("Directory creation failed !  Exception ：" + error.Message());
    CompleteLater(onComplete, false);
  }
}

void FtpHelper::AsyncMakePath(const std::string& dirPath, ResultCallback onComplete) {
  std::vector<std::string> dirs;
  for (std::string_view piece : Split(dirPath, '/')) dirs.emplace_back(piece);
  const std::string first = dirs.front();
  AsyncMakeDirs(std::move(dirs), 0, first, std::move(onComplete));
}

void FtpHelper::AsyncMakeDirs(std::vector<std::string> dirs, size_t index, const std::string& dir,
                              ResultCallback onComplete) {
  AsyncMakeDir(dir, [dirs = std::move(dirs), index, dir, onComplete](bool result) {
    const size_t next = index + 1;
    if (next < dirs.size())
      AsyncMakeDirs(dirs, next, Format("{0}/{1}", dir, dirs[next]), onComplete);
    else if (onComplete)
      onComplete(result);
  });
}

}  // namespace quillon
