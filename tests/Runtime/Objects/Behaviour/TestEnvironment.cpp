#include <gtest/gtest.h>

#include "Fixtures/ScriptLikeBehaviour.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Behaviour/RegisterBehaviourClasses.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"

QUORL_IMPLEMENT_OBJECT_CLASS(behaviourtest::ScriptLikeBehaviour)

namespace
{
// The build's classes (the object classes include the scene ones) and the script-like test behaviour, with their static set-up.
class BehaviourClassesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterObjectClasses();
        RegisterMonoClasses();
        RegisterBehaviourClasses();
        ClassRegistry::InitializeAllClasses();
        behaviourtest::ScriptLikeBehaviour::InitClassRecord();
        ClassRegistry::InitializeAllClasses();
        ClassRegistry::CallStaticInitializers();
    }
    void TearDown() override { ClassRegistry::CleanupAllClasses(); }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new BehaviourClassesEnvironment);
}
