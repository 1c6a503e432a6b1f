#pragma once
#include "Runtime/Objects/IAnimation.h"

// The animation module object: the other subsystems register their animatable property kinds
// through it.
class KinemoAnimation : public IAnimation
{
public:
    void RegisterPropertyBinding(int classID, int customKind, IAnimationBinding* binding) override;
};

// Adds the module's creation (engine initialisation) and release (engine cleanup) to the module
// lifecycle callbacks.
void RegisterAnimationModule();
