#pragma once
/// Components and annotations for the authoring side: notes on objects, a palette of tool settings, and
/// the descriptions development tools read from the environment classes. Nothing reads them at run time.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// A note attached to an object.
class Comment final : public Extends<Comment, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();
  std::string comment;
};

/// Settings of an authoring tool.
class VarScripts final : public Extends<VarScripts, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();
  engine::Vector3 euler;
  int32_t rowCount = 7;
  int32_t columnCount = 14;
  std::vector<engine::Color> colorArr;
};

/// Marks objects for the authoring editor. This engine has no editor, so it never acts.
class RunInEditor final : public Extends<RunInEditor, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();
};

namespace Proto {
/// The kinds of value a development tool edits.
enum class ValueType : int32_t {
  Int = 0,
  Float = 1,
  String = 2,
  Bool = 3,
  Vector2 = 4,
  Vector3 = 5,
  Vector4 = 6,
  Color = 7,
  Object = 8,
  Double = 9,
  Long = 10,
  Enum = 11,
  ArrayInt = 12,
  ArrayFloat = 13,
  ArrayString = 14,
  ColorHDR = 15,
  AssetPath = 16,
  Unknown = 99,
};
enum class SlotType : int32_t { None = 0, Input = 1, Output = 2, InAndOut = 3 };
}  // namespace Proto

/// One member of an object as a debug inspection lists it.
struct LuaValueInfo {
  std::string name;
  std::string valueType;
  std::string valueStr;
  bool isValue = false;
};

}  // namespace quillon
