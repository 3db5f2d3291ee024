#pragma once
/// Small geometry and angle routines on the horizontal plane: yaws, steps toward targets, squared
/// distances, clipping and segment tests.

#include <cstdint>

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

/// A yaw is a heading in degrees on the x/z plane from +z toward +x (yaw 90 is +x); an angle is measured
/// from +x toward +z. All routines are pure and may be called from any thread.
namespace quillon::MathTool {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

inline constexpr float distanceEpsilon = 0.001f;
/// 1e-5, not the square of distanceEpsilon; kept as it has always been.
inline constexpr float distanceEpsilonSq = 0.00001f;

/// d normalised to [0, 360).
float FormatDegree(float d);
/// d normalised to [-180, 180).
float FormatDegree2(float d);
/// The angle of a direction, in (-180, 180].
float Dir2Angle(float dx, float dz);
/// The yaw of a direction, in [0, 360).
float Dir2Yaw(float dx, float dz);
/// The unit direction (x, 0, z) of a yaw.
Vector3 Yaw2Dir(float yaw);
/// src moved toward dst by at most delta degrees, the shorter way.
float AdvanceAngle(float src, float dst, float delta);
/// As AdvanceAngle for yaws; when src and dst are opposite, the sign of delta picks the way round.
float AdvanceYaw(float src, float dst, float delta);
/// src moved toward dst by at most delta.
float AdvanceValue(float src, float dst, float delta);

float SquareDistance(Vector3 a, Vector3 b);
float SquareDistance(Vector2 a, Vector2 b);
/// The squared distance on the x/z plane; y is ignored.
float SquareDistance2D(Vector3 a, Vector3 b);
float MaxComponent(Vector3 v);
float MinComponent(Vector3 v);
/// 0, 1 or 2: the smallest component; ties go to the later axis.
int32_t MinAxis(Vector3 v);
int32_t MaxAxis(Vector3 v);
/// a / b in double precision rounded to a float; 0 when b is 0.
float Div(int64_t a, int64_t b);

/// Clips the segment start to end against the rectangle. True with `hit` where the segment enters it
/// (or leaves it, when start lies inside); false with hit (0, 0) when the segment misses it.
bool RaycastRect(Vector2 start, Vector2 end, const Rect& rect, Vector2& hit);
/// The point of the segment a to b nearest to o.
Vector3 GetNearstPoint(Vector3 o, Vector3 a, Vector3 b);
/// Whether two segments meet, end points included, on the x/z plane; parallel ones never do.
bool Segment2DIntersect(Vector3 a1, Vector3 a2, Vector3 b1, Vector3 b2);
/// The same on (x, y).
bool Segment2DIntersect(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2);

}  // namespace quillon::MathTool
