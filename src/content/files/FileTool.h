#pragma once
/// The toolbox for work on real paths: whole-file reads and writes, existence tests, folders, path
/// formatting, digests and encodings. The file operations never throw: a failure is a warning line with
/// the error's text and a false, null or empty result. Digests over open files, Base64 decoding and the
/// audio members let their errors through, as each says. Every member runs on any thread unless it says
/// otherwise.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Ref.h"
#include "base/Text.h"
#include "content/files/CommandLine.h"

namespace quillon::engine {
class AudioClip;
}

namespace quillon::FileTool {

/// Whether ListDir looks into sub-folders.
enum class SearchOption : int32_t { TopDirectoryOnly = 0, AllDirectories = 1 };

/// The file's bytes; null when it cannot be read or is 2 GiB or larger ("Failed to open file: ").
std::optional<std::string> ReadAllBytesSafe(const std::string& path);
/// The file's bytes as UTF-8 text, a byte-order mark kept; null when the read fails.
NullableString ReadAllTextSafe(const std::string& path);
/// Creates or truncates the file (its folder must exist) and writes the bytes.
bool WriteAllBytesSafe(const std::string& path, std::string_view bytes);
/// The text's bytes through WriteAllBytesSafe; a null text is a failure.
bool WriteAllTextSafe(const std::string& path, const NullableString& text);

bool IsFile(const std::string& path);
bool IsDirectory(const std::string& path);
/// Creates the folder and its missing parents; true also when it existed.
bool CreateDirectorySafe(const std::string& path);
/// Deletes the folder with everything in it; true also when nothing was there.
bool DeleteDirectorySafe(const std::string& path);
/// True also when nothing was there.
bool DeleteFileSafe(const std::string& path);
/// Copies over an existing destination; does not create the destination's folder.
bool CopyFileSafe(const std::string& source, const std::string& destination);
/// Renames; true when the source is missing (nothing done), false when the destination exists.
bool MoveFileSafe(const std::string& source, const std::string& destination);
/// True when the folder exists or was created.
bool EnsurePathExist(const std::string& folder);
/// EnsurePathExist of everything before the last "/"; true when there is no folder part.
bool EnsureParentPathExist(const std::string& filePath);
/// Deletes the folder tree when it exists, then creates it empty.
bool RecreateDirectory(const std::string& folder);
/// Copies every file of the source tree to the same place below the destination, making folders as
/// needed; true when every file was copied. A source that cannot be listed is false with a warning.
bool MergeDirectory(const std::string& source, const std::string& destination, bool replace);
/// The files whose names match `pattern` ("*" and "?" wildcards; "*.*" matches every name), as paths
/// relative to the folder with "/" separators, sorted; null with a warning when the folder cannot be listed.
std::optional<std::vector<std::string>> ListDir(const std::string& folder, std::string_view pattern,
                                                SearchOption option);
/// True when no file lies directly in the folder (sub-folders are not looked at); false when it cannot be
/// listed.
bool IsDirectoryEmpty(const std::string& folder);

/// The text of a logical path through the layered file system, mapped to its storage name.
NullableString ReadAllTextInCacheOrPackage(const std::string& path);
/// A file inside the application package, read by the package side; null when it has none. The
/// streaming-assets location in front of the path is cut off first.
std::optional<std::string> ReadAllBytesInStreaming(const std::string& path);
NullableString ReadAllTextInStreaming(const std::string& path);

/// Every "\" turned into "/", then one trailing "/" removed.
std::string FormatPath(std::string_view path);
/// Every "\" turned into "/", then "/" appended unless present; empty stays empty.
std::string FormatPathWithSlash(std::string_view path);
/// The path without its last `n` "/"-separated segments; empty text when it has fewer.
std::string GetParentPath(std::string_view path, int n);
/// The full path with the root cut off, and the separator after it when the root has none at its end.
std::string GetSubPath(std::string_view fullPath, std::string_view rootPath);
bool IsSlash(char c);

std::string ToHexString(std::string_view bytes);
/// MD5 of the text's UTF-8 bytes as 32 lower-case hex digits; the storage-name digest.
std::string GetTextMD5(std::string_view text);
std::string GetBytesMD5(std::string_view bytes);
/// MD5 of the file, read as a stream; null with a warning when it is missing or unreadable.
NullableString GetFileMD5(const std::string& path);
/// CRC-32 of the file as 8 hex digits, most significant first; empty text when no file is there. A read
/// error reaches the caller as IOError.
std::string ComputeCRC32(const std::string& path);
std::string GetTextCRC32(std::string_view text);
std::string GetBytesCRC32(std::string_view bytes);
/// SHA-1 of the file as 40 hex digits; empty text when no file is there; a read error reaches the caller.
std::string ComputeSHA1(const std::string& path);
/// `length` random bytes as lower-case hex.
std::string GenPNGCryptoCode(int32_t length);
/// HMAC-SHA256 as upper-case hex.
std::string GenHMACCode(std::string_view key, std::string_view data);
/// HMAC-SHA1 in Base64 with "/" as "_" and "+" as "-" ("=" padding kept).
std::string GenHMACSignature(std::string_view key, std::string_view data);
std::string EncodeBase64(std::string_view bytes);
/// Throws FormatError for malformed text.
std::string DecodeBase64(std::string_view text);

/// Base64 of every sample of the clip as 4-byte little-endian floats. Main thread.
std::string AudioToByte(const Ref<engine::AudioClip>& clip);
/// A one-channel clip "RecordClip" at 44100 per second of the floats in the Base64 text; a remainder of
/// fewer than 4 bytes is ignored. Main thread; a malformed text throws FormatError.
Ref<engine::AudioClip> ByteToAudio(std::string_view text);

/// The tokens of a command line, produced lazily.
CommandLineTokens SplitCommandLine(std::string text);
std::vector<std::string> SplitCommandLineToList(std::string_view text);

/// Relative path ("/" separators) to MD5 hex of every file of the folder, or of its whole tree; files
/// whose digest cannot be read are left out. Throws ArgumentError for an empty folder text.
OrderedMap<std::string, std::string> GetDirectoryFileMD5(const std::string& folder, bool recursive);

}  // namespace quillon::FileTool
