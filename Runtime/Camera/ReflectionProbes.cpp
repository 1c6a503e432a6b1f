#include "Runtime/Camera/ReflectionProbes.h"

#include "Runtime/Objects/Transform/Transform.h"

ReflectionProbeSample ReflectionProbes::GetProbeAnchor(const Transform* anchor, const AABB& worldBounds)
{
    ReflectionProbeSample sample;
    sample.box = worldBounds;
    if (anchor != nullptr)
        sample.box.m_Center = anchor->GetWorldPosition();
    return sample;
}
