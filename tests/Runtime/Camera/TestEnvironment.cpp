#include <gtest/gtest.h>

#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Player/RegisterAllClasses.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"

namespace
{
// The build's classes with their class callbacks (the graphics settings' creates the camera
// registry), and the stored-value converters older data needs.
class CameraEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        InitializeManagerClassIDs();
        BuildMessageDispatchTable();
        GetScalarConverterRegistry().RegisterStandardConverters();
    }
    void TearDown() override { ClassRegistry::CleanupAllClasses(); }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new CameraEnvironment);
}
