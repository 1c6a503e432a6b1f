#pragma once
#include "Runtime/Kinemo/KinemoMathTypes.h"

namespace kinemo::human
{
// The weighted shortest-arc turn that brings the point the look axis reaches from the pivot onto
// the target, both seen from the bone's position: the current look point is the pivot moved back
// along the look axis (turned by frame) by the target's distance. Only weight.x is used; 0 gives
// the identity. A look point or target at the bone's position has no direction to turn between, so
// the bone stays unturned (the identity).
math::float4 LookAtRotation(const math::xform& bone, const math::float3& pivot, const math::float4& frame, const math::float3& lookAxis,
                            const math::float3& target, const math::float4& weight);
}
