#include "data/reader/TextFile.h"

#include "base/Error.h"
#include "base/Files.h"
#include "base/Unicode.h"

namespace quillon {

namespace {
std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    units[i] = static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
  }
  return units;
}
}  // namespace

std::string DecodeText(std::string bytes) {
  const std::string_view view(bytes);
  if (view.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
  if (view.starts_with("\xFF\xFE")) return ToUtf8(Utf16Units(view.substr(2), false));
  if (view.starts_with("\xFE\xFF")) return ToUtf8(Utf16Units(view.substr(2), true));
  return bytes;
}

std::string ReadTextFile(const std::filesystem::path& path) {
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) throw IOError("could not read " + path.string());
  return DecodeText(std::move(*bytes));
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
