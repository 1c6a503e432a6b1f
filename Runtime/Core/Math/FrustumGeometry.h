#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"

// Frustum corners are the world positions of the clip-cube corners in this order (x, y, z):
// (-,-,-) (+,-,-) (+,+,-) (-,+,-) on the near plane, then the same four on the far plane.
// A corner whose w is (nearly) zero becomes the origin.
void GetFrustumPoints(const Matrix4x4f& clipToWorld, Vector3f corners[8]);
// Corners of the part of the frustum between the depth fractions t0 and t1.
void GetFrustumSlicePoints(const Vector3f corners[8], Vector3f sliceCorners[8], float t0, float t1);
// Enclosing sphere of a slice, from corners 0, 3, 5 and 7.
void CalculateBoundingSphereFromFrustumPoints(const Vector3f corners[8], Vector3f& center, float& radius);
// Sphere through four points; coplanar points give non-finite results.
void CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& center, float& radius);
// Apex (the light position) followed by the four base corners at the given range.
void CalculateSpotLightPyramid(const Matrix4x4f& lightToWorld, Vector3f pyramid[5], float range,
                               float cotanHalfAngle);
// Projects v by m with the perspective division; a (nearly) zero w maps it to the origin.
Vector3f ProjectPointOrOrigin(const Matrix4x4f& m, const Vector3f& v);
