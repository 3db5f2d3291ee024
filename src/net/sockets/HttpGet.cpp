#include "net/sockets/HttpGet.h"

#include <curl/curl.h>
#include <iconv.h>

#include <memory>

#include "base/Text.h"

namespace quillon {
namespace {

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::vector<uint8_t>*>(user);
  body->insert(body->end(), data, data + size * count);
  return size * count;
}

std::string CharsetOf(std::string_view contentType) {
  const std::string lower = ToLowerAscii(contentType);
  const size_t at = lower.find("charset=");
  if (at == std::string::npos) return {};
  std::string_view value = std::string_view(contentType).substr(at + 8);
  value = value.substr(0, value.find(';'));
  while (!value.empty() && (value.front() == '"' || value.front() == ' ')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == '"' || value.back() == ' ')) value.remove_suffix(1);
  return std::string(value);
}

std::string GbkToUtf8(const std::vector<uint8_t>& bytes) {
  iconv_t converter = iconv_open("UTF-8", "GBK");
  if (converter == reinterpret_cast<iconv_t>(-1))
    throw NotSupportedError("The GBK encoding is not available");
  const std::unique_ptr<void, int (*)(iconv_t)> owner(converter, &iconv_close);
  std::string out(bytes.size() * 2 + 4, '\0');  // a GBK character never takes more than 3 UTF-8 bytes for 2
  char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
  size_t inLeft = bytes.size();
  char* next = out.data();
  size_t outLeft = out.size();
  if (iconv(converter, &in, &inLeft, &next, &outLeft) == static_cast<size_t>(-1))
    throw FormatError("The text is not valid GBK");
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

void StartHttpClient() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) throw HttpError("The HTTP client could not start");
}

HttpResponse HttpGet(std::string_view url, int32_t timeoutMs, std::string_view contentType) {
  StartHttpClient();
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) throw HttpError("The HTTP client could not start");
  HttpResponse response;
  const std::string target(url);
  curl_slist* headers = nullptr;
  if (!contentType.empty())
    headers = curl_slist_append(headers, ("Content-Type: " + std::string(contentType)).c_str());
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerOwner(headers,
                                                                                &curl_slist_free_all);
  curl_easy_setopt(curl.get(), CURLOPT_URL, target.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs > 0 ? timeoutMs : 1));
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
  if (const CURLcode code = curl_easy_perform(curl.get()); code != CURLE_OK)
    throw HttpError(std::string("The request failed: ") + curl_easy_strerror(code));
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int32_t>(status);
  const char* type = nullptr;
  curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_TYPE, &type);
  if (type) response.charset = CharsetOf(type);
  return response;
}

std::string DecodeBody(const HttpResponse& response) {
  if (ToLowerAscii(response.charset) == "gbk") return GbkToUtf8(response.body);
  return std::string(response.body.begin(), response.body.end());
}

}  // namespace quillon
