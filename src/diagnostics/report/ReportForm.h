#pragma once
/// A multipart/form-data body (RFC 7578) of text fields and one file, and its upload by HTTP POST.

#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

/// What one report post sends: text parts in order, then the file part.
struct ReportForm {
  struct Field {
    std::string name;
    std::string value;  ///< UTF-8
  };
  std::vector<Field> fields;
  std::string fileField = "files";
  std::string fileName = "data.dat";
  std::string fileContentType = "application/octet-stream";
  std::vector<uint8_t> file;
};

/// The outcome of one post: delivered only with status 200.
struct ReportPostResult {
  bool delivered = false;
  /// Why it was not delivered: the transport's error, or the status the server gave.
  std::string error;
};

/// Posts the form to the url and waits for the answer, at most `timeoutSeconds`; the body is not read.
/// Blocking: run it off the main thread. Never throws.
ReportPostResult PostReportForm(const std::string& url, const ReportForm& form, int32_t timeoutSeconds = 30);

}  // namespace quillon
