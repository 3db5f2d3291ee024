#pragma once
/// A 4x4 transform matrix, column-major, acting on column vectors: p' = M * p.

#include <array>
#include <string>

#include "base/TypeInfo.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace quillon::engine {

/// Sixteen floats named mRowColumn; all zero by default (use Identity()).
struct Matrix4x4 {
  float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
  float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
  float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
  float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

  static constexpr Matrix4x4 Identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
  }
  static Matrix4x4 FromColumns(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3);
  static Matrix4x4 Translate(Vector3 offset);
  static Matrix4x4 Rotate(Quaternion rotation);
  static Matrix4x4 Scale(Vector3 scale);
  /// Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  /// Perspective projection with a vertical field of view in degrees, into clip space z in [-1, 1].
  static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  /// Element by row and column, 0 to 3; others throw IndexError.
  float& At(int row, int column);
  float At(int row, int column) const;
  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, Vector4 column);
  void SetRow(int index, Vector4 row);

  float Determinant() const;
  /// The inverse; a singular matrix gives all zeros.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;
  /// The translation column.
  Vector3 GetPosition() const { return {m03, m13, m23}; }
  /// The rotation of an orthogonal matrix with positive scale.
  Quaternion Rotation() const;
  /// The length of each of the first three columns.
  Vector3 LossyScale() const;

  /// A point through the full matrix, divided by w.
  Vector3 MultiplyPoint(Vector3 point) const;
  /// A point through the affine part only (no projection), faster.
  Vector3 MultiplyPoint3x4(Vector3 point) const {
    return {m00 * point.x + m01 * point.y + m02 * point.z + m03,
            m10 * point.x + m11 * point.y + m12 * point.z + m13,
            m20 * point.x + m21 * point.y + m22 * point.z + m23};
  }
  /// A direction: no translation.
  Vector3 MultiplyVector(Vector3 vector) const {
    return {m00 * vector.x + m01 * vector.y + m02 * vector.z,
            m10 * vector.x + m11 * vector.y + m12 * vector.z,
            m20 * vector.x + m21 * vector.y + m22 * vector.z};
  }

  /// Four rows of four values with five decimals, tab-separated.
  std::string ToString() const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) = default;
};

const TypeInfo& DescribeType(TypeTag<Matrix4x4>);

}  // namespace quillon::engine
