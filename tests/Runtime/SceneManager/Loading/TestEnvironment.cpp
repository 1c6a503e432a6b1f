/*
 * Sets up once, before the first test runs, the process-wide classes, message dispatch and file
 * services that the scene loading tests rely on, and takes the services down after the last.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Scene/Fixtures/SceneTestClassDefinitions.h"
#include "Runtime/Player/Startup/RegisterPlayerClasses.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"
#include "SceneLoadingFixture.h"

namespace
{
class SceneLoadingEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterPlayerClasses();
        scenetest::SetUpSceneTestClasses();
        InitializeManagerClassIDs();
        // The handler must be registered before the table is built from the registrations.
        GetMessageDispatchTable()->RegisterHandler(scenetest::MonoBehaviour::kClassID, kOnLevelWasLoaded,
                                                   &sceneloadingtest::RecordLevelWasLoaded, kMessageParameterInt);
        BuildMessageDispatchTable();
        CreateVirtualFileSystem();
        CreateAsyncReadManager();
        GetScalarConverterRegistry().RegisterStandardConverters();
    }
    void TearDown() override
    {
        // The queue goes before the file services that its loads read through.
        PreloadOperationQueue::Destroy();
        DestroyAsyncReadManager();
        DestroyVirtualFileSystem();
    }
};

// GoogleTest owns and deletes the environment.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new SceneLoadingEnvironment);
}
