#include <gtest/gtest.h>

#include "PhysicsMessageRecorder.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Runtime/Player/Startup/RegisterPlayerClasses.h"

namespace
{
// The player's classes (physics among them) with the test's message recorder; the static
// initializers start physics and register the physics classes' message handlers.
class PhysicsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterPlayerClasses();
        RegisterMeshComponentClasses();
        RegisterPhysicsComponentClasses();
        RegisterObjectClasses();
        RegisterMonoClasses();
        QueueClassRegistrationOf<PhysicsMessageRecorder>();
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        PhysicsMessageRecorder::RegisterHandlers();
        BuildMessageDispatchTable();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new PhysicsEnvironment);
}
