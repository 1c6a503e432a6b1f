#pragma once
#include <string>
#include <vector>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Physics/PhysicsReports.h"

// One physics message as a receiver saw it.
struct RecordedPhysicsMessage
{
    std::string gameObject;
    std::string message;
    std::string other;   // the other collider's game object, or the other side's for collisions
    int step = 0;        // the fixed step it came in
    CollisionRecord collision; // a copy, for collision messages
    uint8_t side = 0;
};

// A native receiver of the six trigger and collision messages; its event mask is set before it is attached.
class PhysicsMessageRecorder : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(PhysicsMessageRecorder, Component, 325) // a ClassID no engine class has

public:
    explicit PhysicsMessageRecorder(MemoryLabel label) : Component(label) {}
    static void RegisterHandlers();

    uint32_t GetEventMask() const override { return m_Mask; }
    // Read by the game object when the recorder is attached.
    void SetMask(uint32_t mask) { m_Mask = mask; }

    static std::vector<RecordedPhysicsMessage>& Log();
    static int& CurrentStep();
    // Called with every message as it arrives, when set.
    static void (*&OnMessage())(PhysicsMessageRecorder&, const RecordedPhysicsMessage&);

private:
    uint32_t m_Mask = 0;
};
