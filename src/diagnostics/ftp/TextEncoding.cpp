#include "diagnostics/ftp/TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

#include "base/Error.h"
#include "base/Text.h"

namespace quillon {
namespace {

std::string SystemNameOf(std::string_view name) {
  const std::string upper = ToUpperAscii(name);
  if (upper == "GB2312" || upper == "GBK" || upper == "936") return "CP936";
  return upper;
}

iconv_t Open(const std::string& to, const std::string& from) { return iconv_open(to.c_str(), from.c_str()); }

std::string Convert(std::string_view input, const std::string& to, const std::string& from) {
  iconv_t converter = Open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) throw NotSupportedError("Unknown text encoding " + from);
  const std::unique_ptr<void, int (*)(iconv_t)> owner(converter, &iconv_close);
  std::string out;
  out.resize(input.size() * 2 + 8);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  size_t used = 0;
  while (inLeft > 0) {
    char* next = out.data() + used;
    size_t outLeft = out.size() - used;
    const size_t result = iconv(converter, &in, &inLeft, &next, &outLeft);
    used = out.size() - outLeft;
    if (result != static_cast<size_t>(-1)) break;
    if (errno != E2BIG) throw FormatError("The text cannot be converted from " + from + " to " + to);
    out.resize(out.size() * 2);
  }
  out.resize(used);
  return out;
}

}  // namespace

TextEncoding::TextEncoding(std::string name) : name_(std::move(name)), systemName_(SystemNameOf(name_)) {
  iconv_t probe = Open("UTF-8", systemName_);
  if (probe == reinterpret_cast<iconv_t>(-1)) throw NotSupportedError("Unknown text encoding " + name_);
  iconv_close(probe);
}

std::string TextEncoding::Encode(std::string_view text) const {
  if (systemName_ == "UTF-8") return std::string(text);
  return Convert(text, systemName_, "UTF-8");
}

std::string TextEncoding::Decode(std::string_view bytes) const {
  if (systemName_ == "UTF-8") return std::string(bytes);
  return Convert(bytes, "UTF-8", systemName_);
}

}  // namespace quillon
