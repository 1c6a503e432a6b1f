#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

// One particle message as a receiver saw it.
struct RecordedParticleMessage
{
    std::string gameObject;
    std::string message;
    std::string other; // the other game object of a collision message
};

// A native receiver of "OnParticleCollision" and "OnParticleTrigger".
class ParticleMessageRecorder : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(ParticleMessageRecorder, Component, 325) // a ClassID no engine class has

public:
    explicit ParticleMessageRecorder(MemoryLabel label) : Component(label) {}
    static void RegisterHandlers();

    static std::vector<RecordedParticleMessage>& Log();
    // Called with every message as it arrives, when set.
    static std::function<void(ParticleMessageRecorder&)>& OnMessage();
};
