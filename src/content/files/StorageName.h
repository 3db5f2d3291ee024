#pragma once
/// The name under which a content file is stored when path hashing is on: the MD5 of its logical path as
/// 32 lower-case hex digits, spread over 256 folders by its first two digits, "ab/ab....qv". The client and
/// the packing tool both call this, so a package and its cache always agree. Any thread.

#include <string>
#include <string_view>

namespace quillon {

/// The extension of every hashed storage name.
inline constexpr std::string_view kStorageNameExtension = ".qv";

/// The storage name of a logical path exactly as given (callers normalise it first).
std::string StorageNameOf(std::string_view logicalPath);

}  // namespace quillon
