/*
 * Gives a component its playable graph and runs trees through ProcessFrame. Play builds,
 * configures, binds and registers a graph, after which the director clocks and walks it; Stop
 * gives it back. The graph pointer is null whenever nothing plays, and the time and phase methods
 * check for that.
 */
#include "Runtime/Animator/Director/DirectorPlayer.h"

#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Animator/Director/GraphTraversal.h"
#include "Runtime/Animator/Director/Playable.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(DirectorPlayer)

namespace
{
void ProcessVisit(FrameData* frame, Playable* playable, Playable*, DirectorPlayer* player, int32_t outputIndex)
{
    playable->ProcessFrame(outputIndex, *frame, player);
}
}

void DirectorPlayer::ProcessFrameWalk(const std::vector<DirectorProcessEntry>& entries)
{
    for (const DirectorProcessEntry& entry : entries)
    {
        GraphVisitor visitor;
        visitor.function = &ProcessVisit;
        GraphTraversal(visitor, &entry.graph->GetFrameData(), entry.root, entry.player, entry.outputIndex);
    }
}

void DirectorPlayer::GetProcessCallbacks(std::vector<DirectorProcessRequest>& callbacks)
{
    callbacks.push_back({ &ProcessFrameWalk, kDirectorPhaseUpdate });
}

void DirectorPlayer::SetTime(double time)
{
    if (m_Graph != nullptr)
        m_Graph->SetTime(time);
}

double DirectorPlayer::GetTime() const { return m_Graph != nullptr ? m_Graph->GetTime() : 0.0; }

void DirectorPlayer::Play(Playable* root, ManagedObjectPtr userData)
{
    Stop();
    // The pointer is set before SetUpdatePhase, which does nothing while it is null; registration
    // comes last, once time mode, phase and root are in place.
    m_Graph = QUORL_NEW(PlayableGraph, kMemDirector);
    m_Graph->SetTimeMode(GetTimeMode());
    SetUpdatePhase();
    m_Graph->Bind(root, this, -1, userData);
    m_Graph->Register();
}

void DirectorPlayer::Stop()
{
    if (m_Graph == nullptr)
        return;
    // The director frees a released graph later, so the pointer is dropped here and never deleted.
    m_Graph->Release();
    m_Graph = nullptr;
}

void DirectorPlayer::SetUpdatePhase()
{
    if (m_Graph != nullptr)
        m_Graph->SetUpdatePhase(kDirectorPhaseUpdate);
}

void DirectorPlayer::CleanupBeforeDelete()
{
    // When the director is already gone, its lists can't be cleaned and the graph is left alone.
    if (DirectorManager::Exists())
    {
        DirectorManager::Get().CleanupPlayer(this);
        Stop();
    }
    Super::CleanupBeforeDelete();
}
