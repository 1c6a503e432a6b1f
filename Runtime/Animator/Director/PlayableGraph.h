#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Runtime/Animator/Director/FrameData.h"

class DirectorPlayer;
class Playable;

// How a graph's time moves.
enum GraphTimeMode : uint32_t
{
    kGraphTimeScaled = 0,
    kGraphTimeGameTime = 1,    // scaled too
    kGraphTimeUnscaled = 2,
    kGraphTimeManual = 3,      // never advanced by the director
};

// The director's update phases, in frame order.
enum DirectorUpdatePhase : uint32_t
{
    kDirectorPhaseFixedUpdate = 0,
    kDirectorPhaseFixedUpdatePost = 1,
    kDirectorPhaseUpdate = 2,
    kDirectorPhasePreAnimation = 3,
    kDirectorPhasePostAnimation = 4,
    kDirectorPhaseLateUpdate = 5,
    kDirectorPhasePreRender = 6,
    kDirectorPhaseCount = 7,
};

// Binds root playables to a player and keeps their clock. Registered with the director it gets
// its time advanced every frame (or fixed step, in phase 0) and its trees walked in its phase.
// Made by DirectorPlayer::Play, freed by the director once released and unregistered.
class PlayableGraph
{
public:
    PlayableGraph() = default;
    PlayableGraph(const PlayableGraph&) = delete;
    PlayableGraph& operator=(const PlayableGraph&) = delete;
    ~PlayableGraph();

    // Adds a binding (a negative output index names the root's last output) and walks the tree
    // once, sending PrepareFrame at update id 0.
    void Bind(Playable* root, DirectorPlayer* player, int32_t outputIndex, ManagedObjectPtr userData);
    // Enters the director (queued while it is processing a phase); manual-time graphs only note it.
    void Register();
    void Unregister();
    // Frees the user data and hands the graph to the director, which frees it when it processes
    // the unregistration.
    void Release();
    void AdvanceTime(float delta, float timeScale);
    // Manual time leaves the director at once.
    void SetTimeMode(GraphTimeMode mode);
    GraphTimeMode GetTimeMode() const { return m_TimeMode; }
    // Only while not registered.
    void SetUpdatePhase(uint32_t phase);
    uint32_t GetUpdatePhase() const { return m_UpdatePhase; }
    void SetTime(double time) { m_FrameData.time = time; }
    double GetTime() const { return m_FrameData.time; }

    size_t GetBindingCount() const { return m_Roots.size(); }
    DirectorPlayer* GetPlayer(size_t binding) const { return m_Players[binding]; }
    Playable* GetRoot(size_t binding) const { return m_Roots[binding]; }
    uint64_t GetHash(size_t binding) const { return m_Hashes[binding]; }
    int32_t GetOutputIndex(size_t binding) const { return m_OutputIndices[binding]; }
    FrameData& GetFrameData() { return m_FrameData; }
    bool IsJobSafe() const { return m_FrameData.jobSafe != 0; }
    bool IsRegistered() const { return m_Registered; }
    bool IsReleaseRequested() const { return m_ReleaseRequested; }

private:
    GraphTimeMode m_TimeMode = kGraphTimeScaled;
    std::vector<DirectorPlayer*> m_Players;
    std::vector<Playable*> m_Roots;
    std::vector<uint64_t> m_Hashes;
    std::vector<int32_t> m_OutputIndices;
    FrameData m_FrameData;
    uint32_t m_UpdatePhase = kDirectorPhaseUpdate;
    bool m_Registered = false;
    bool m_ReleaseRequested = false;
    GCHandleId m_UserDataHandle = 0;
};
