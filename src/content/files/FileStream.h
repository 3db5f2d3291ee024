#pragma once
/// How a loader opens a file, with the numbers the scripts pass, and the stream it gives.

#include <cstdint>
#include <iostream>
#include <memory>

namespace quillon {

enum class FileMode : int32_t {
  CreateNew = 1,
  Create = 2,
  Open = 3,
  OpenOrCreate = 4,
  Truncate = 5,
  Append = 6
};
enum class FileAccess : int32_t { Read = 1, Write = 2, ReadWrite = 3 };
/// Kept for the scripts' argument lists; files here are never locked against other openers.
enum class FileShare : int32_t { None = 0, Read = 1, Write = 2, ReadWrite = 3, Delete = 4 };

/// An open byte stream: a file on disk, or a read-only copy in memory of a package file. Null: none.
using FileStream = std::unique_ptr<std::iostream>;

/// Whether the mode makes the file when it is missing.
constexpr bool IsCreatingMode(FileMode mode) {
  return mode == FileMode::CreateNew || mode == FileMode::Create || mode == FileMode::OpenOrCreate;
}

}  // namespace quillon
