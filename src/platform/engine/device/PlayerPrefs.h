#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "base/OrderedMap.h"

namespace quillon::engine {

/// Integer, float and text values by key, kept in one file. Every change is written at once, whole and
/// atomically, so nothing needs saving and a crash leaves the old file or the new one. A damaged or
/// missing file starts the store empty. Main thread.
class PreferenceStore {
 public:
  /// Opens the store kept in `file`; an empty path keeps the values in memory only.
  explicit PreferenceStore(std::filesystem::path file);

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  /// The value under `key`, or `fallback` when the key is absent or holds another kind of value.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int32_t, float, std::string>;

  void Set(std::string_view key, Value value);
  template <class T>
  const T* Find(std::string_view key) const;
  void Load();
  void Save() const;

  std::filesystem::path file_;
  OrderedMap<std::string, Value> values_;
};

/// The game's preferences: a PreferenceStore in the device's persistent folder, reopened when tests or
/// the player move that folder. Main thread.
namespace PlayerPrefs {
/// The name of the file inside the persistent folder.
inline constexpr std::string_view kFileName = "player-prefs.json";

void SetInt(std::string_view key, int32_t value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
int32_t GetInt(std::string_view key, int32_t fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
/// The store behind these functions.
PreferenceStore& Store();
}  // namespace PlayerPrefs

}  // namespace quillon::engine
