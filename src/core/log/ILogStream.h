#pragma once
/// Where the log handler writes its lines: the native log file, through the service library's binding.

#include <cstdint>
#include <string_view>

#include "base/Ref.h"

namespace quillon {

/// Any thread may call every operation at once. WriteLine never throws: a broken file must not stop
/// logging. After Close every call does nothing, and Tell keeps answering the last position.
class ILogStream : public Object {
 public:
  /// Writes the UTF-8 text as one record.
  virtual void WriteLine(std::string_view content) noexcept = 0;
  /// Writes out what is buffered.
  virtual void Flush() = 0;
  /// Bytes written to the file so far.
  virtual int64_t Tell() = 0;
  virtual void Close() = 0;
};

}  // namespace quillon
