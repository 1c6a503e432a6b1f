#pragma once
#include <cstdint>
#include <string>

#include "Tools/ContentGenerator/ModelBuilder.h"

// An Animator that rests in one pose and turns to a second when a trigger of its controller is
// set: two constant clips on the root's rotation and a two-state controller (names are known to
// the controller by their CRC-32, as the engine looks them up).
struct TriggeredPose
{
    std::string restState;
    std::string triggerState;
    std::string trigger;
    float turnDegrees;
};

// Adds the clips, the controller and the Animator to the game object.
void AddTriggeredAnimator(ModelBuilder& models, int64_t gameObject, const TriggeredPose& pose);
