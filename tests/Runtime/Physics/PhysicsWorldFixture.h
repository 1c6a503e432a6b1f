#pragma once
#include "PhysicsMessageRecorder.h"
#include "PhysicsTestSupport.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/Rigidbody.h"

// A physics world made of game objects: the manager and a time manager (fixed step 0.02) are
// installed, bodies and colliders are built active, and steps are driven one fixed step at a time.
class PhysicsWorldTest : public PhysicsManagerTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    struct BodyOptions
    {
        bool rigidbody = false;
        bool trigger = false;
        bool kinematic = false;
        uint32_t receiverMask = 0; // a recorder is attached when not ~0
        bool recorder = true;
    };
    GameObject& MakeBox(const char* name, const Vector3f& position, const Vector3f& size, const BodyOptions& options, GameObject* parent = nullptr);
    void Step(int count = 1);
    // The recorded messages with the name, or of any name when empty.
    static std::vector<RecordedPhysicsMessage> Messages(const std::string& message, const std::string& gameObject = "");
    template<class T>
    static T& Get(GameObject& gameObject)
    {
        return *static_cast<T*>(gameObject.FindComponentByExactClassID(T::kClassID));
    }

    TimeManager* m_Time = nullptr;
};
