#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Animator/Director/DirectorUpdateEntry.h"
#include "Runtime/Animator/Director/PlayableGraph.h"
#include "Runtime/Objects/Behaviour/Behaviour.h"

// A component that plays a playable tree: Play binds the root into a graph of its own, which the
// director advances and walks every frame. Enabling and disabling it leaves the graph alone. The
// plain player asks for one ProcessFrame walk after the scripts' update; the animator replaces
// the player hooks.
class DirectorPlayer : public Behaviour
{
    QUORL_DECLARE_OBJECT_CLASS(DirectorPlayer, Behaviour, 320)

    explicit DirectorPlayer(MemoryLabel label) : Behaviour(label) {}

    // The processing functions the player wants run, each in one phase.
    virtual void GetProcessCallbacks(std::vector<DirectorProcessRequest>& callbacks);
    // A phase's walk found the tree under root connected differently than before.
    virtual void OnGraphTopologyChanged(FrameData* /*frame*/, Playable* /*root*/, int32_t /*outputIndex*/) {}
    virtual GraphTimeMode GetTimeMode() const { return kGraphTimeGameTime; }
    virtual void SetTime(double time);
    virtual double GetTime() const;
    // Replaces the player's graph with a new one bound to root; userData reaches ProcessFrame.
    virtual void Play(Playable* root, ManagedObjectPtr userData);
    virtual void Stop();
    virtual void SetUpdatePhase();

    void CleanupBeforeDelete() override;
    PlayableGraph* GetGraph() const { return m_Graph; }

    // The plain player's phase-2 step: each bound tree walked once with ProcessFrame.
    static void ProcessFrameWalk(const std::vector<DirectorProcessEntry>& entries);

protected:
    void AddToManager() override {}
    void RemoveFromManager() override {}

private:
    PlayableGraph* m_Graph = nullptr;
};
