#pragma once
/// One HTTP or HTTPS request, performed on the calling thread: the client under the download channels,
/// and the plain way to ask a server for a small text.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quillon::HttpClient {

/// What to ask. Only http and https are spoken, also across redirects; certificates are validated
/// against the system's authorities (the file named by SSL_CERT_FILE when set); bodies arrive as the
/// server sends them, never decompressed on the way.
struct Request {
  std::string url;
  std::string method = "GET";
  /// Sent for methods other than "GET", with its content type.
  std::string body;
  std::string contentType = "application/x-www-form-urlencoded";
  /// Asks for the bytes from this offset on when above 0.
  int64_t rangeFrom = 0;
  /// Seconds allowed for connecting and for any stall in the transfer; 0 or less keeps 30 s. A slow but
  /// moving transfer is never cut.
  int32_t timeoutSeconds = 0;
  /// Asks only for the headers (the remote size).
  bool headersOnly = false;
};

/// What came back. `status` is 0 when no answer arrived.
struct Response {
  int32_t status = 0;
  /// The answer's "Content-Length", -1 when absent.
  int64_t contentLength = -1;
  /// The first byte offset of a "Content-Range" answer, -1 when absent.
  int64_t rangeStart = -1;
  std::string acceptRanges;
  std::string requestHeaders;
  std::string responseHeaders;
  /// The transport's complaint: no connection, a time-out, a body cut short, a refused certificate, a
  /// sink that stopped; empty when the exchange completed.
  std::string error;
  bool completed() const { return error.empty(); }
};

/// Receives the body in pieces of at most 64 KiB, with the headers of the final answer; false stops the
/// transfer.
using BodySink = std::function<bool(const Response& head, std::string_view piece)>;
/// Asked about once a second and at every piece: true stops the transfer.
using StopCheck = std::function<bool()>;

/// Performs the request, handing the final answer's body to `sink` (redirect bodies are skipped). Never
/// throws for network faults: they land in Response::error.
Response Perform(const Request& request, const BodySink& sink, const StopCheck& stop = {});

}  // namespace quillon::HttpClient
