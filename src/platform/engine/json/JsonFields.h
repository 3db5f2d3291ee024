#pragma once

#include <string>
#include <string_view>

#include "base/TypeInfo.h"
#include "platform/engine/json/JsonValue.h"
#include "platform/engine/json/JsonWriter.h"

// Values described by the type registry, read from and written to JSON by field name. The JSON utility,
// scenes and templates share these rules: fields that are public or marked serialize-field are read and
// written, in declaration order with a base's fields first; non-serialized fields never are, read-only
// fields are written but not read. An absent key keeps the field's value; an unknown key is ignored, with a
// warning where the context asks for one.
// Structs nest as objects, lists and arrays as arrays, nullables as null or their value, enums as their
// numbers. References to counted objects (Ref fields, and lists of them) are left to a reference reader;
// without one they are neither read nor written.

namespace quillon::engine {

/// Reads the references that Ref fields hold; scenes resolve local ids and asset paths with one.
class JsonReferenceReader {
 public:
  virtual ~JsonReferenceReader() = default;
  /// Fills the Ref slot of class `type` from `value`; throws a JsonError naming `path` when it cannot.
  virtual void ReadReference(const JsonValue& value, const TypeInfo& type, void* slot,
                             std::string_view path) = 0;
};

/// Where values are being read from, for messages, and who reads references.
struct JsonFieldContext {
  std::string_view fileName;                  ///< may be empty
  JsonReferenceReader* references = nullptr;  ///< null: Ref fields are skipped
  /// The owner's fields declared by this type and its bases are left alone: the engine's own bases keep
  /// their state out of files. Null: every field is read.
  const TypeInfo* baseFieldsFrom = nullptr;
  /// Log a warning for each key that names no field of its type (a misspelt name, say), naming the file,
  /// the path and the type; the key is still skipped.
  bool warnUnknownFields = false;
};

/// The slot argument for a class object's fields: owners are passed as their Object base.
inline void* FieldOwner(Object& object) { return static_cast<void*>(&object); }

/// Overwrites the fields of `owner`, an object of class or struct `type`, from the members of `object`.
/// `path` names `owner` in messages ("objects[2].components[0]"), empty at the top.
void ReadJsonFields(const JsonValue& object, const TypeInfo& type, void* owner,
                    const JsonFieldContext& context, const std::string& path = {});

/// Writes the fields of `owner` as one JSON object; fields declared by `baseFieldsFrom` and its bases are
/// left out.
void WriteJsonFields(JsonWriter& writer, const TypeInfo& type, const void* owner,
                     const TypeInfo* baseFieldsFrom = nullptr);

/// "file: path: message", the form of every message about a field; either part may be empty.
std::string FieldMessage(std::string_view fileName, std::string_view path, std::string_view message);

/// Throws the JsonError of a value that does not fit its field: "file: path: message".
[[noreturn]] void ThrowFieldError(std::string_view fileName, std::string_view path, std::string_view message);

}  // namespace quillon::engine
