/*
 * Keeps two managed float arrays pinned for audio callbacks and replaces them when the kit's
 * buffer format is read again. Refresh gets the sizes from the kit, RefreshFor swaps both arrays
 * under both locks, and the getters hand out the pinned array or a new one of the requested
 * length. The getters take no lock, so the caller must hold the matching one from before the call
 * until it has finished with the array.
 */
#include "Runtime/Audio/AudioScriptBufferCache.h"

#include <algorithm>
#include <cstring>

#include "Platform/AudioKit/System.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
ManagedArrayPtr NewScriptFloatArray(int32_t length)
{
    const ScriptingManager* scripting = ScriptingManager::Get();
    ManagedClassPtr single = scripting != nullptr ? scripting->GetCommonClasses().single : nullptr;
    // Before scripting is up there is no float class, and the result is null.
    return single != nullptr ? NewManagedArray(single, length) : nullptr;
}
}

AudioScriptBufferCache::AudioScriptBufferCache()
{
    Refresh();
}

AudioScriptBufferCache::~AudioScriptBufferCache()
{
    FreeGCHandle(m_PCM.handle);
    FreeGCHandle(m_Filter.handle);
}

void AudioScriptBufferCache::Refresh()
{
    const AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager != nullptr && !manager->IsAudioDisabled() ? manager->GetFMODSystem() : nullptr;
    if (system == nullptr)
        return;
    unsigned int bufferLength = 0;
    int outputChannels = 0;
    int maxInputChannels = 0;
    AUDIO_KIT_CHECK(system->getDSPBufferSize(&bufferLength, nullptr));
    AUDIO_KIT_CHECK(system->getSoftwareFormat(nullptr, nullptr, &outputChannels, &maxInputChannels, nullptr, nullptr));
    RefreshFor(bufferLength, outputChannels, maxInputChannels);
}

void AudioScriptBufferCache::RefreshFor(uint32_t bufferLength, int32_t outputChannels, int32_t maxInputChannels)
{
    ScopedMutexLock filterLock(m_FilterLock);
    ScopedMutexLock pcmLock(m_PCMLock);
    // The length counts floats, not frames: 1024 frames with 2 output and 6 input channels give
    // 6144. It is set even when no array can be made.
    m_FilterLength = static_cast<int32_t>(bufferLength) * std::max(outputChannels, maxInputChannels);
    Replace(m_PCM, kPCMArrayLength);
    Replace(m_Filter, m_FilterLength);
}

// The previous pin goes with the array it held: nothing else refers to a replaced array.
void AudioScriptBufferCache::Replace(PinnedArray& pinned, int32_t length)
{
    FreeGCHandle(pinned.handle);
    pinned.array = NewScriptFloatArray(length);
    pinned.handle = pinned.array != nullptr ? NewPinnedGCHandle(reinterpret_cast<ManagedObjectPtr>(pinned.array)) : 0;
    // A failed allocation leaves length 0, which keeps ArrayOfLength from copying out of the null
    // array.
    pinned.length = pinned.array != nullptr ? length : 0;
}

ManagedArrayPtr AudioScriptBufferCache::ArrayOfLength(const PinnedArray& pinned, int32_t length)
{
    if (pinned.array != nullptr && pinned.length == length)
        return pinned.array;
    ManagedArrayPtr fresh = NewScriptFloatArray(length);
    // The new array takes over as much as fits: from 4096 pinned floats, a request for 1000 copies
    // 1000, and one for 6000 copies 4096 and leaves the rest zero.
    const int32_t kept = std::min(pinned.length, length);
    if (fresh != nullptr && kept > 0)
        std::memcpy(ManagedArrayElementAddress(fresh, 0, sizeof(float)), ManagedArrayElementAddress(pinned.array, 0, sizeof(float)), kept * sizeof(float));
    return fresh;
}

ManagedArrayPtr AudioScriptBufferCache::GetPCMArray(int32_t length)
{
    return ArrayOfLength(m_PCM, length);
}

ManagedArrayPtr AudioScriptBufferCache::GetFilterArray(int32_t length)
{
    return ArrayOfLength(m_Filter, length);
}
