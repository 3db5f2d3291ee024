#pragma once
/// Runs a peer program for the life of a test: the peer prints its port first, may print more lines for
/// the test to read, and ends when its standard input closes. PythonPeer runs one of the Python peers of
/// tests/peers.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quillon::testing {

/// The source tree's tests/peers folder.
inline std::string PeersFolder() {
  const char* source = std::getenv("QUILLON_SOURCE_DIR");
  return std::string(source ? source : ".") + "/tests/peers/";
}

class PeerProcess {
 public:
  explicit PeerProcess(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    int input[2], output[2];
    if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(input[0], 0);
      dup2(output[1], 1);
      close(input[1]);
      close(output[0]);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    close(input[0]);
    close(output[1]);
    stdin_ = input[1];
    stdout_ = output[0];
    const std::optional<std::string> port = ReadLine();
    port_ = port ? std::atoi(port->c_str()) : 0;
    if (port_ <= 0) throw std::runtime_error("peer did not start: " + command[command.size() > 1 ? 1 : 0]);
  }
  ~PeerProcess() {
    close(stdin_);
    close(stdout_);
    waitpid(pid_, nullptr, 0);
  }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  int Port() const { return port_; }

  /// "http://127.0.0.1:port" followed by `path`.
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  /// Whether output waits to be read, after waiting at most `timeoutMs`.
  bool Readable(int timeoutMs = 0) const {
    pollfd ready{stdout_, POLLIN, 0};
    return poll(&ready, 1, timeoutMs) == 1;
  }

  /// The next line the peer printed, waiting at most 10 seconds for it.
  std::optional<std::string> ReadLine() {
    std::string line;
    char c;
    for (;;) {
      pollfd ready{stdout_, POLLIN, 0};
      if (poll(&ready, 1, 10000) != 1 || read(stdout_, &c, 1) != 1) return std::nullopt;
      if (c == '\n') return line;
      line.push_back(c);
    }
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  int port_ = 0;
};

class PythonPeer : public PeerProcess {
 public:
  explicit PythonPeer(const std::string& scriptName, std::vector<std::string> arguments = {})
      : PeerProcess(Command(scriptName, std::move(arguments))) {}

 private:
  // The system's interpreter, whose modules the Debian packages install; another python3 first on the
  // path may lack them.
  static std::vector<std::string> Command(const std::string& scriptName, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {SystemPython(), PeersFolder() + scriptName});
    return arguments;
  }
  static std::string SystemPython() {
    return ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
  }
};

}  // namespace quillon::testing
