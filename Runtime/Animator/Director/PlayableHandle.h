#pragma once
#include <cstdint>

#include "Runtime/Core/Threads/LockFreeStack.h"

class Playable;

// What scripts' handles point at: the playable (null once destroyed) and a version that every
// destruction moves on, so a stale handle is told apart from a live one. A node taken by a
// playable is never reused, so old handles can always read it.
struct PlayableHandleNode : LockFreeNode
{
    int32_t version;
    Playable* playable;
};

// A {node, version} pair, laid out as the managed Playable value (a native pointer, then an int32).
struct PlayableHandle
{
    PlayableHandleNode* node;
    int32_t version;

    bool IsValid() const { return node != nullptr && node->version == version; }
    // The playable of a valid handle, else null.
    Playable* GetPlayable() const { return IsValid() ? node->playable : nullptr; }
};

// The handle of no playable.
constexpr PlayableHandle kNullPlayableHandle { nullptr, 10 };

// The handle nodes: 128 made up front with version 11, more made on demand with version 10.
class PlayableHandleNodePool
{
public:
    static constexpr int32_t kInitialNodeCount = 128;
    static constexpr int32_t kInitialVersion = 11;
    static constexpr int32_t kOnDemandVersion = 10;

    PlayableHandleNodePool();
    PlayableHandleNodePool(const PlayableHandleNodePool&) = delete;
    PlayableHandleNodePool& operator=(const PlayableHandleNodePool&) = delete;
    // Frees the nodes never taken; taken ones stay for the handles that may still name them.
    ~PlayableHandleNodePool();

    PlayableHandleNode* Take();

private:
    LockFreeStack m_FreeNodes;
};
