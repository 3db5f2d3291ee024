#pragma once
/// The Go KCP peer of tests/peers/kcp_peer, built once per process from the system's Go packages, offline.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/PythonPeer.h"

namespace quillon::testing {

/// The path of the built peer, or empty when Go or its KCP package is missing.
inline const std::string& GoKcpPeerProgram() {
  static const std::string program = [] {
    const std::string output = (std::filesystem::temp_directory_path() / "quillon_kcp_peer").string();
    const std::string build = "cd '" + PeersFolder() +
                              "kcp_peer' && GO111MODULE=off GOPATH=/usr/share/gocode " + "go build -o '" +
                              output + "' . 2>/dev/null";
    return std::system(build.c_str()) == 0 ? output : std::string();
  }();
  return program;
}

}  // namespace quillon::testing
