#pragma once
#include <cstdint>

#include "Runtime/Camera/Lights/ForwardLights.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Jobs/JobTypes.h"

class RenderNodeQueue;
struct ActiveLights;

// Per render node of a frame, the camera's active lights that reach it, most important first:
// what the forward loop builds each object's light list from. Filled by worker jobs; read only
// after Wait.
struct PerObjectLightLists
{
    // Offset bit: a light of the off-screen spot or point group reaches the node.
    static constexpr uint32_t kOffScreenLightBit = 0x80000000u;

    PerObjectLightLists() = default;
    PerObjectLightLists(const PerObjectLightLists&) = delete;
    PerObjectLightLists& operator=(const PerObjectLightLists&) = delete;
    ~PerObjectLightLists() { Wait(); }

    void Wait();
    // The node's lights; none for a node beyond the lists (no lights were computed).
    const ForwardLightEntry* GetNodeLights(int nodeIndex, int& count) const;
    bool IsReachedByOffScreenLight(int nodeIndex) const;

    dynamic_array<ForwardLightEntry> entries{kMemTempJobAlloc};
    // Start of each node's group in entries (with kOffScreenLightBit), then the entry count.
    dynamic_array<uint32_t> offsets = dynamic_array<uint32_t>(kMemTempJobAlloc);
    JobSetHandle fence;
};

// Starts the jobs that fill the lists for the nodes of the queue and returns; readers wait on
// the lists. On the forward and vertex-lit paths (0, 1) every node is lit; on the deferred paths
// only nodes the deferred loops hand back to the forward loop (a material queue above 2500, or a
// shader without the path's pass).
void ComputePerObjectLightLists(int32_t renderingPath, const RenderNodeQueue& nodes, const ActiveLights& lights,
                                PerObjectLightLists& out);

// Whether the light reaches the node's bounds (the culling-mask test left out).
bool DoesLightReachNode(const ActiveLight& light, const RenderNode& node);
