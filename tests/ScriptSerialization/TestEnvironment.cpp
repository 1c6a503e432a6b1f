#include <gtest/gtest.h>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "SceneScripts.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "Tools/DataBuilder/DataBuilderScripting.h"

namespace
{
// The engine's classes, the file system and the runtime with the engine image and the scene scripts, started as
// the data builder starts them, so the tests both describe scenes and load them.
class ScriptSceneEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        CurrentThread::InitMainThreadID();
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        AddScriptImageRegistration(&scenescripts::RegisterSceneScripts);
        StartDataBuilderScripting({ kQuorlEngineImage, scenescripts::kSceneScriptsImage });
        CreateVirtualFileSystem();
        CreateAsyncReadManager();
    }
    void TearDown() override
    {
        DestroyAsyncReadManager();
        DestroyVirtualFileSystem();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ScriptSceneEnvironment);
}
