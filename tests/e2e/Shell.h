#pragma once
/// What the end-to-end tests share: running the packer, the player and shell tools with both output
/// streams captured, and writing the files of a game's source folder.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace quillon::testing {

/// A finished command: its exit code (-1 when it did not exit normally) and everything it printed.
struct Outcome {
  int exitCode = -1;
  std::string output;
  /// True when the command was ended because the text it was run until appeared.
  bool stoppedAtText = false;
  /// True when the command was ended because it ran past its time limit.
  bool timedOut = false;

  bool Says(std::string_view text) const { return output.find(text) != std::string::npos; }
  int Count(std::string_view text) const {
    int count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++count;
    return count;
  }
};

inline Outcome Shell(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  Outcome outcome;
  std::array<char, 4096> buffer{};
  while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
    outcome.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

/// Runs `command` until its output has held `text` `times` times (an empty text never matches) and then kills
/// it with all it started, as a user ends an app that shows a box; a command that never prints the text runs
/// to its own end, or is killed past `limitSeconds` so that a hang fails the test instead of hanging the
/// suite. The command runs in a process group of its own, so wrap nothing in `timeout`, which leaves it.
inline Outcome ShellUntil(const std::string& command, std::string_view text, int times = 1,
                          int limitSeconds = 120) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(child, child);  // also here, so that the kill below cannot come before the child's own call
  close(fds[1]);

  Outcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  std::array<char, 4096> buffer{};
  bool killed = false;
  int seen = 0;
  size_t scanFrom = 0;
  size_t lastSeenAt = std::string::npos;
  const auto end = [&](bool& flag) {
    flag = true;
    kill(-child, SIGKILL);
    killed = true;
  };
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (!killed && left.count() <= 0) end(outcome.timedOut);
    pollfd ready{fds[0], POLLIN, 0};
    // Once killed, the group's ends of the pipe close within moments; a second only guards against a
    // grandchild that left the group.
    const int waitMs = killed ? 1000 : static_cast<int>(std::max<long long>(left.count(), 1));
    if (poll(&ready, 1, waitMs) <= 0) {
      if (killed) break;
      continue;
    }
    const ssize_t read = ::read(fds[0], buffer.data(), buffer.size());
    if (read <= 0) break;
    outcome.output.append(buffer.data(), static_cast<size_t>(read));
    if (killed || text.empty()) continue;
    for (size_t at; seen < times && (at = outcome.output.find(text, scanFrom)) != std::string::npos;) {
      ++seen;
      lastSeenAt = at;
      scanFrom = at + text.size();
    }
    scanFrom = std::max(scanFrom, outcome.output.size() - std::min(outcome.output.size(), text.size() - 1));
    // The whole line that holds the text is kept, so that a test can read what follows it on the line.
    if (seen == times && outcome.output.find('\n', lastSeenAt) != std::string::npos)
      end(outcome.stoppedAtText);
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

inline void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace quillon::testing
