#pragma once
/// A named character encoding for text exchanged with outside peers: converts between the system's UTF-8
/// and the peer's bytes. "GB2312" is taken as code page 936, which is what peers sending that name use.

#include <string>
#include <string_view>

namespace quillon {

class TextEncoding {
 public:
  /// The encoding called `name` ("UTF-8", "GB2312", or any name the system's converter knows). Throws
  /// NotSupportedError for an unknown name.
  explicit TextEncoding(std::string name);

  /// Simplified Chinese, code page 936.
  static TextEncoding GB2312() { return TextEncoding("GB2312"); }
  static TextEncoding UTF8() { return TextEncoding("UTF-8"); }

  const std::string& Name() const { return name_; }

  /// UTF-8 text as this encoding's bytes; throws FormatError for a character it cannot hold.
  std::string Encode(std::string_view text) const;
  /// This encoding's bytes as UTF-8; throws FormatError for bytes that are not valid in it.
  std::string Decode(std::string_view bytes) const;

 private:
  std::string name_;
  std::string systemName_;  ///< the name the converter knows it by
};

}  // namespace quillon
