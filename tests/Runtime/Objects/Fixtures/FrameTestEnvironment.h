#pragma once
// Registers the build's classes and runs their static set-up once per test program. Include in
// one source file per program.
#include <gtest/gtest.h>

#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"

namespace frametest
{
class BuildClassesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterObjectClasses();
        RegisterMonoClasses();
        ClassRegistry::InitializeAllClasses();
        ClassRegistry::CallStaticInitializers();
    }
    void TearDown() override { ClassRegistry::CleanupAllClasses(); }
};

inline const auto* const s_BuildClassesEnvironment = ::testing::AddGlobalTestEnvironment(new BuildClassesEnvironment);
}
