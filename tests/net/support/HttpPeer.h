#pragma once
/// Runs tests/peers/http_peer.py for the life of a test: the peer prints its port, and ends when its
/// standard input closes.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace quillon::testing {

class HttpPeer {
 public:
  HttpPeer() {
    const char* source = std::getenv("QUILLON_SOURCE_DIR");
    const std::string script = std::string(source ? source : ".") + "/tests/peers/http_peer.py";
    int input[2], output[2];
    if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(input[0], 0);
      dup2(output[1], 1);
      close(input[1]);
      close(output[0]);
      execlp("python3", "python3", script.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(input[0]);
    close(output[1]);
    stdin_ = input[1];
    std::string line;
    char c;
    while (read(output[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    close(output[0]);
    port_ = std::atoi(line.c_str());
    if (port_ <= 0) throw std::runtime_error("the HTTP peer did not start");
  }
  ~HttpPeer() {
    close(stdin_);
    waitpid(pid_, nullptr, 0);
  }

  /// "http://127.0.0.1:port" followed by `path`.
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

}  // namespace quillon::testing
