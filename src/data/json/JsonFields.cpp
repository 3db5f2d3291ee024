#include "data/json/JsonFields.h"

#include <algorithm>

#include "base/Error.h"
#include "data/json/JsonData.h"

namespace quillon {

JsonFields::JsonFields(std::vector<JsonField> pairs) : entries_(std::move(pairs)) {
  if (entries_.size() >= kIndexFrom) RebuildIndex();
  for (size_t i = 1; i < entries_.size(); ++i) {
    if (PositionOf(entries_[i].key) != i) {
      throw ArgumentError("An item with the same key has already been added. Key: " +
                          entries_[i].key.ToString());
    }
  }
}

const JsonField& JsonFields::At(size_t position) const {
  if (position >= entries_.size())
    throw IndexError("field " + std::to_string(position) + " of " + std::to_string(entries_.size()));
  return entries_[position];
}

size_t JsonFields::PositionOf(const JsonKey& key) const {
  if (index_.empty()) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].key == key) return i;
    }
    return entries_.size();
  }
  const size_t mask = index_.size() - 1;
  for (size_t slot = std::hash<JsonKey>()(key) & mask;; slot = (slot + 1) & mask) {
    const uint32_t position = index_[slot];
    if (position == kEmpty) return entries_.size();
    if (entries_[position].key == key) return position;
  }
}

JsonSlot* JsonFields::Find(const JsonKey& key) {
  const size_t position = PositionOf(key);
  return position < entries_.size() ? &entries_[position].value : nullptr;
}

const JsonSlot* JsonFields::Find(const JsonKey& key) const {
  const size_t position = PositionOf(key);
  return position < entries_.size() ? &entries_[position].value : nullptr;
}

bool JsonFields::Set(const JsonKey& key, JsonSlot value) {
  if (JsonSlot* slot = Find(key)) {
    *slot = std::move(value);
    return false;
  }
  entries_.push_back(JsonField{key, std::move(value)});
  IndexAppended();
  return true;
}

bool JsonFields::Set(JsonKey&& key, JsonSlot value) {
  if (JsonSlot* slot = Find(key)) {
    *slot = std::move(value);
    return false;
  }
  entries_.push_back(JsonField{std::move(key), std::move(value)});
  IndexAppended();
  return true;
}

void JsonFields::InsertAt(size_t position, JsonKey key, JsonSlot value) {
  if (position > entries_.size()) throw IndexError("insert position " + std::to_string(position));
  if (Find(key))
    throw ArgumentError("An item with the same key has already been added. Key: " + key.ToString());
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position),
                  JsonField{std::move(key), std::move(value)});
  RebuildIndex();
}

bool JsonFields::Remove(const JsonKey& key) {
  const size_t position = PositionOf(key);
  if (position == entries_.size()) return false;
  RemoveAt(position);
  return true;
}

void JsonFields::RemoveAt(size_t position) {
  if (position >= entries_.size()) throw IndexError("field " + std::to_string(position));
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
  RebuildIndex();
}

void JsonFields::Clear() {
  entries_.clear();
  index_.clear();
}

void JsonFields::SortStable(const std::function<bool(const JsonKey&, const JsonKey&)>& less) {
  std::stable_sort(entries_.begin(), entries_.end(),
                   [&less](const JsonField& a, const JsonField& b) { return less(a.key, b.key); });
  RebuildIndex();
}

void JsonFields::RebuildIndex() {
  index_.clear();
  if (entries_.size() < kIndexFrom) return;
  size_t capacity = 16;
  while (capacity < entries_.size() * 2) capacity *= 2;
  index_.assign(capacity, kEmpty);
  const size_t mask = capacity - 1;
  for (size_t position = 0; position < entries_.size(); ++position) {
    size_t slot = std::hash<JsonKey>()(entries_[position].key) & mask;
    while (index_[slot] != kEmpty) slot = (slot + 1) & mask;
    index_[slot] = static_cast<uint32_t>(position);
  }
}

void JsonFields::IndexAppended() {
  if (entries_.size() < kIndexFrom) return;
  if (index_.empty() || entries_.size() * 2 > index_.size()) {
    RebuildIndex();
    return;
  }
  const size_t mask = index_.size() - 1;
  size_t slot = std::hash<JsonKey>()(entries_.back().key) & mask;
  while (index_[slot] != kEmpty) slot = (slot + 1) & mask;
  index_[slot] = static_cast<uint32_t>(entries_.size() - 1);
}

}  // namespace quillon
