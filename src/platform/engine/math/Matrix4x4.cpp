/*
 * Builds 4x4 transforms from positions, rotations, scales and view volumes, multiplies and inverts
 * them, and reads rotation and scale back out. Access by number runs through At, which checks both
 * indices before it picks a member, while the projections, the inverse and the vector product name
 * the elements directly. Rotations arrive as quaternions: the turned axes become the first three
 * columns, and Rotation() later hands two of those columns to Quaternion::LookRotation. The
 * arithmetic returns new matrices, and the setters write into the matrix they are called on.
 */
#include "platform/engine/math/Matrix4x4.h"

#include "base/Error.h"
#include "base/Text.h"

namespace quillon::engine {

namespace {

// The elements column by column, so that an index reaches a named member without pointer arithmetic.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

void CheckIndex(int index) {
  // Row and column are checked apart because a bad pair can still land inside the table: row 4,
  // column 0 would give index 4, which is m01.
  if (index < 0 || index > 3) throw IndexError("Matrix4x4 index out of range");
}

}  // namespace

float& Matrix4x4::At(int row, int column) {
  CheckIndex(row);
  CheckIndex(column);
  // Four entries per column: row 1, column 3 gives 3 * 4 + 1 = 13, the entry for m13.
  return this->*kElements[column * 4 + row];
}

// Dropping const is sound here because the other overload only forms a reference, and the value is
// copied out of it at once.
float Matrix4x4::At(int row, int column) const { return const_cast<Matrix4x4&>(*this).At(row, column); }

Vector4 Matrix4x4::GetColumn(int index) const {
  return {At(0, index), At(1, index), At(2, index), At(3, index)};
}
Vector4 Matrix4x4::GetRow(int index) const {
  return {At(index, 0), At(index, 1), At(index, 2), At(index, 3)};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
  // A bad index throws in the first At call, before anything is written, so the matrix stays as it
  // was.
  for (int row = 0; row < 4; ++row) At(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, Vector4 row) {
  for (int column = 0; column < 4; ++column) At(index, column) = row[column];
}

Matrix4x4 Matrix4x4::FromColumns(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
  Matrix4x4 m;
  m.SetColumn(0, c0);
  m.SetColumn(1, c1);
  m.SetColumn(2, c2);
  m.SetColumn(3, c3);
  return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
  Matrix4x4 m = Identity();
  m.m03 = offset.x;
  m.m13 = offset.y;
  m.m23 = offset.z;
  return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  // Column i of a rotation matrix is where axis i ends up, so turning the three axes gives the
  // whole matrix. The quaternion should have unit length, since the product does not normalise it.
  Vector3 right = q * Vector3::Right();
  Vector3 up = q * Vector3::Up();
  Vector3 forward = q * Vector3::Forward();
  return FromColumns(Vector4(right), Vector4(up), Vector4(forward), {0, 0, 0, 1});
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
  Matrix4x4 m;
  m.m00 = scale.x;
  m.m11 = scale.y;
  m.m22 = scale.z;
  m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  // Scaling each turned axis gives the same matrix as Translate * Rotate * Scale without two full
  // products. Scale therefore acts along the object's own axes, before the rotation.
  Vector3 right = rotation * Vector3::Right() * scale.x;
  Vector3 up = rotation * Vector3::Up() * scale.y;
  Vector3 forward = rotation * Vector3::Forward() * scale.z;
  return FromColumns(Vector4(right), Vector4(up), Vector4(forward), Vector4(position, 1.0f));
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
  // Half the vertical angle sets the zoom: 90 degrees gives tan 45 = 1 and so m11 = 1. An angle of
  // 0, an aspect of 0 or equal planes would divide by zero.
  float cotangent = 1.0f / Mathf::Tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  float depth = zNear - zFar;
  Matrix4x4 m;
  m.m00 = cotangent / aspect;
  m.m11 = cotangent;
  m.m22 = (zFar + zNear) / depth;
  m.m23 = 2.0f * zFar * zNear / depth;
  // Makes w equal to -z, so the camera looks down -z and the later divide shrinks distant points.
  // With planes 1 and 3, m22 is -2 and m23 is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3
  // = 1.
  m.m32 = -1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m = Identity();
  // Each axis is scaled to a span of 2 and then shifted to centre on 0. For left 0 and right 800,
  // m00 is 0.0025 and m03 is -1, so x = 800 lands on 1. Opposite edges must differ.
  m.m00 = 2.0f / (right - left);
  m.m11 = 2.0f / (top - bottom);
  m.m22 = -2.0f / (zFar - zNear);
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  return m;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  // Summing into a separate matrix keeps the operands intact, so m = m * m works. The right factor
  // acts on a vector first.
  Matrix4x4 out;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
      out.At(row, column) = sum;
    }
  }
  return out;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
          m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
          m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
  Vector4 h = *this * Vector4(point, 1.0f);
  // A w of 0 has no finite point to divide down to, so the coordinates are passed on undivided.
  float w = h.w == 0.0f ? 1.0f : 1.0f / h.w;
  return {h.x * w, h.y * w, h.z * w};
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 out;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) out.At(column, row) = At(row, column);
  }
  return out;
}

