#pragma once
/// A blocking HTTP GET with a time-out, for the probes and the address helpers. Any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Error.h"

namespace quillon {

/// A request that got no answer: no connection, a time-out, a broken reply.
struct HttpError : Error {
  explicit HttpError(std::string message) : Error("HttpError", std::move(message)) {}
};

struct HttpResponse {
  int32_t status = 0;
  /// The character set the reply declares in its content type, as written; empty when none.
  std::string charset;
  std::vector<uint8_t> body;
};

/// Starts the HTTP client, once a process; later calls do nothing. Throws HttpError when it cannot start.
/// The TLS library keeps state for the thread that starts it and frees it only when that thread ends, so
/// code that sends requests from pool threads calls this on the main thread first.
void StartHttpClient();

/// Fetches `url`, waiting at most `timeoutMs` for the whole exchange; `contentType`, when given, is sent
/// as the request's content type. Any status is an answer; throws HttpError when there is none.
HttpResponse HttpGet(std::string_view url, int32_t timeoutMs, std::string_view contentType = {});

/// The body as UTF-8 text, read in the declared character set: "gbk" (any case) is converted, anything
/// else is taken as UTF-8. Throws FormatError when GBK bytes are malformed.
std::string DecodeBody(const HttpResponse& response);

}  // namespace quillon
