#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Text.h"

struct lua_State;

namespace quillon {

namespace corvane {
class KeyedArchive;
}

/// One opened locale data archive ("locale/{language}.dat"), read entry by entry and handed to the
/// scripts as a loader. The scripts' loader outlives a reboot's Clear, so it is tied to this opening:
/// once the archive is closed, calling it raises a Lua error instead of reading a closed archive. Main
/// thread.
class LocaleArchive {
 public:
  /// Opens the archive at a real path with the content archive key; null when it cannot be opened.
  static std::unique_ptr<LocaleArchive> Open(const std::string& path);
  ~LocaleArchive();

  /// An entry as UTF-8 text; null when the entry is missing or the archive closed, and, with an error
  /// line "Failed decode bytes as text: ", when the bytes are not UTF-8.
  NullableString LoadText(const std::string& entry) const;
  /// Pushes one value onto the state: a function that takes an entry name and gives its bytes as a Lua
  /// string, or nil when there is no such entry.
  void Push(lua_State* L) const;
  /// Frees the archive; loaders pushed before now raise "the locale data archive is closed". A second
  /// call does nothing.
  void Close();
  bool IsOpen() const noexcept { return archive_ != nullptr; }

 private:
  LocaleArchive(std::shared_ptr<const corvane::KeyedArchive> archive, int64_t opening);

  std::shared_ptr<const corvane::KeyedArchive> archive_;
  /// Which opening of the process this is; loaders carry it and compare it with the open one.
  int64_t opening_;
};

}  // namespace quillon
