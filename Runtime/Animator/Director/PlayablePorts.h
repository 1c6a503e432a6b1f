#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Threads/LockFreeStack.h"

class Playable;

// One end of a connection: the playable at the other end (null for an empty port) and, on an
// input, the weight it is mixed with. Output ports always carry weight 0.
struct PlayablePort
{
    float weight;
    Playable* playable;
};

// A playable's ports. The storage belongs to a size class that fixes its capacity (4 << class
// entries per direction), so rewiring a tree reuses pooled storage instead of allocating.
struct PlayablePorts : LockFreeNode
{
    std::vector<PlayablePort> inputs;
    std::vector<PlayablePort> outputs;
    int32_t sizeClass = 0;

    int32_t GetInputCount() const { return static_cast<int32_t>(inputs.size()); }
    int32_t GetOutputCount() const { return static_cast<int32_t>(outputs.size()); }
    int32_t GetCapacity() const { return static_cast<int32_t>(inputs.capacity()); }
};

// Port storages in five size classes (4, 8, 16, 32 and 64 entries), each with a lock-free free list,
// so playables can be built on any thread. A class that runs dry allocates on the spot and asks the
// main thread's next Refill to stock it up again.
class PlayablePortPool
{
public:
    static constexpr int32_t kSizeClassCount = 5;

    PlayablePortPool() = default;
    PlayablePortPool(const PlayablePortPool&) = delete;
    PlayablePortPool& operator=(const PlayablePortPool&) = delete;
    ~PlayablePortPool();

    // A storage of the class with both port lists empty.
    PlayablePorts* Acquire(int32_t sizeClass);
    void Release(PlayablePorts* ports);
    // Room for more ports with every port kept; may hand back another storage.
    PlayablePorts* Grow(PlayablePorts* ports);
    // Main thread, once per frame: every dry class that has been used gets new storages.
    void Refill();

    int32_t GetCreatedCount(int32_t sizeClass) const { return m_Classes[sizeClass].created.load(); }
    int32_t GetInUseCount(int32_t sizeClass) const { return m_Classes[sizeClass].inUse.load(); }
    bool IsRefillNeeded() const { return m_RefillNeeded.load() != 0; }

private:
    struct SizeClass
    {
        std::atomic<int32_t> created { 0 };
        std::atomic<int32_t> inUse { 0 };
        LockFreeStack freeList;
    };

    static PlayablePorts* NewStorage(int32_t sizeClass);

    float m_GrowthFactor = 1.0f;
    std::atomic<int32_t> m_RefillNeeded { 0 };
    SizeClass m_Classes[kSizeClassCount];
};
