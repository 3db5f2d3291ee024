#pragma once
/// Runs tests/peers/ftp_peer.py, a real FTP server on loopback serving a folder, for the life of a test.
/// Debian's interpreter runs it, where the server library is installed.

#include <string>
#include <vector>

#include "support/PythonPeer.h"

namespace quillon::testing {

class FtpPeer : public PeerProcess {
 public:
  explicit FtpPeer(const std::string& root, std::vector<std::string> options = {})
      : PeerProcess(Command(root, std::move(options))) {}

 private:
  static std::vector<std::string> Command(const std::string& root, std::vector<std::string> options) {
    options.insert(options.begin(), {"/usr/bin/python3", PeersFolder() + "ftp_peer.py", root});
    return options;
  }
};

}  // namespace quillon::testing
