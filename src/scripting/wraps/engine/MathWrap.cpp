/*
 * Registers the value forms by name and kind, then Rect and Matrix4x4 as structs with their
 * members, then the Space enum. The functions in the unnamed namespace adapt engine members to the
 * plain signatures the binder takes, with the bound value as first parameter. Fields and members
 * that already fit are bound directly.
 */
#include "platform/engine/object/Transform.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Rect;
using engine::Vector2;

namespace {
float XMin(const Rect& rect) { return rect.XMin(); }
float YMin(const Rect& rect) { return rect.YMin(); }
float XMax(const Rect& rect) { return rect.XMax(); }
float YMax(const Rect& rect) { return rect.YMax(); }
// The edge setters take the Rect by non-const reference, so the change lands in the Rect the
// binder hands over and not in a copy.
void SetXMin(Rect& rect, float value) { rect.SetXMin(value); }
void SetYMin(Rect& rect, float value) { rect.SetYMin(value); }
void SetXMax(Rect& rect, float value) { rect.SetXMax(value); }
void SetYMax(Rect& rect, float value) { rect.SetYMax(value); }
bool Contains(Rect& rect, Vector2 point) { return rect.Contains(point); }
bool Overlaps(Rect& rect, Rect other) { return rect.Overlaps(other); }
using engine::Matrix4x4;
Matrix4x4 Identity() { return Matrix4x4::Identity(); }
Matrix4x4 Inverse(const Matrix4x4& m) { return m.Inverse(); }
// The receiver is the left operand: a script's a:Multiply(b) gives a * b. Matrix products depend
// on the order, so swapping the two would change the result.
Matrix4x4 Multiply(const Matrix4x4& a, Matrix4x4 b) { return a * b; }
// Takes edges, low pair first and high pair second. The four floats share one type, so a swapped
// pair would still compile.
Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}
}  // namespace

void Engine_MathWrap::Register(lua::Binder& binder) {
  // These are the same eight kinds that the FormOf specialisations in EngineValues.h carry. They
  // are registered by kind, with no members listed here.
  binder.AddFormClass("Vector2", lua::FormKind::Vector2);
  binder.AddFormClass("Vector3", lua::FormKind::Vector3);
  binder.AddFormClass("Vector4", lua::FormKind::Vector4);
  binder.AddFormClass("Color", lua::FormKind::Color);
  binder.AddFormClass("Quaternion", lua::FormKind::Quaternion);
  binder.AddFormClass("Bounds", lua::FormKind::Bounds);
  binder.AddFormClass("Ray", lua::FormKind::Ray);
  binder.AddFormClass("LayerMask", lua::FormKind::LayerMask);
  // x, y, width and height reach the fields themselves, while the edges, position, size and center
  // go through functions. min and max have a getter alone.
  binder.Struct<Rect>("Rect")
      .Constructor<>()
      .Constructor<float, float, float, float>()
      .Function("MinMaxRect", &MinMaxRect)
      .Method("Contains", &Contains)
      .Method("Overlaps", &Overlaps)
      .Variable("x", &Rect::x)
      .Variable("y", &Rect::y)
      .Variable("width", &Rect::width)
      .Variable("height", &Rect::height)
      .Property("xMin", &XMin, &SetXMin)
      .Property("yMin", &YMin, &SetYMin)
      .Property("xMax", &XMax, &SetXMax)
      .Property("yMax", &YMax, &SetYMax)
      .Property("position", &Rect::Position, &Rect::SetPosition)
      .Property("size", &Rect::Size, &Rect::SetSize)
      .Property("center", &Rect::Center, &Rect::SetCenter)
      .Getter("min", &Rect::Min)
      .Getter("max", &Rect::Max)
      .End();
  // Each read of inverse calls Inverse() again, as no result is kept here.
  binder.Struct<Matrix4x4>("Matrix4x4")
      .Constructor<>()
      .Function("TRS", &Matrix4x4::TRS)
      .Function("Translate", &Matrix4x4::Translate)
      .Function("Scale", &Matrix4x4::Scale)
      .Method("MultiplyPoint", &Matrix4x4::MultiplyPoint)
      .Method("MultiplyPoint3x4", &Matrix4x4::MultiplyPoint3x4)
      .Method("Multiply", &Multiply)
      .StaticProperty("identity", &Identity)
      .Getter("inverse", &Inverse)
      .End();
  binder.Enum<engine::Space>("Space");
}

}  // namespace quillon::wraps
