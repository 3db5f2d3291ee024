#pragma once
/// Reading and writing the slots of registered types by their kind, for the object mapper.

#include <cstdint>
#include <optional>

#include "base/TypeInfo.h"
#include "data/json/JsonKey.h"

namespace quillon::JsonMapperExt {

/// The integer in a slot of an integer or boolean kind, sign- or zero-extended.
int64_t ReadInteger(const void* slot, TypeKind kind);
/// Stores the low bits of `value` into a slot of an integer or boolean kind.
void WriteInteger(void* slot, TypeKind kind, int64_t value);
/// Stores into a slot of kind Float or Double.
void WriteReal(void* slot, TypeKind kind, double value);
/// Whether `value` is in the range of an integer kind (uint64 values beyond int64 come as their pattern).
bool FitsInteger(TypeKind kind, int64_t value);
/// The value of a key of an integer kind, else none.
std::optional<int64_t> IntegerOf(const JsonKey& key);
/// Gives the slot the zero value of its type: 0, false, empty, no value, a null reference, and for a
/// record every field so.
void ResetValue(const TypeInfo& type, void* slot);

}  // namespace quillon::JsonMapperExt
