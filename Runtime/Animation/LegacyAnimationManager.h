#pragma once
#include "Runtime/Core/Containers/IntrusiveList.h"

class Animation;

// Every Animation component that should animate, in one of two lists: the normal list, updated
// once per frame after the scripts' Update, and the fixed-step list of the components that
// animate physics, updated in every fixed step before the physics simulation. Each list keeps
// its members in the order they joined; a component joins at the end.
class LegacyAnimationManager
{
public:
    IntrusiveList<Animation>& GetList(bool fixedStep) { return fixedStep ? m_FixedStep : m_Normal; }
    // Updates the list of the current phase (the fixed-step list while a fixed step runs) with
    // the current time. Members that leave during the pass are not updated; members that join
    // are first updated in the next pass.
    void Update();
    void UpdateList(IntrusiveList<Animation>& list, double time);

private:
    IntrusiveList<Animation> m_Normal;
    IntrusiveList<Animation> m_FixedStep;
};

// The TimeManager's current time (the fixed-step time while a fixed step runs); 0 without one.
double GetAnimationGlobalTime();

// Null before the Animation class is initialised and after its clean-up.
LegacyAnimationManager* GetLegacyAnimationManager();
void CreateLegacyAnimationManager();
void DestroyLegacyAnimationManager();

// The player-loop hook of both animation slots (fixed step and frame): the manager's Update.
void UpdateLegacyAnimation();
