#pragma once
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ObjectTypes.h"

// One particle collision of the current frame, in world space.
struct ParticleCollisionEvent
{
    Vector3f intersection;
    Vector3f normal;
    Vector3f velocity; // the particle's total velocity before the collision
    InstanceID colliderInstanceID = kInstanceIDNone;
    InstanceID otherInstanceID = kInstanceIDNone; // the collider's rigid body, else the collider
};
