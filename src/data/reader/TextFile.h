#pragma once
/// Text files as the data formats read and write them: real paths, UTF-8 without a byte-order mark on
/// write; on read the encoding comes from the mark (UTF-8, UTF-16 or UTF-32 in either order), else UTF-8.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillon {

/// The file's text as UTF-8, the mark removed. Throws IOError when it cannot be read, and FormatError
/// naming the file when its bytes do not decode or the text holds a NUL character.
std::string ReadTextFile(const std::filesystem::path& path);

/// Decodes bytes by their byte-order mark, as ReadTextFile does; throws FormatError as it does.
std::string DecodeText(std::string bytes);

/// A file being written as UTF-8 text; an existing file is replaced. Closed by Close or at destruction, so
/// a failed write leaves what was written so far. One thread.
class TextFileWriter {
 public:
  /// Creates or truncates the file; throws IOError when it cannot.
  explicit TextFileWriter(const std::filesystem::path& path);
  /// Closes without reporting: a failure that matters was already thrown by Write or Close.
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  /// Appends text; throws IOError when the disk refuses it.
  void Write(std::string_view text);
  /// Flushes and closes; throws IOError when the last bytes cannot be written. Later calls do nothing.
  void Close();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace quillon
