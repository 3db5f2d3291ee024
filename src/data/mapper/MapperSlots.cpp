/*
 * Reads, writes and clears values through untyped slot pointers, with TypeKind saying what the
 * memory holds. Integers and bool travel as int64_t, which lets the mapper handle enums and
 * dictionary keys without a branch for each width. Callers that must not lose bits ask FitsInteger
 * before WriteInteger, as KeySlot does. The kind has to match the real storage, since nothing here
 * checks it.
 */
#include "data/mapper/MapperSlots.h"

#include <limits>
#include <string>

namespace quillon::JsonMapperExt {

namespace {
template <class T>
T& At(void* slot) {
  return *static_cast<T*>(slot);
}
template <class T>
const T& At(const void* slot) {
  return *static_cast<const T*>(slot);
}
// Suits types whose limits fit int64_t: the maximum of uint64_t would turn into -1 here, so
// FitsInteger treats the 64-bit kinds apart.
template <class T>
bool InRange(int64_t value) {
  return value >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
         value <= static_cast<int64_t>(std::numeric_limits<T>::max());
}
}  // namespace

int64_t ReadInteger(const void* slot, TypeKind kind) {
  switch (kind) {
    case TypeKind::Bool:
      return At<bool>(slot) ? 1 : 0;
    case TypeKind::Int8:
      return At<int8_t>(slot);
    case TypeKind::UInt8:
      return At<uint8_t>(slot);
    case TypeKind::Int16:
      return At<int16_t>(slot);
    case TypeKind::UInt16:
      return At<uint16_t>(slot);
    case TypeKind::Int32:
      return At<int32_t>(slot);
    case TypeKind::UInt32:
      return At<uint32_t>(slot);
    case TypeKind::Int64:
      return At<int64_t>(slot);
    case TypeKind::UInt64:
      // Values above the int64_t range come out negative with the same bits: 18446744073709551615
      // reads as -1, and WriteInteger turns -1 back into it.
      return static_cast<int64_t>(At<uint64_t>(slot));
    default:
      return 0;
  }
}

// Narrow kinds keep the low bits, so 300 written as UInt8 stores 44. Kinds that are neither
// integer nor bool leave the slot untouched.
void WriteInteger(void* slot, TypeKind kind, int64_t value) {
  switch (kind) {
    case TypeKind::Bool:
      At<bool>(slot) = value != 0;
      return;
    case TypeKind::Int8:
      At<int8_t>(slot) = static_cast<int8_t>(value);
      return;
    case TypeKind::UInt8:
      At<uint8_t>(slot) = static_cast<uint8_t>(value);
      return;
    case TypeKind::Int16:
      At<int16_t>(slot) = static_cast<int16_t>(value);
      return;
    case TypeKind::UInt16:
      At<uint16_t>(slot) = static_cast<uint16_t>(value);
      return;
    case TypeKind::Int32:
      At<int32_t>(slot) = static_cast<int32_t>(value);
      return;
    case TypeKind::UInt32:
      At<uint32_t>(slot) = static_cast<uint32_t>(value);
      return;
    case TypeKind::Int64:
      At<int64_t>(slot) = value;
      return;
    case TypeKind::UInt64:
      At<uint64_t>(slot) = static_cast<uint64_t>(value);
      return;
    default:
      return;
  }
}

void WriteReal(void* slot, TypeKind kind, double value) {
  if (kind == TypeKind::Float) {
    At<float>(slot) = static_cast<float>(value);
  } else if (kind == TypeKind::Double) {
    At<double>(slot) = value;
  }
}

// Also false for Bool and the real kinds, which is what lets KeySlot go on to its real branch for
// a Double dictionary.
bool FitsInteger(TypeKind kind, int64_t value) {
  switch (kind) {
    case TypeKind::Int8:
      return InRange<int8_t>(value);
    case TypeKind::UInt8:
      return InRange<uint8_t>(value);
    case TypeKind::Int16:
      return InRange<int16_t>(value);
    case TypeKind::UInt16:
      return InRange<uint16_t>(value);
    case TypeKind::Int32:
      return InRange<int32_t>(value);
    case TypeKind::UInt32:
      return InRange<uint32_t>(value);
    case TypeKind::Int64:
    case TypeKind::UInt64:
      return true;
    default:
      return false;
  }
}

std::optional<int64_t> IntegerOf(const JsonKey& key) {
  return key.Visit([](const auto& value) -> std::optional<int64_t> {
    using T = std::decay_t<decltype(value)>;
    // bool counts as integral in C++, so it is excluded by name; otherwise the key true would pass
    // as 1. A double key gives no value even when it is whole, as 3.0 is.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      return static_cast<int64_t>(value);
    } else {
      return std::nullopt;
    }
  });
}

void ResetValue(const TypeInfo& type, void* slot) {
  switch (type.kind) {
    case TypeKind::Float:
    case TypeKind::Double:
      WriteReal(slot, type.kind, 0);
      return;
    case TypeKind::String:
      At<std::string>(slot).clear();
      return;
    case TypeKind::NullableString:
      At<std::optional<std::string>>(slot).reset();
      return;
    case TypeKind::Variant:
      At<Variant>(slot) = Variant();
      return;
    case TypeKind::Enum:
      WriteInteger(slot, type.underlying, 0);
      return;
    case TypeKind::Struct:
      // Goes through the type's full field list and not just the mapped ones, so a hidden field
      // does not keep its old value when LoadNewInstance refills a struct.
      for (const FieldInfo* field : type.AllFields()) ResetValue(field->Type(), field->In(slot));
      return;
    case TypeKind::Class:
      type.storeRef(slot, nullptr);
      return;
    case TypeKind::Array:
    case TypeKind::List:
    case TypeKind::Map:
    case TypeKind::Nullable:
      type.resize(slot, 0);
      return;
    default:
      WriteInteger(slot, type.kind, 0);
      return;
  }
}

}  // namespace quillon::JsonMapperExt
