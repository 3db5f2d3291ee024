#pragma once
/// Sends feedback files to an FTP server and prepares folders for them, in the background. Every call
/// starts its own request and returns at once; command results come back to the main thread through the
/// game loop's hand-back queue, while an upload reports only through log lines.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillon {

class FtpHelper {
 public:
  /// Called on the main thread with whether the server accepted the command; it is also released there.
  using ResultCallback = std::function<void(bool)>;

  /// The server's address, "ftp://host/"; every remote name is appended to it as it stands, a path
  /// relative to the login folder. Main thread.
  static std::string path;
  /// The login; an empty user logs in anonymously.
  static std::string username;
  static std::string password;

  /// Sets the server and the login; an empty argument keeps the current value.
  static void SetFtpHelper(const std::string& ftpIp, const std::string& userName,
                           const std::string& passWord);
  /// Uploads a local file into the remote folder `objPath` (none: the login folder itself; empty: a
  /// folder named by the empty text, which is that folder as well). Logs how it went.
  static void AsyncFileUpLoad(const std::string& filePath, const std::optional<std::string>& objPath);
  static void AsyncDeleteFileName(const std::string& fileName, ResultCallback onComplete);
  /// Creates every level of a folder path in turn, each after the previous one answered; a level that
  /// fails (mostly because it exists) does not stop the rest. `onComplete` gets the last level's result.
  static void AsyncMakePath(const std::string& dirPath, ResultCallback onComplete);

 private:
  static void AsyncMakeDir(const std::string& dirName, ResultCallback onComplete);
  static void AsyncMakeDirs(std::vector<std::string> dirs, size_t index, const std::string& dir,
                            ResultCallback onComplete);
};

}  // namespace quillon
