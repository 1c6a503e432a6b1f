#include <gtest/gtest.h>

#include "ParticleMessageRecorder.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Runtime/Player/Startup/RegisterPlayerClasses.h"

namespace
{
// The player's classes with physics, the particle system and the test's message recorder.
class ParticlePhysicsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterPlayerClasses();
        RegisterPhysicsComponentClasses();
        RegisterObjectClasses();
        RegisterMonoClasses();
        RegisterParticleClasses();
        QueueClassRegistrationOf<ParticleMessageRecorder>();
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        ParticleMessageRecorder::RegisterHandlers();
        BuildMessageDispatchTable();
    }
};

const auto* const s_ParticlePhysicsEnvironment = ::testing::AddGlobalTestEnvironment(new ParticlePhysicsEnvironment);
}
