#include "data/reader/TextFile.h"

#include "base/Error.h"
#include "base/Files.h"
#include "base/Text.h"
#include "base/Unicode.h"

namespace quillon {

namespace {
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) throw FormatError("UTF-16 text of an odd number of bytes");
  return ToUtf8(Utf16Units(bytes, bigEndian));
}

std::string Utf32ToUtf8(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 4 != 0) throw FormatError("UTF-32 text whose size is not a multiple of four bytes");
  std::string text;
  text.reserve(bytes.size() / 4);
  for (size_t at = 0; at < bytes.size(); at += 4) {
    char32_t unit = 0;
    for (size_t i = 0; i < 4; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[at + (bigEndian ? i : 3 - i)]);
      unit = unit << 8 | byte;
    }
    if (unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF))
      throw FormatError("UTF-32 text holding " + ToText(static_cast<uint32_t>(unit)) + ", not a character");
    AppendUtf8(text, unit);
  }
  return text;
}

std::string DecodeByMark(std::string bytes) {
  const std::string_view view(bytes);
  using namespace std::string_view_literals;
  // UTF-32 LE's mark begins with UTF-16 LE's, so it is looked for first.
  if (view.starts_with("\xFF\xFE\0\0"sv)) return Utf32ToUtf8(view.substr(4), false);
  if (view.starts_with("\0\0\xFE\xFF"sv)) return Utf32ToUtf8(view.substr(4), true);
  if (view.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
  if (view.starts_with("\xFF\xFE")) return Utf16ToUtf8(view.substr(2), false);
  if (view.starts_with("\xFE\xFF")) return Utf16ToUtf8(view.substr(2), true);
  return bytes;
}
}  // namespace

std::string DecodeText(std::string bytes) {
  std::string text = DecodeByMark(std::move(bytes));
  // The readers take a NUL for the end of the text: a file holding one is in an encoding without a mark
  // (UTF-16 or UTF-32), or not text, and reading on would give an empty or cut value as if all were well.
  if (const size_t nul = text.find('\0'); nul != std::string::npos)
    throw FormatError("a NUL character at byte " + ToText(nul) + " of the decoded text");
  return text;
}

std::string ReadTextFile(const std::filesystem::path& path) {
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) throw IOError("could not read " + path.string());
  try {
    return DecodeText(std::move(*bytes));
  } catch (const FormatError& error) {
    throw FormatError(path.string() + " is not text in UTF-8, UTF-16 or UTF-32: " + error.what());
  }
}

TextFileWriter::TextFileWriter(const std::filesystem::path& path) : path_(path.string()) {
  file_ = std::fopen(path_.c_str(), "wb");
  if (file_ == nullptr) throw IOError("could not create " + path_);
}

TextFileWriter::~TextFileWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

void TextFileWriter::Write(std::string_view text) {
  if (file_ == nullptr) throw IOError("write after close: " + path_);
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
    throw IOError("could not write " + path_);
}

void TextFileWriter::Close() {
  if (file_ == nullptr) return;
  const bool failed = std::fclose(file_) != 0;
  file_ = nullptr;
  if (failed) throw IOError("could not write " + path_);
}

}  // namespace quillon
