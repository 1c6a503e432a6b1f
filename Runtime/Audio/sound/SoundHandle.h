#pragma once
#include <cstdint>

#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Audio/sound/SoundUserData.h"
#include "Runtime/Audio/sound/WeakSharedRecord.h"
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Files/StreamedResource.h"

class SampleClip;
class SoundChannel;
class SoundChannelInstance;
class SoundHandleAPI;
class SoundManager;

// A counted reference to a loaded kit sound. The sound lives in a SoundHandle::Instance owned by
// the SoundManager; when the last handle of a loaded (or failed) sound goes, the manager disposes
// it and destroys it at its next update. Reads empty once the sound was disposed.
class SoundHandle
{
public:
    class Instance;

    enum LoadState
    {
        kLoadStateNone = 0,
        kLoadStateOpeningContainer = 1,
        kLoadStateOpeningSound = 2,
        kLoadStateLoaded = 3,
        kLoadStateFailed = 4,
    };

    // Sharing flags of a request.
    enum : uint32_t
    {
        kShareable = 1,    // an equal request may reuse the sound
        kOneVoiceOnly = 2, // a further voice needs a sound of its own (streams)
    };

    SoundHandle() = default;
    explicit SoundHandle(Instance* instance);
    SoundHandle(const SoundHandle& other) = default;
    SoundHandle& operator=(const SoundHandle& other);
    ~SoundHandle();

    void Release() { *this = SoundHandle(); }
    // The query face of the sound, or null when the handle is empty.
    SoundHandleAPI* operator->() const;
    Instance* GetInstance() const { return m_Ref.Get(); }
    bool IsValid() const { return GetInstance() != nullptr; }
    bool operator==(const SoundHandle& other) const { return m_Ref == other.m_Ref; }

    // A new voice of the sound, created paused as asked; empty for a failed or empty sound. For a
    // one-voice sound that already plays, this handle is moved to the new sound opened for it.
    SoundChannel CreateChannel(bool paused);
    bool IsStream() const;
    // When the sound belongs to a clip that holds this very sound, the clip lets it go.
    void ReleaseClipStream() const;

private:
    void DropReference();

    WeakSharedRef<Instance> m_Ref;
};

// What engine code may ask of a loaded sound.
class SoundHandleAPI
{
public:
    SoundHandle::LoadState GetLoadState() const;
    float GetLengthMS() const;
    float GetFrequency() const;
    SampleClip* GetClip() const;

protected:
    SoundHandleAPI() = default;
    ~SoundHandleAPI() = default;
};

class SoundHandle::Instance : public SoundHandleAPI
{
public:
    Instance();
    ~Instance();

    static const char* UserDataText() { return "static const char *SoundUserDataGeneric::GetUserDataString() [T = SoundHandle::Instance]"; }

    void ReleaseIfNotReferenced();
    void Dispose();
    void UpdateLoadState();
    SoundChannel CreateChannel(SoundHandle& handle, bool paused);
    // Starts a voice that waited for the sound on a kit channel (paused); false while it must wait on.
    bool StartPendingVoice(SoundChannelInstance& voice);
    // Logs, once, that the stream's data could not be decoded past a point (its voice ended there).
    void ReportFailedDecode();

    WeakSharedRecord<Instance>* Record() const { return m_Record; }

    IntrusiveListNode<Instance> m_ManagerNode;
    SoundUserDataGeneric m_UserData;
    int32_t m_SubSoundIndex = -1;
    IntrusiveList<SoundChannelInstance> m_Voices;
    AudioKit::Sound* m_FSB = nullptr;
    AudioKit::Sound* m_Sound = nullptr;
    SoundHandle::LoadState m_LoadState = kLoadStateNone;
    AudioKit::Mode m_Mode = 0;
    SampleClip* m_Clip = nullptr;
    uint32_t m_SharingFlags = 0;
    StreamedResource m_Resource;
    IntrusiveList<SoundChannelInstance> m_PendingStart;
    Instance* m_SiblingPrevious;
    Instance* m_SiblingNext;
    int32_t m_UpdateCount = 0;
    bool m_Disposed = false;
    bool m_FailedDecodeReported = false;
    SoundManager* m_Manager = nullptr;

    void JoinSiblingRing(Instance& other);
    void LeaveSiblingRing();

private:
    void DetachRecord();
    AudioKit::Result PlayPaused(AudioKit::Channel** channel);
    SoundChannel CreateChannelOnSibling(SoundHandle& handle, bool paused);
    int ClipInstanceID() const;
    // The three outcomes of a refused play, logged; true when the voice should wait ("not ready").
    bool ReportRefusedPlay(AudioKit::Result result);

    WeakSharedRecord<Instance>* m_Record;
};

// The sub-sound of a container at an index, or null (no sub-sounds, or the kit refuses the index).
AudioKit::Sound* GetSubSound(AudioKit::Sound* sound, int index);
