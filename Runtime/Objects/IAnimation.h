#pragma once

class IAnimationBinding;

// The animation module as the core and the other subsystems see it (GetKinemoAnimationModule
// answers null when animation is not part of the build).
class IAnimation
{
public:
    // Makes a kind of animatable property of a class known to the curve binders.
    virtual void RegisterPropertyBinding(int classID, int customKind, IAnimationBinding* binding) = 0;

    virtual ~IAnimation() = default;
};
