#pragma once
#include <atomic>
#include <cstdint>

#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundHandle.h"
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Files/StreamedResource.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

// A sound asset: a stretch of a resource file that the kit decodes, held decompressed, compressed
// in memory or streamed as its load type asks, loaded with the scene or on demand. Owns the handle
// to its kit sound and makes the voices that sources play.
class SampleClip : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(SampleClip, NamedObject, 271)
    QUORL_DECLARE_TRANSFER()

public:
    enum LoadType
    {
        kDecompressOnLoad = 0,
        kCompressedInMemory = 1,
        kStreaming = 2,
    };

    explicit SampleClip(MemoryLabel label);

    // 0 when audio is disabled or no sound exists, else the sound's load state.
    virtual int GetLoadState() const;
    bool LoadAudioData();
    bool UnloadAudioData();
    // Makes the clip's sound when it can (see the override of clips built at run time).
    virtual void CreateSoundHandle();
    // A voice of the clip's sound (paused as asked); a start tick other than 0 delays its start
    // to that DSP clock.
    SoundChannel CreateChannel(bool paused, uint64_t startTick);
    void ReleaseSound();
    // The voice end of a stream: the clip lets go of its stream if it is that very sound.
    void ReleaseStreamIfHeld(const SoundHandle& sound);

    // The kit mode the clip's data is opened with, and the sharing flags of the request.
    AudioKit::Mode GetFMODMode() const;
    // The same, for opening the sound: a tracker asked to load in the background is reported.
    AudioKit::Mode GetFMODModeForLoading() const;
    int GetEffectiveLoadType() const;
    uint32_t GetStreamKind() const;

    virtual int32_t GetFrequency() const { return m_Frequency; }
    int32_t GetChannels() const { return m_Channels; }
    virtual float GetLength() const { return m_Length; }
    int32_t GetLoadType() const { return m_LoadType; }
    int32_t GetCompressionFormat() const { return m_CompressionFormat; }
    bool IsLegacy3D() const { return m_Legacy3D; }
    bool IsPreloaded() const { return m_PreloadAudioData; }
    const StreamedResource& GetResource() const { return m_Resource; }
    const SoundHandle& GetSound() const { return m_Sound; }
    void CountPlay() { m_PlayCount.fetch_add(1, std::memory_order_relaxed); }
    int32_t GetPlayCount() const { return m_PlayCount.load(std::memory_order_relaxed); }

    IntrusiveListNode<SampleClip> m_ModifiedClipNode;

protected:
    void CleanupBeforeDelete() override;
    bool IsStreaming() const { return (GetFMODMode() & AudioKit::MODE_CREATESTREAM) != 0; }

    int32_t m_Frequency = 0;
    int32_t m_Channels = 0;
    int32_t m_BitsPerSample = 0;
    bool m_IsTrackerFormat = false;
    float m_Length = 0.0f;
    int32_t m_LoadType = kDecompressOnLoad;
    SoundHandle m_Sound;
    int32_t m_SubsoundIndex = 0;
    bool m_PreloadAudioData = true;
    bool m_LoadInBackground = false;
    bool m_Legacy3D = false;
    StreamedResource m_Resource;
    int32_t m_CompressionFormat = 0;
    std::atomic<int32_t> m_PlayCount {0};
    bool m_LoadRequested = false;
};

// True when an audio manager exists and its settings switch audio off.
bool IsAudioDisabled();

template<class TransferVisitor>
void SampleClip::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
}
