#pragma once
/// Maps logical paths to the names the cache and the package store them under, and keeps the short list
/// of files that keep their plain names. The mapping reads the two switches of GameConfig at every call.
/// Mapping runs on any thread; Clear and Init run on the main thread while no worker maps paths.

#include <string>
#include <string_view>
#include <unordered_set>

namespace quillon::PathEncryption {

/// The exclude file, read through the layered file system.
inline constexpr std::string_view EXCLUDE_FILE_NAME = "encryption-exclude.cfg";

/// Back to the two built-in exclusions, "version.json" and "files.txt".
void Clear();
/// Clear, then, with path hashing on, adds every trimmed line of the exclude file.
void Init();
/// False when the lower-cased path is excluded (no other normalisation).
bool NeedEncrypt(std::string_view path);
/// The mapping of all file access: with bundles on the path is lower-cased, "\" becomes "/" and one
/// trailing "/" goes; with hashing on too, and the path not excluded, its storage name.
std::string TryEncryptPath(std::string_view path);
/// The mapping of bundle names: lower-cased only, and with hashing on the storage name, excluded or not.
std::string EncryptPath(std::string_view path);

}  // namespace quillon::PathEncryption
