#include "Runtime/Animator/Director/PlayableGraph.h"

#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Animator/Director/GraphTraversal.h"
#include "Runtime/Animator/Director/Playable.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingGlue.h"

PlayableGraph::~PlayableGraph()
{
    if (m_UserDataHandle != 0)
        FreeGCHandle(m_UserDataHandle);
}

void PlayableGraph::Bind(Playable* root, DirectorPlayer* player, int32_t outputIndex, ManagedObjectPtr userData)
{
    if (root == nullptr)
    {
        ErrorString("The playable you are trying to bind is null.");
        return;
    }
    if (player == nullptr)
    {
        ErrorString("The player you are trying to bind is null.");
        return;
    }
    if (outputIndex < 0)
        outputIndex = root->GetOutputCount() - 1;
    m_Players.push_back(player);
    m_OutputIndices.push_back(outputIndex);
    m_Roots.push_back(root);

    m_FrameData.updateId = 0;
    if (userData != nullptr)
    {
        if (m_UserDataHandle != 0)
            FreeGCHandle(m_UserDataHandle);
        m_UserDataHandle = NewPinnedGCHandle(userData);
    }
    GraphVisitor visitor = MakePrepareFrameVisitor();
    GraphTraversal(visitor, &m_FrameData, root, player, outputIndex);
    m_FrameData.jobSafe = visitor.jobSafe ? 1 : 0;
    m_Hashes.push_back(visitor.hash);
}

void PlayableGraph::Register()
{
    m_FrameData.userData = m_UserDataHandle != 0 ? GetGCHandleTarget(m_UserDataHandle) : nullptr;
    if (m_TimeMode != kGraphTimeManual)
        DirectorManager::Get().RequestRegistration(this);
    m_Registered = true;
}

void PlayableGraph::Unregister()
{
    if (!m_Registered)
        return;
    DirectorManager::Get().RequestUnregistration(this);
    m_Registered = false;
}

void PlayableGraph::Release()
{
    m_ReleaseRequested = true;
    if (m_UserDataHandle != 0)
        FreeGCHandle(m_UserDataHandle);
    m_UserDataHandle = 0;
    m_FrameData.userData = nullptr;
    Unregister();
}

void PlayableGraph::AdvanceTime(float delta, float timeScale)
{
    m_FrameData.flags = 0;
    m_FrameData.timeScale = timeScale;
    ++m_FrameData.updateId;
    m_FrameData.lastTime = m_FrameData.time;
    m_FrameData.time = m_FrameData.time + static_cast<double>(delta);
}

void PlayableGraph::SetTimeMode(GraphTimeMode mode)
{
    m_TimeMode = mode;
    if (mode == kGraphTimeManual)
        DirectorManager::Get().UnregisterGraph(this);
}

void PlayableGraph::SetUpdatePhase(uint32_t phase)
{
    if (!m_Registered && phase < kDirectorPhaseCount)
        m_UpdatePhase = phase;
}
