#pragma once
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

// The argument of "OnAnimatorMoveBuiltin": the animator's root motion for this frame. The
// message carries it from the Animator to the Rigidbody that moves by it, which do not know each
// other.
struct AnimatorMoveRecord
{
    Vector3f deltaPosition;
    Quaternionf targetRotation;
    float gravityWeight = 1.0f;
    bool handled = false;
};
