#include <gtest/gtest.h>

#include "TestSupport/TestRenderer.h"
#include "VisibilityRecorder.h"

#include "Runtime/RenderNodes/LODGroupManager.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
// The runtime's modules (the built-in resource table among them), the build's classes with their
// class callbacks (the graphics settings' creates the camera registry), the stored-value converters
// older data needs, the renderer scene and the LOD groups, and the tests' renderer and message
// recorder.
class CameraEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RunInitCallbacks();
        RegisterAllClasses();
        QueueClassRegistrationOf<TestRenderer>();
        QueueClassRegistrationOf<VisibilityRecorder>();
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        VisibilityRecorder::RegisterHandlers();
        InitializeManagerClassIDs();
        BuildMessageDispatchTable();
        GetScalarConverterRegistry().RegisterStandardConverters();
        CreateRendererScene();
        CreateLODGroupManager();
        CreateGlobalShaderPassContext();
        ShaderKeywordMap::Create();
        // The property names with the built-in parameter names, and the shader tag names.
        FastPropertyNameTable::Create();
        ShaderTagNames::RegisterBuiltins();
    }
    void TearDown() override
    {
        ShaderTagNames::Destroy();
        FastPropertyNameTable::Destroy();
        ShaderKeywordMap::Destroy();
        DestroyGlobalShaderPassContext();
        DestroyLODGroupManager();
        DestroyRendererScene();
        ClassRegistry::CleanupAllClasses();
        RunCleanupCallbacks();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new CameraEnvironment);
}
