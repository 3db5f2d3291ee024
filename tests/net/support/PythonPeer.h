/*
 * Starts a child process with its standard input and output on pipes. The constructor blocks until
 * the child writes a line with its port or closes its output, and the destructor ends the child by
 * closing its input and waiting. PythonPeer only builds the command line for this.
 */
#pragma once
/// Runs a peer program for the life of a test: the peer prints its port, and ends when its standard
/// input closes. PythonPeer runs one of the Python peers of tests/peers.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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
    // execvp finds the end of the arguments by this null.
    argv.push_back(nullptr);
    int input[2], output[2];
    if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(input[0], 0);
      dup2(output[1], 1);
      // A child that kept its own copy of the write end would never see its input close.
      close(input[1]);
      close(output[0]);
      execvp(argv[0], argv.data());
      // Skips the exit handlers and stream flushing inherited from the test process.
      _exit(127);
    }
    close(input[0]);
    // With this end left open here, the read below would not end when the child dies silently.
    close(output[1]);
    stdin_ = input[1];
    std::string line;
    char c;
    while (read(output[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    close(output[0]);
    // An empty or non-numeric line gives 0, which is reported as a failed start.
    port_ = std::atoi(line.c_str());
    if (port_ <= 0) throw std::runtime_error("peer did not start: " + command[command.size() > 1 ? 1 : 0]);
  }
  ~PeerProcess() {
    // Has to precede the wait, since the child runs until its input closes.
    close(stdin_);
    waitpid(pid_, nullptr, 0);
  }
  // A copy would close the descriptor and wait for the child twice.
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  int Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

class PythonPeer : public PeerProcess {
 public:
  explicit PythonPeer(const std::string& scriptName, std::vector<std::string> arguments = {})
      : PeerProcess(Command(scriptName, std::move(arguments))) {}

 private:
  static std::vector<std::string> Command(const std::string& scriptName, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"python3", PeersFolder() + scriptName});
    return arguments;
  }
};

}  // namespace quillon::testing
