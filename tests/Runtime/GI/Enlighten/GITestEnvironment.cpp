#include <gtest/gtest.h>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Player/RegisterAllClasses.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"
#include "TestSupport/GfxDeviceNull.h"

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
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        InitializeManagerClassIDs();
        BuildMessageDispatchTable();
        GetScalarConverterRegistry().RegisterStandardConverters();
        SetMainGfxDevice(QUORL_NEW(GfxDeviceNull, kMemGfxDevice));
    }
    void TearDown() override
    {
        DestroyMainGfxDevice();
        ClassRegistry::CleanupAllClasses();
        DestroyVirtualFileSystem();
    }
};

const testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new GIEnvironment());
}
