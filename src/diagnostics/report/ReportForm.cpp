#include "diagnostics/report/ReportForm.h"

#include <curl/curl.h>

#include <memory>

namespace quillon {
namespace {

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

void AddPart(curl_mime* mime, const std::string& name, const void* data, size_t size) {
  curl_mimepart* part = curl_mime_addpart(mime);
  curl_mime_name(part, name.c_str());
  curl_mime_data(part, static_cast<const char*>(data), size);
}

}  // namespace

ReportPostResult PostReportForm(const std::string& url, const ReportForm& form, int32_t timeoutSeconds) {
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return {false, "cannot start a request"};
  std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(curl.get()));
  for (const ReportForm::Field& field : form.fields)
    AddPart(mime.get(), field.name, field.value.data(), field.value.size());
  curl_mimepart* file = curl_mime_addpart(mime.get());
  curl_mime_name(file, form.fileField.c_str());
  curl_mime_data(file, reinterpret_cast<const char*>(form.file.data()), form.file.size());
  curl_mime_filename(file, form.fileName.c_str());
  curl_mime_type(file, form.fileContentType.c_str());

  char error[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &DiscardBody);
  // Reports go to the one configured endpoint; a redirect must not carry them elsewhere.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");

  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) return {false, error[0] != '\0' ? error : curl_easy_strerror(code)};
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) return {false, "HTTP status " + std::to_string(status)};
  return {true, {}};
}

}  // namespace quillon
