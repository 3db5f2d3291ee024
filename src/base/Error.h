#pragma once
/// The one exception base: a type name, a message and the call stack captured at the throw.

#include <array>
#include <exception>
#include <string>
#include <string_view>

namespace quillon {

/// Return addresses captured cheaply at a throw; turned into names only when read.
class StackTrace {
 public:
  /// Captures the caller's stack, leaving out `skip` innermost frames besides this function.
  static StackTrace Capture(int skip = 0) noexcept;

  /// One line a frame, "  at function+0xoffset (module)", innermost first. Holds no raw addresses, so
  /// the same fault gives the same text in every run.
  std::string ToString() const;

  bool Empty() const noexcept { return count_ == 0; }
  int Size() const noexcept { return count_; }

 private:
  std::array<void*, 48> frames_{};
  int count_ = 0;
};

/// Base of every exception the system throws.
class Error : public std::exception {
 public:
  Error(std::string_view typeName, std::string message);

  const std::string& TypeName() const noexcept { return typeName_; }
  const std::string& Message() const noexcept { return message_; }
  const StackTrace& Stack() const noexcept { return stack_; }

  /// The message alone.
  const char* what() const noexcept override { return message_.c_str(); }

  /// "TypeName: message", a newline and the stack: the form that logs, reports and scripts see.
  std::string ToString() const;

 private:
  std::string typeName_;
  std::string message_;
  StackTrace stack_;
};

/// An argument outside what the callee accepts.
struct ArgumentError : Error {
  explicit ArgumentError(std::string message) : Error("ArgumentError", std::move(message)) {}
};
/// A null or destroyed object was used.
struct NullReferenceError : Error {
  explicit NullReferenceError(std::string message) : Error("NullReferenceError", std::move(message)) {}
};
/// An object was taken for a type it is not.
struct InvalidCastError : Error {
  explicit InvalidCastError(std::string message) : Error("InvalidCastError", std::move(message)) {}
};
/// An index or key outside a container.
struct IndexError : Error {
  explicit IndexError(std::string message) : Error("IndexError", std::move(message)) {}
};
/// A call that the object's state does not allow now.
struct InvalidOperationError : Error {
  explicit InvalidOperationError(std::string message) : Error("InvalidOperationError", std::move(message)) {}
};
/// A file or stream failed.
struct IOError : Error {
  explicit IOError(std::string message) : Error("IOError", std::move(message)) {}
};
/// Text that does not have the expected form.
struct FormatError : Error {
  explicit FormatError(std::string message) : Error("FormatError", std::move(message)) {}
};
/// A feature this build or platform does not offer.
struct NotSupportedError : Error {
  explicit NotSupportedError(std::string message) : Error("NotSupportedError", std::move(message)) {}
};

/// The text form of any exception: an Error's own, or the type-less message of a foreign one.
std::string DescribeException(const std::exception& error);

}  // namespace quillon
