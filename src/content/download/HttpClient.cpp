/*
 * Runs one blocking libcurl transfer per Perform call and gathers the outcome in an Exchange on
 * the caller's stack, which the callbacks reach through their user pointer. OnHeader fills in the
 * head that OnBody then hands to the sink with each piece. The stop check is asked from both
 * OnBody and OnProgress. Transport faults end up in Response::error, while an HTTP status such as
 * 404 still counts as a completed exchange.
 */
#include "content/download/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "base/Text.h"

namespace quillon::HttpClient {

namespace {

constexpr int32_t kDefaultTimeoutSeconds = 30;
constexpr size_t kPieceBytes = 65536;

// Several threads may call Perform at once; call_once makes the later ones wait until libcurl's
// global set-up is done.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Header lines arrive with their closing CR LF, which has to go before a value is stored.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
    text.remove_suffix(1);
  return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// Reads leading digits and stops at the first other character: "200 OK" gives 200, "500-999/1000"
// gives 500. Text that starts with anything else, a sign included, gives -1.
int64_t ParseInteger(std::string_view text) {
  int64_t value = 0;
  bool any = false;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    any = true;
  }
  return any ? value : -1;
}

/// The state one transfer's callbacks share.
struct Exchange {
  Response response;
  const BodySink* sink = nullptr;
  const StopCheck* stop = nullptr;
  // Tells a stop asked for by the sink or the stop check from a transport fault, as libcurl
  // returns an error code for both.
  bool stopped = false;
};

/// Each answer (a redirect's too) starts with its status line; the fields describe the last one.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  const std::string_view line(data, size * count);
  Response& response = exchange.response;
  if (line.starts_with("HTTP/")) {
    // Forgets the previous answer, so a redirect's length or range cannot pass for the final
    // one's. From "HTTP/1.1 206 Partial Content" the text after the first space parses to 206.
    response.responseHeaders.clear();
    response.contentLength = -1;
    response.rangeStart = -1;
    response.acceptRanges.clear();
    const size_t space = line.find(' ');
    response.status =
        space == std::string_view::npos ? 0 : static_cast<int32_t>(ParseInteger(line.substr(space + 1)));
  } else if (StartsWithNoCase(line, "content-length:")) {
    response.contentLength = ParseInteger(Trim(line.substr(15)));
  } else if (StartsWithNoCase(line, "accept-ranges:")) {
    response.acceptRanges = std::string(Trim(line.substr(14)));
  } else if (StartsWithNoCase(line, "content-range:")) {
    std::string_view value = Trim(line.substr(14));
    if (StartsWithNoCase(value, "bytes ")) response.rangeStart = ParseInteger(Trim(value.substr(6)));
  }
  response.responseHeaders.append(line);
  // libcurl fails the transfer when the returned count differs from the bytes it handed over.
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  // The function is tested before the call because an empty std::function would throw through
  // libcurl's C code.
  if (exchange.stop && *exchange.stop && (*exchange.stop)()) {
    exchange.stopped = true;
    return 0;
  }
  const size_t bytes = size * count;
  if (exchange.sink && *exchange.sink &&
      !(*exchange.sink)(exchange.response, std::string_view(data, bytes))) {
    exchange.stopped = true;
    return 0;
  }
  return bytes;
}

// libcurl calls this even while no body bytes arrive, so a stalled transfer can be stopped too; a
// non-zero return aborts it.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& exchange = *static_cast<Exchange*>(user);
  if (exchange.stop && *exchange.stop && (*exchange.stop)()) {
    exchange.stopped = true;
    return 1;
  }
  return 0;
}

int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  // Assigning rather than appending leaves the headers of the last request sent, the one after any
  // redirects.
  if (type == CURLINFO_HEADER_OUT) static_cast<Exchange*>(user)->response.requestHeaders.assign(data, size);
  return 0;
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

}  // namespace

Response Perform(const Request& request, const BodySink& sink, const StopCheck& stop) {
  GlobalInit();
  Exchange exchange;
  exchange.sink = &sink;
  exchange.stop = &stop;
  CurlHandle handle(curl_easy_init(), &curl_easy_cleanup);
  if (!handle) {
    exchange.response.error = "the HTTP client could not start";
    return exchange.response;
  }
  CURL* curl = handle.get();
  const int64_t timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : kDefaultTimeoutSeconds;
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  // Keeps libcurl from using signals for time-outs, which would not suit transfers on several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (const char* authorities = std::getenv("SSL_CERT_FILE"); authorities && *authorities)
    curl_easy_setopt(curl, CURLOPT_CAINFO, authorities);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeout));
  // Aborts when the speed stays under 1 byte per second for the whole timeout. No total limit is
  // set, so a ten-minute download passes with a timeout of 30 as long as data keeps moving.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeout));
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, static_cast<long>(kPieceBytes));
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);
  // Progress callbacks are off by default; without this OnProgress would not run.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &OnDebug);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &exchange);
  // OnDebug is called only in verbose mode, and it takes the place of libcurl's own output to
  // stderr.
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  HeaderList headers(nullptr, &curl_slist_free_all);
  const std::string range = Format("{0}-", request.rangeFrom);
  // An offset of 500 asks for "500-", everything from byte 500 on. At 0 no range is sent, so the
  // whole body is requested.
  if (request.rangeFrom > 0) curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
  if (request.headersOnly) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  if (request.method != "GET" && !request.headersOnly) {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (!request.body.empty()) {
      // libcurl keeps this pointer without copying, so the body must outlive the transfer; it
      // does, as Perform blocks. The explicit size lets the body contain zero bytes.
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      const std::string type = "Content-Type: " + request.contentType;
      // The append returns the list's head, so ownership is released for the call and taken back
      // from its result.
      headers.reset(curl_slist_append(headers.release(), type.c_str()));
      curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    }
  }
  const CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK)
    exchange.response.error = exchange.stopped ? "stopped" : std::string(curl_easy_strerror(code));
  return exchange.response;
}

}  // namespace quillon::HttpClient
