/*
 * Keeps string settings in memory and stores them in one file as alternating key and value lines.
 * Without a password the text is written as it is; with one it becomes UTF-16 little-endian and is
 * then encrypted, and Load reverses those steps. Setters change the map at once and queue a save,
 * which runs from the game loop or earlier through SavePending. The saving_ flag ties the two
 * paths together: whichever comes first writes and clears it, and the other then skips the store.
 */
#include "runtime/config/DataConfigure.h"

#include <charconv>
#include <vector>

#include "base/Error.h"
#include "base/Files.h"
#include "base/Unicode.h"
#include "content/crypto/AESHelper.h"
#include "content/files/FileTool.h"
#include "core/loop/GameLoop.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

namespace {

/// Stores with a save queued; SavePending writes them.
std::vector<WeakRef<DataConfigure>>& PendingStores() {
  static std::vector<WeakRef<DataConfigure>> stores;
  return stores;
}

// Replaces matches from left to right and never rescans inserted text. The search advances by the
// length of from, which therefore must not be empty.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
    out.append(text.substr(start, at - start)).append(to);
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

std::string Escape(std::string_view text) { return ReplaceAll(text, "\n", "\\n"); }
std::string Unescape(std::string_view text) { return ReplaceAll(text, "\\n", "\n"); }

// Writes the low byte of each unit first, whatever the machine's byte order: U+4E2D becomes 2D 4E.
std::string ToUtf16LittleEndian(std::string_view text) {
  const std::u16string units = ToUtf16(text);
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t unit : units) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::string FromUtf16LittleEndian(std::string_view bytes) {
  // An odd byte count cannot be split into units; the exception ends in Load, which then leaves
  // the store empty.
  if (bytes.size() % 2 != 0) throw FormatError("the settings text is not whole UTF-16 units");
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    const auto low = static_cast<uint8_t>(bytes[2 * i]);
    const auto high = static_cast<uint8_t>(bytes[2 * i + 1]);
    units[i] = static_cast<char16_t>(low | (high << 8));
  }
  return ToUtf8(units);
}

// Accepts a number only when it fills the whole trimmed text: "12" gives 12, while "12a", an empty
// text and a value out of the type's range give nothing. The leading plus is removed because
// from_chars does not take one.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

const TypeInfo& DataConfigure::StaticType() {
  static const TypeInfo type = ClassBuilder<DataConfigure, Object>("Quillon.DataConfigure")
                                   .Field("description", &DataConfigure::description)
                                   .Build();
  return type;
}

DataConfigure::DataConfigure(std::string filePath, std::string password, std::string description)
    : description(std::move(description)), filePath_(std::move(filePath)), password_(std::move(password)) {}

void DataConfigure::Load() {
  engine::Debug::Log("Load Configure: " + filePath_);
  // A save killed between writing and renaming leaves its temporary file; this store alone writes it.
  RemoveStaleTemporaries(filePath_);
  values_.clear();
  if (!FileTool::IsFile(filePath_)) return;
  try {
    std::optional<std::string> bytes = FileTool::ReadAllBytesSafe(filePath_);
    if (!bytes) throw IOError("cannot read " + filePath_);
    if (password_.empty()) {
      Parse(*bytes);
    } else {
      Parse(FromUtf16LittleEndian(AESHelper::Decrypt(*bytes, password_, bytes->size())));
    }
  } catch (const std::exception& error) {
    // Parsing may have stored some entries before it failed; clearing them means a load yields the
    // whole file or nothing.
    values_.clear();
    engine::Debug::LogError("Failed to load configure " + filePath_ + ": " + DescribeException(error));
  }
}

void DataConfigure::Parse(std::string_view text) {
  const std::vector<std::string_view> lines = Split(text, '\n');
  // Lines are taken in pairs, and a last key without a value line is dropped: "a", "1", "b" yields
  // only a = 1. When a key occurs twice, the later value wins.
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string_view key = Trim(lines[i]);
    if (key.empty()) break;
    values_.insert_or_assign(Unescape(key), Unescape(Trim(lines[i + 1])));
  }
}

