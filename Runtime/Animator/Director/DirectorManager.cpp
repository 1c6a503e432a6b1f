#include "Runtime/Animator/Director/DirectorManager.h"

#include "Runtime/Animator/Director/Playable.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"

namespace
{
DirectorManager* s_Instance = nullptr;

void PrepareDirectorFrame()
{
    if (s_Instance != nullptr)
        s_Instance->PrepareFrame();
}

// The player shuts scripting down before the engine's clean-up runs: destroyed playables let go of
// their script objects while the runtime still lives.
void DrainBeforeScriptingStops()
{
    if (s_Instance != nullptr)
        s_Instance->DrainDeletionQueue();
}

const InitCleanupRegistration s_Registration([](void*) { DirectorManager::Create(); }, [](void*) { DirectorManager::Destroy(); }, 0);
}

void DirectorManager::Create()
{
    if (s_Instance == nullptr)
        s_Instance = QUORL_NEW(DirectorManager, kMemDirector);
    GetPlayerLoopCallbacks().DirectorPrepareFrame = &PrepareDirectorFrame;
    if (!GlobalCallbacks::Get().playerQuit.IsRegistered(&DrainBeforeScriptingStops))
        GlobalCallbacks::Get().playerQuit.Register(&DrainBeforeScriptingStops);
}

void DirectorManager::Destroy()
{
    GlobalCallbacks::Get().playerQuit.Unregister(&DrainBeforeScriptingStops);
    QUORL_DELETE(s_Instance, kMemDirector);
    s_Instance = nullptr;
}

DirectorManager& DirectorManager::Get() { return *s_Instance; }


DirectorManager::~DirectorManager() { DrainDeletionQueue(); }

void DirectorManager::DetachFromOutputs(Playable& playable)
{
    for (int32_t output = 0; output < playable.GetOutputCount(); ++output)
    {
        Playable* target = playable.GetOutput(output);
        if (target == nullptr)
            continue;
        for (int32_t input = 0; input < target->GetInputCount(); ++input)
            if (target->GetInput(input) == &playable)
                target->SetInputConnection(nullptr, input);
        playable.SetOutputConnection(nullptr, output);
    }
}

void DirectorManager::DestroyPlayable(Playable* playable)
{
    if (playable == nullptr || !playable->MarkDestroyed())
        return;
    DetachFromOutputs(*playable);
    for (int32_t input = 0; input < playable->GetInputCount(); ++input)
    {
        Playable* source = playable->GetInput(input);
        if (source == nullptr)
            continue;
        Playable::Disconnect(playable, input);
        DestroyPlayable(source);
    }
    if (PlayableHandleNode* node = playable->GetHandleNode())
    {
        node->playable = nullptr;
        ++node->version;
    }
    std::lock_guard<std::mutex> lock(m_DeletionMutex);
    m_DeletionQueue.push_back(playable);
}

void DirectorManager::DrainDeletionQueue()
{
    std::vector<Playable*> queued;
    {
        std::lock_guard<std::mutex> lock(m_DeletionMutex);
        queued.swap(m_DeletionQueue);
    }
    for (Playable* playable : queued)
    {
        playable->ReleaseManaged();
        QUORL_DELETE(playable, kMemDirector);
    }
}

void DirectorManager::PrepareFrame()
{
    m_PortPool.Refill();
    DrainDeletionQueue();
}

size_t DirectorManager::GetQueuedDeletionCount()
{
    std::lock_guard<std::mutex> lock(m_DeletionMutex);
    return m_DeletionQueue.size();
}