Quaternion Matrix4x4::Rotation() const {
  // LookRotation normalises forward and rebuilds the right axis, so positive scale drops out.
  // Column 0 is not read, which means a mirrored x axis does not show in the result.
  Vector3 forward(m02, m12, m22);
  Vector3 up(m01, m11, m21);
  return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::LossyScale() const {
  // Lengths carry no sign: a scale of (-2, 1, 1) reads back as (2, 1, 1).
  return {Vector3(m00, m10, m20).Magnitude(), Vector3(m01, m11, m21).Magnitude(),
          Vector3(m02, m12, m22).Magnitude()};
}

// Cofactor expansion through the 2x2 minors of the lower and upper row pairs.
float Matrix4x4::Determinant() const {
  // The s terms come from rows 0 and 1, the c terms from rows 2 and 3, both over column pairs 01,
  // 02, 03, 12, 13, 23. Each product joins pairs that share no column, such as s0 with c5.
  float s0 = m00 * m11 - m10 * m01, s1 = m00 * m12 - m10 * m02, s2 = m00 * m13 - m10 * m03;
  float s3 = m01 * m12 - m11 * m02, s4 = m01 * m13 - m11 * m03, s5 = m02 * m13 - m12 * m03;
  float c5 = m22 * m33 - m32 * m23, c4 = m21 * m33 - m31 * m23, c3 = m21 * m32 - m31 * m22;
  float c2 = m20 * m33 - m30 * m23, c1 = m20 * m32 - m30 * m22, c0 = m20 * m31 - m30 * m21;
  return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

Matrix4x4 Matrix4x4::Inverse() const {
  float s0 = m00 * m11 - m10 * m01, s1 = m00 * m12 - m10 * m02, s2 = m00 * m13 - m10 * m03;
  float s3 = m01 * m12 - m11 * m02, s4 = m01 * m13 - m11 * m03, s5 = m02 * m13 - m12 * m03;
  float c5 = m22 * m33 - m32 * m23, c4 = m21 * m33 - m31 * m23, c3 = m21 * m32 - m31 * m22;
  float c2 = m20 * m33 - m30 * m23, c1 = m20 * m32 - m30 * m22, c0 = m20 * m31 - m30 * m21;
  float determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // Only an exact zero counts as singular; a tiny determinant goes on and yields very large
  // elements.
  if (determinant == 0.0f) return Matrix4x4();
  float k = 1.0f / determinant;
  Matrix4x4 r;
  // Each element is a cofactor of the transposed position over the determinant, built from the
  // same minors. For Scale(2, 2, 1), s0 is 4 and c5 is 1, so k is 0.25 and m00 becomes 2 * 1 *
  // 0.25 = 0.5.
  r.m00 = (m11 * c5 - m12 * c4 + m13 * c3) * k;
  r.m01 = (-m01 * c5 + m02 * c4 - m03 * c3) * k;
  r.m02 = (m31 * s5 - m32 * s4 + m33 * s3) * k;
  r.m03 = (-m21 * s5 + m22 * s4 - m23 * s3) * k;
  r.m10 = (-m10 * c5 + m12 * c2 - m13 * c1) * k;
  r.m11 = (m00 * c5 - m02 * c2 + m03 * c1) * k;
  r.m12 = (-m30 * s5 + m32 * s2 - m33 * s1) * k;
  r.m13 = (m20 * s5 - m22 * s2 + m23 * s1) * k;
  r.m20 = (m10 * c4 - m11 * c2 + m13 * c0) * k;
  r.m21 = (-m00 * c4 + m01 * c2 - m03 * c0) * k;
  r.m22 = (m30 * s4 - m31 * s2 + m33 * s0) * k;
  r.m23 = (-m20 * s4 + m21 * s2 - m23 * s0) * k;
  r.m30 = (-m10 * c3 + m11 * c1 - m12 * c0) * k;
  r.m31 = (m00 * c3 - m01 * c1 + m02 * c0) * k;
  r.m32 = (-m30 * s3 + m31 * s1 - m32 * s0) * k;
  r.m33 = (m20 * s3 - m21 * s1 + m22 * s0) * k;
  return r;
}

std::string Matrix4x4::ToString() const {
  std::string text;
  for (int row = 0; row < 4; ++row) {
    text += Format("{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n", At(row, 0), At(row, 1), At(row, 2), At(row, 3));
  }
  return text;
}

const TypeInfo& DescribeType(TypeTag<Matrix4x4>) {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The registered names start with e, unlike the members.
  static const TypeInfo type = [] {
    StructBuilder<Matrix4x4> builder("Engine.Matrix4x4");
    builder.Field("e00", &Matrix4x4::m00).Field("e01", &Matrix4x4::m01).Field("e02", &Matrix4x4::m02);
    builder.Field("e03", &Matrix4x4::m03).Field("e10", &Matrix4x4::m10).Field("e11", &Matrix4x4::m11);
    builder.Field("e12", &Matrix4x4::m12).Field("e13", &Matrix4x4::m13).Field("e20", &Matrix4x4::m20);
    builder.Field("e21", &Matrix4x4::m21).Field("e22", &Matrix4x4::m22).Field("e23", &Matrix4x4::m23);
    builder.Field("e30", &Matrix4x4::m30).Field("e31", &Matrix4x4::m31).Field("e32", &Matrix4x4::m32);
    builder.Field("e33", &Matrix4x4::m33);
    return builder.Build();
  }();
  return type;
}

}  // namespace quillon::engine
