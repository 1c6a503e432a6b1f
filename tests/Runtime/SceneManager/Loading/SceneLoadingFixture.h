/*
 * Gives the scene loading tests a data folder on disk and a fresh persistent manager and scene
 * manager for one test at a time. A test writes its files with Write, starts a load and pumps the
 * preload queue with FramesUntilDone. Function-local statics hold what the callbacks report, and
 * SetUp resets them because they outlive a test.
 */
#pragma once
#include <string>
#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Objects/AsyncOperation.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/SceneManager/RuntimeSceneManager.h"
#include "Runtime/Serialize/Fixtures/FileFixtures.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

namespace sceneloadingtest
{
inline std::vector<int64_t>& LevelWasLoadedCalls()
{
    static std::vector<int64_t> calls;
    return calls;
}

inline void RecordLevelWasLoaded(Object*, int, MessageData* data)
{
    // A message without data is recorded as -1, so it can't pass for the build index 1 that a test
    // expects.
    LevelWasLoadedCalls().push_back(data != nullptr ? data->scalar : -1);
}

inline int& SceneLoadCompletedCalls()
{
    static int calls = 0;
    return calls;
}

inline void RecordSceneLoadCompleted() { ++SceneLoadCompletedCalls(); }

// A data folder made by the data builder, the current directory of a fresh persistent manager
// and scene manager.
class SceneLoadingTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        scenetest::SceneTest::SetUp();
        LevelWasLoadedCalls().clear();
        SceneLoadCompletedCalls() = 0;
        GlobalCallbacks::Get().sceneLoadCompleted.Register(&RecordSceneLoadCompleted);
        m_SavedDirectory = GetVirtualFileSystem()->GetCurrentDirectory();
        GetVirtualFileSystem()->SetCurrentDirectory(m_Folder.path.c_str());
        CreatePersistentManager();
        CreateSceneManager();
    }

    void TearDown() override
    {
        // Stopping the queue comes first, so no preload work runs while the objects and managers
        // below are destroyed.
        PreloadOperationQueue::StopIfCreated();
        GlobalCallbacks::Get().sceneLoadCompleted.Unregister(&RecordSceneLoadCompleted);
        // Objects still pending are integrated so that the class sweep can find and destroy them.
        GetPersistentManager().IntegrateAllPending();
        for (ClassID classID : { kClassIDComponent, kClassIDGameObject, kClassIDGameManager, kClassIDNamedObject })
            DestroyAllOfClass(classID);
        DestroySceneManager();
        DestroyPersistentManager();
        GetVirtualFileSystem()->SetCurrentDirectory(m_SavedDirectory.c_str());
        scenetest::SceneTest::TearDown();
    }

    void Write(const std::string& name, const std::string& json) { fileprobes::WriteFixture(m_Folder.path, name, json); }

    // Runs player frames until the operation is done, at most the given number.
    static int FramesUntilDone(AsyncOperation& operation, int maxFrames)
    {
        // A return of maxFrames can mean either done on the last frame or given up, so callers
        // check IsDone afterwards.
        int frames = 0;
        while (!operation.IsDone() && frames < maxFrames)
        {
            PreloadOperationQueue::Get().UpdatePreloading();
            ++frames;
            Thread::Sleep(0.005);
        }
        return frames;
    }

    static GameObject* FindGameObject(const char* name)
    {
        std::vector<Object*> all;
        Object::FindAllObjectsOfClass(kClassIDGameObject, all, false);
        // With duplicate names the first match wins; null means that no integrated game object has
        // the name.
        for (Object* object : all)
            if (std::string(object->GetName()) == name)
                return static_cast<GameObject*>(object);
        return nullptr;
    }

    fileprobes::TemporaryFolder m_Folder;
    std::string m_SavedDirectory;
};
}
