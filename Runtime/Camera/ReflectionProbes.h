#pragma once
#include "Runtime/Camera/RenderNode.h"

class Transform;

// Reflection probes as renderers see them. Without probe components a renderer has no anchor
// probe; its sampling box follows the anchor rule alone.
namespace ReflectionProbes
{
// The anchor probe of a renderer (index and importance -1 when none) and the box it samples with:
// the world bounds, centred on the anchor's position when it has an anchor.
ReflectionProbeSample GetProbeAnchor(const Transform* anchor, const AABB& worldBounds);
}
