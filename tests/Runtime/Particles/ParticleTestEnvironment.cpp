#include <gtest/gtest.h>

#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Player/Startup/RegisterPlayerClasses.h"

namespace
{
// The player's classes with the particle system (its static initializer creates the manager and
// registers the message handlers), the mesh renderers a shape emits from, the cameras that draw
// particles and the renderer scene the particle renderer joins.
class ParticleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterPlayerClasses();
        RegisterObjectClasses();
        RegisterMonoClasses();
        RegisterParticleClasses();
        RegisterMeshComponentClasses();
        RegisterCameraComponentClasses();
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        BuildMessageDispatchTable();
        CreateRendererScene();
    }
};

const auto* const s_ParticleEnvironment = ::testing::AddGlobalTestEnvironment(new ParticleEnvironment);
}
