#pragma once
#include <cstdint>

#include "Runtime/Audio/sound/SoundHandle.h"
#include "Runtime/Core/Containers/IntrusiveList.h"

// Owns every loaded kit sound: creates the sound instances, follows their asynchronous opening,
// starts the voices that were asked for while a sound loaded, shares a loaded sound among equal
// requests and destroys disposed sounds at its next update, never inside the call that disposed
// them. Owned by the audio manager; main thread only.
class SoundManager
{
public:
    // After each update: instances polled in the loading list, length of the loaded list,
    // instances visited in the disposed list, and of those the ones kept because still loading.
    struct Statistics
    {
        int32_t loading = 0;
        int32_t loaded = 0;
        int32_t disposed = 0;
        int32_t disposedWhileLoading = 0;
    };

    explicit SoundManager(AudioKit::System* system);
    ~SoundManager();

    AudioKit::System* GetSystem() const { return m_System; }

    void Update();
    void UpdateChannels();
    void DisposeSound(SoundHandle::Instance* instance);
    void FlushDisposedSounds();

    // The loaded sound of an equal request, or a new one (always new with forceNew).
    SoundHandle GetHandle(const StreamedResource& resource, int subSoundIndex, AudioKit::Mode mode, uint32_t sharingFlags, SampleClip* clip, bool forceNew);
    // Creates a sound instance and its kit sound (length and offset locate the data in the file);
    // info null uses a default one. On failure logs, frees the instance and answers the kit's code.
    AudioKit::Result CreateSoundInstance(SoundHandle::Instance** instance, const char* name, AudioKit::Mode mode, SampleClip* clip, unsigned int length, unsigned int fileOffset, AudioKit::CreateSoundExInfo* info);
    SoundHandle IntegrateFMODSound(SoundHandle::Instance* instance, const StreamedResource& resource, uint32_t sharingFlags, int subSoundIndex, SoundHandle::LoadState loadState);
    // A handle over a kit sound made elsewhere (a download's stream), loaded at once.
    SoundHandle GetHandleFromFMODSound(AudioKit::Sound* sound, AudioKit::Mode mode, uint32_t sharingFlags, SampleClip* clip);
    // A sound made from the name as it is (no container), loaded at once.
    AudioKit::Result CreateSoundInternal(const char* name, AudioKit::Mode mode, AudioKit::CreateSoundExInfo* info, SoundHandle& handle, uint32_t sharingFlags, SampleClip* clip);

    // Clips loaded on demand.
    void RegisterModifiedClip(SampleClip* clip);
    // Disposes every sound of the clip's resource and destroys them now.
    void UnloadClip(SampleClip* clip);

    void AddVoice(IntrusiveListNode<SoundChannelInstance>& node) { m_Voices.PushBack(node); }
    const Statistics& GetStatistics() const { return m_Statistics; }
    bool HasDisposedSounds() const { return !m_Disposed.IsEmpty(); }

private:
    AudioKit::System* m_System;
    IntrusiveList<SoundChannelInstance> m_Voices;
    IntrusiveList<SoundHandle::Instance> m_Loading;
    IntrusiveList<SoundHandle::Instance> m_Loaded;
    IntrusiveList<SoundHandle::Instance> m_Disposed;
    Statistics m_Statistics;
    IntrusiveList<SampleClip> m_ModifiedClips;

    void UpdateLoadingInstance(SoundHandle::Instance& instance);
    void DestroyDisposed();
};

// The audio manager's sound manager; null while no sound system runs.
SoundManager* GetSoundManager();
