#include <gtest/gtest.h>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

namespace
{
// The GI files are read through the engine's file layer; GI textures and the lightmap settings
// are objects of the build's classes, uploaded to a device that draws nothing.
class GIEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        CreateVirtualFileSystem();
        RunInitCallbacks();
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        InitializeManagerClassIDs();
        BuildMessageDispatchTable();
        GetScalarConverterRegistry().RegisterStandardConverters();
        SetMainGfxDevice(QUORL_NEW(GfxDeviceNull, kMemGfxDevice));
        // Albedo rendering applies shader passes.
        CreateGlobalShaderPassContext();
        ShaderKeywordMap::Create();
        FastPropertyNameTable::Create();
        ShaderTagNames::RegisterBuiltins();
    }
    void TearDown() override
    {
        ShaderTagNames::Destroy();
        FastPropertyNameTable::Destroy();
        ShaderKeywordMap::Destroy();
        DestroyGlobalShaderPassContext();
        DestroyMainGfxDevice();
        ClassRegistry::CleanupAllClasses();
        RunCleanupCallbacks();
        DestroyVirtualFileSystem();
    }
};

const testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new GIEnvironment());
}