std::string DataConfigure::Serialise() const {
  std::string text;
  for (const auto& [key, value] : values_) {
    // A key that is empty once trimmed would end the reading there and hide every later entry.
    if (Trim(key).empty()) continue;
    // The separator goes before every entry but the first, so the text does not gain an extra line
    // at its end.
    if (!text.empty()) text.push_back('\n');
    text.append(Escape(key)).push_back('\n');
    text.append(Escape(value));
  }
  return text;
}

void DataConfigure::Save() {
  // Cleared before writing, so a save still queued in the game loop finds nothing to do. A failed
  // write is logged and not queued again; the next change queues a new one.
  saving_ = false;
  engine::Debug::Log("Save Configure: " + filePath_);
  try {
    const std::string text = Serialise();
    std::string bytes = text;
    if (!password_.empty()) {
      const std::string plain = ToUtf16LittleEndian(text);
      bytes = AESHelper::Encrypt(plain, password_, plain.size());
    }
    if (!WriteFileAtomic(filePath_, bytes)) throw IOError("cannot write " + filePath_);
  } catch (const std::exception& error) {
    engine::Debug::LogError("Failed to save configure " + filePath_ + ": " + DescribeException(error));
  }
}

// Gathers changes into one write: ten setter calls before the loop runs the task queue a single
// save. The references are weak, so a store destroyed before then is not written.
void DataConfigure::ScheduleSave() {
  if (saving_) return;
  saving_ = true;
  WeakRef<DataConfigure> self(Ref<DataConfigure>(this));
  PendingStores().push_back(self);
  GameLoop::RunOnce([self] {
    // SavePending may have written it already; then there is nothing left to do.
    if (Ref<DataConfigure> store = self.Lock(); store && store->saving_) store->Save();
  });
}

void DataConfigure::SavePending() {
  std::vector<WeakRef<DataConfigure>> stores;
  // Takes the whole list first, so a store queued while these are being written goes into the
  // fresh list and does not disturb the loop. A store listed twice is written once, since its
  // first save clears the flag.
  stores.swap(PendingStores());
  for (const WeakRef<DataConfigure>& weak : stores) {
    if (Ref<DataConfigure> store = weak.Lock(); store && store->saving_) store->Save();
  }
}

// Returns a pointer so that callers can tell a stored empty string from a missing key; a null key
// counts as missing. The pointer is good only until the entry is removed.
const std::string* DataConfigure::Find(const NullableString& key) const {
  if (!key) return nullptr;
  auto found = values_.find(*key);
  return found == values_.end() ? nullptr : &found->second;
}

bool DataConfigure::HasKey(const NullableString& key) const { return Find(key) != nullptr; }

std::string DataConfigure::GetString(const NullableString& key, const std::string& defaultValue) const {
  const std::string* value = Find(key);
  return value ? *value : defaultValue;
}

int32_t DataConfigure::GetInt(const NullableString& key, int32_t defaultValue) const {
  const std::string* value = Find(key);
  return value ? ParseNumber<int32_t>(*value).value_or(defaultValue) : defaultValue;
}

float DataConfigure::GetFloat(const NullableString& key, float defaultValue) const {
  const std::string* value = Find(key);
  return value ? ParseNumber<float>(*value).value_or(defaultValue) : defaultValue;
}

bool DataConfigure::GetBool(const NullableString& key, bool defaultValue) const {
  const std::string* value = Find(key);
  if (!value) return defaultValue;
  // Any non-zero integer is true, so "1" and "-3" are true and "0" is false; text such as "true"
  // is no integer and gives the default.
  const std::optional<int32_t> number = ParseNumber<int32_t>(*value);
  return number ? *number != 0 : defaultValue;
}

void DataConfigure::SetString(const std::string& key, const std::string& value) {
  values_.insert_or_assign(key, value);
  ScheduleSave();
}

void DataConfigure::SetInt(const std::string& key, int32_t value) { SetString(key, ToText(value)); }
void DataConfigure::SetFloat(const std::string& key, float value) { SetString(key, ToText(value)); }
void DataConfigure::SetBool(const std::string& key, bool value) { SetString(key, value ? "1" : "0"); }

void DataConfigure::DeleteKey(const std::string& key) {
  values_.erase(key);
  ScheduleSave();
}

// Writes at once instead of queueing, and Save also cancels a save already queued.
void DataConfigure::DeleteAll() {
  values_.clear();
  Save();
}

}  // namespace quillon
