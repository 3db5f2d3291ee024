/*
 * Builds a throwaway certificate chain, writes a configuration and runs nginx as a child process,
 * so that tests can fetch over real sockets. The constructor does it in a fixed order: ports,
 * certificates, configuration, fork, then waiting until the HTTP port accepts a connection. The
 * accessors afterwards hand out addresses and files derived from the same ports and work folder.
 * The destructor ends the child and waits for it.
 */
#pragma once
/// An nginx serving a folder on loopback for the life of a test: plain HTTP and HTTPS on two free ports,
/// with a certificate signed by a test authority made by openssl, and "/moved/..." redirecting to the
/// HTTPS root. Stopped by its pid when the object goes.

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace quillon::testing {

/// A port that was free a moment ago.
inline int FreePort() {
  // The port in the address stays zero, which asks the kernel to pick a free one; getsockname then
  // tells which it was.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  const int port = ntohs(address.sin_port);
  close(fd);
  return port;
}

// Not copyable, because the destructor signals the process in `pid_` and two owners would both do
// so.
class NginxServer {
 public:
  /// Serves `root`; its own files (configuration, certificates, logs) live in `work`.
  NginxServer(const std::filesystem::path& root, const std::filesystem::path& work)
      : work_(work), httpPort_(FreePort()), httpsPort_(FreePort()) {
    // Creates `work` itself too, which the shell's `cd` below needs. The configuration points
    // nginx's temporary paths at `tmp`, so it needs no system folders.
    std::filesystem::create_directories(work / "tmp");
    const std::string w = work.string();
    const std::string make =
        "cd '" + w +
        "' && openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=test-authority "
        "-keyout ca.key -out ca.pem >/dev/null 2>&1 && openssl req -newkey rsa:2048 -nodes "
        "-subj /CN=127.0.0.1 -keyout server.key -out server.csr >/dev/null 2>&1 && printf "
        "'subjectAltName=IP:127.0.0.1' > san.ext && openssl x509 -req -in server.csr -CA ca.pem -CAkey "
        "ca.key "
        "-CAcreateserial -days 2 -extfile san.ext -out server.pem >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) throw std::runtime_error("openssl could not make the certificates");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // fork. "daemon off" keeps nginx in the forked child, which makes `pid_` the process to stop.
    // A request for /moved/a/b.txt is redirected to /a/b.txt on the HTTPS port.
    std::ofstream(work / "nginx.conf")
        << "daemon off;\nworker_processes 1;\npid " << w << "/nginx.pid;\nerror_log " << w << "/error.log;\n"
        << "events { worker_connections 256; }\nhttp {\n  access_log " << w << "/access.log;\n"
        << "  client_body_temp_path " << w << "/tmp;\n  proxy_temp_path " << w << "/tmp;\n"
        << "  fastcgi_temp_path " << w << "/tmp;\n  uwsgi_temp_path " << w << "/tmp;\n  scgi_temp_path " << w
        << "/tmp;\n  default_type application/octet-stream;\n"
        << "  server {\n    listen 127.0.0.1:" << httpPort_ << ";\n    listen 127.0.0.1:" << httpsPort_
        << " ssl;\n    ssl_certificate " << w << "/server.pem;\n    ssl_certificate_key " << w
        << "/server.key;\n    root " << root.string() << ";\n"
        << "    location /moved/ { rewrite ^/moved/(.*)$ https://127.0.0.1:" << httpsPort_
        << "/$1 redirect; }\n"
        << "  }\n}\n";
    pid_ = fork();
    if (pid_ == 0) {
      execlp("nginx", "nginx", "-c", (w + "/nginx.conf").c_str(), "-p", w.c_str(),
             static_cast<char*>(nullptr));
      // Reached only if exec fails; _exit skips the exit handlers and stream buffers copied from
      // the test process.
      _exit(127);
    }
    // Up to 200 tries with 10 ms between them allow about two seconds for startup.
    for (int i = 0; i < 200 && !Answers(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!Answers()) throw std::runtime_error("nginx did not start");
  }
  ~NginxServer() {
    // Waiting after the signal reaps the child and returns only once it has exited.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  int HttpPort() const { return httpPort_; }
  int HttpsPort() const { return httpsPort_; }
  std::string Http() const { return "http://127.0.0.1:" + std::to_string(httpPort_); }
  std::string Https() const { return "https://127.0.0.1:" + std::to_string(httpsPort_); }
  /// The test authority's certificate, for SSL_CERT_FILE.
  std::string Authority() const { return (work_ / "ca.pem").string(); }
  // Reads the log as it stands at the call; a file that cannot be opened gives an empty string.
  std::string AccessLog() const {
    std::ifstream in(work_ / "access.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  // Tries the HTTP port alone, with a new socket for each attempt.
  bool Answers() const {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(httpPort_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return up;
  }

  std::filesystem::path work_;
  int httpPort_;
  int httpsPort_;
  pid_t pid_ = -1;
};

}  // namespace quillon::testing
