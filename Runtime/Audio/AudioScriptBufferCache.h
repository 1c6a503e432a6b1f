#pragma once
#include <cstdint>

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Objects/ScriptingTypes.h"

namespace AudioKit { class System; }

// Managed float arrays that audio callbacks hand to scripts: one for the clips' script PCM
// readers, one for script filters. Both are pinned so the kit's threads copy into them directly;
// a block of another size gets an array of its own for that call. A caller holds the matching
// lock while it uses an array; whoever takes both takes the filter lock first.
class AudioScriptBufferCache
{
public:
    static constexpr int32_t kPCMArrayLength = 4096;

    AudioScriptBufferCache();
    ~AudioScriptBufferCache();
    AudioScriptBufferCache(const AudioScriptBufferCache&) = delete;
    AudioScriptBufferCache& operator=(const AudioScriptBufferCache&) = delete;

    // New arrays sized for the kit's DSP buffer and channel counts; nothing when audio is off.
    void Refresh();
    // New arrays for a filter block of bufferLength frames of the larger channel count.
    void RefreshFor(uint32_t bufferLength, int32_t outputChannels, int32_t maxInputChannels);

    ManagedArrayPtr GetPCMArray(int32_t length);
    ManagedArrayPtr GetFilterArray(int32_t length);
    int32_t GetFilterLength() const { return m_FilterLength; }

    Mutex& GetFilterLock() { return m_FilterLock; }
    Mutex& GetPCMLock() { return m_PCMLock; }

private:
    struct PinnedArray
    {
        ManagedArrayPtr array = nullptr;
        GCHandleId handle = 0;
        int32_t length = 0;
    };

    static void Replace(PinnedArray& pinned, int32_t length);
    static ManagedArrayPtr ArrayOfLength(const PinnedArray& pinned, int32_t length);

    PinnedArray m_PCM;
    PinnedArray m_Filter;
    int32_t m_FilterLength = 0;
    Mutex m_FilterLock;
    Mutex m_PCMLock;
};
