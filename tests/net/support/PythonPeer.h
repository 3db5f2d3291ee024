#pragma once
/// Runs one of the Python peers of tests/peers for the life of a test: the peer prints its port, and
/// ends when its standard input closes.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace quillon::testing {

class PythonPeer {
 public:
  explicit PythonPeer(const std::string& scriptName) {
    const char* source = std::getenv("QUILLON_SOURCE_DIR");
    const std::string script = std::string(source ? source : ".") + "/tests/peers/" + scriptName;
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
    if (port_ <= 0) throw std::runtime_error(scriptName + " did not start");
  }
  ~PythonPeer() {
    close(stdin_);
    waitpid(pid_, nullptr, 0);
  }
  PythonPeer(const PythonPeer&) = delete;
  PythonPeer& operator=(const PythonPeer&) = delete;

  int Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

}  // namespace quillon::testing
