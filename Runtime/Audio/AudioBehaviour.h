#pragma once
#include "Runtime/Objects/Behaviour/Behaviour.h"

// The base of the audio components. They never join the behaviour update managers: enabling
// registers them with the audio manager, which calls their frame and fixed-step hooks itself.
class AudioBehaviour : public Behaviour
{
    QUORL_DECLARE_OBJECT_CLASS(AudioBehaviour, Behaviour, 180)

public:
    explicit AudioBehaviour(MemoryLabel label) : Behaviour(label) {}
};
