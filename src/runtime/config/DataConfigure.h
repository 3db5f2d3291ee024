#pragma once

#include <cstdint>
#include <string>

#include "base/OrderedMap.h"
#include "base/Text.h"
#include "base/TypeInfo.h"

namespace quillon {

/// A small persistent store of text settings by key, kept in one file, encrypted when it has a password.
/// Typed getters never fail (a missing or unparsable value gives the caller's default), and every change
/// between two task passes is written by one save in the next pass. Main thread.
///
/// The file is the keys and values on alternate lines, joined by line feeds, each line feed inside a key
/// or value written as backslash and "n" (so a stored backslash-n reads back as a line feed). With a
/// password that text is UTF-16 little-endian, encrypted with AES in ECB mode with PKCS #7 padding under
/// the password's UTF-8 bytes; without one it is plain UTF-8.
class DataConfigure : public Extends<DataConfigure, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Nothing is read until Load. An empty password keeps the file in plain text.
  DataConfigure(std::string filePath, std::string password, std::string description = {});

  /// Replaces the values with the file's; a missing file gives an empty store, an unreadable or foreign
  /// one an empty store and an error line. First deletes the temporary files of saves that were killed
  /// before they could rename theirs over the file.
  void Load();
  /// Writes the values now; a failure is an error line and leaves the values as they are.
  void Save();

  bool HasKey(const NullableString& key) const;
  std::string GetString(const NullableString& key, const std::string& defaultValue) const;
  int32_t GetInt(const NullableString& key, int32_t defaultValue) const;
  float GetFloat(const NullableString& key, float defaultValue) const;
  /// An integer other than 0 is true, 0 false; anything else ("true" included) gives the default.
  bool GetBool(const NullableString& key, bool defaultValue) const;

  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetBool(const std::string& key, bool value);
  void DeleteKey(const std::string& key);
  /// Empties the store and writes the empty file at once.
  void DeleteAll();
  /// Kept for the scripts; prints nothing.
  void Dump() {}

  const std::string& FilePath() const noexcept { return filePath_; }
  /// A save is queued for the next task pass.
  bool IsSaving() const noexcept { return saving_; }
  /// The values in the order their keys were first added.
  const OrderedMap<std::string, std::string>& Values() const noexcept { return values_; }

  /// Writes every store's queued save now. Start-up calls it before it clears the task queue (which would
  /// drop the queued saves) and at quit.
  static void SavePending();

  /// Free text for the scripts.
  std::string description;

 private:
  void ScheduleSave();
  void Parse(std::string_view text);
  std::string Serialise() const;
  const std::string* Find(const NullableString& key) const;

  std::string filePath_;
  std::string password_;
  bool saving_ = false;
  OrderedMap<std::string, std::string> values_;
};

}  // namespace quillon
