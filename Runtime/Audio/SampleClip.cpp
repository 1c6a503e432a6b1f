/*
 * Turns a clip's load settings into a kit open mode, requests the matching sound from the
 * SoundManager and makes channels from it. LoadAudioData and UnloadAudioData switch
 * m_LoadRequested, which together with m_PreloadAudioData decides whether CreateSoundHandle may
 * ask for a sound; CreateChannel calls that lazily. The mode and the streaming test follow the
 * effective load type, not the raw one.
 */
#include "Runtime/Audio/SampleClip.h"

#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(SampleClip)
QUORL_IMPLEMENT_TRANSFER(SampleClip)

namespace
{
constexpr float kShortestStreamSeconds = 0.5f;
constexpr int kFirstSurroundChannelCount = 3;

// Only these three format codes select MODE_HARDWARE in GetFMODMode; the rest open as software.
bool IsHardwareFormat(int32_t compressionFormat)
{
    return compressionFormat == 4 || compressionFormat == 5 || compressionFormat == 8;
}
}

bool IsAudioDisabled()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr && manager->IsAudioDisabled();
}

SampleClip::SampleClip(MemoryLabel label) : NamedObject(label), m_ModifiedClipNode(this)
{
}

void SampleClip::CleanupBeforeDelete()
{
    ReleaseSound();
    // The node is part of this object, so it must leave its list before the clip's memory goes.
    m_ModifiedClipNode.RemoveFromList();
    Super::CleanupBeforeDelete();
}

int SampleClip::GetLoadState() const
{
    if (IsAudioDisabled() || !m_Sound.IsValid())
        return SoundHandle::kLoadStateNone;
    return m_Sound->GetLoadState();
}

// Surround clips kept compressed stream instead; short streams are not worth a stream.
int SampleClip::GetEffectiveLoadType() const
{
    // Surround is settled first, so the length test below never reaches it: a 0.2 s six-channel
    // stream stays a stream, while a 0.2 s stereo one becomes compressed in memory. A stereo clip
    // of exactly 0.5 s still streams.
    if (m_Channels >= kFirstSurroundChannelCount)
        return m_LoadType == kCompressedInMemory && m_CompressionFormat != 0 ? kStreaming : m_LoadType;
    if (m_LoadType == kStreaming && m_Length < kShortestStreamSeconds)
        return kCompressedInMemory;
    return m_LoadType;
}

AudioKit::Mode SampleClip::GetFMODMode() const
{
    AudioKit::Mode mode = AudioKit::MODE_LOOP_NORMAL | AudioKit::MODE_3D;
    mode |= IsHardwareFormat(m_CompressionFormat) ? AudioKit::MODE_HARDWARE : AudioKit::MODE_SOFTWARE;
    // A tracker never gets MODE_NONBLOCKING, even with m_LoadInBackground set, because the two are
    // exclusive branches.
    if (m_IsTrackerFormat)
        mode |= AudioKit::MODE_ACCURATETIME;
    else if (m_LoadInBackground)
        mode |= AudioKit::MODE_NONBLOCKING;
    switch (GetEffectiveLoadType())
    {
        case kStreaming: mode |= AudioKit::MODE_CREATESTREAM; break;
        case kCompressedInMemory: mode |= AudioKit::MODE_CREATECOMPRESSEDSAMPLE; break;
        default: mode |= AudioKit::MODE_CREATESAMPLE; break;
    }
    return mode;
}

AudioKit::Mode SampleClip::GetFMODModeForLoading() const
{
    if (m_IsTrackerFormat && m_LoadInBackground)
        ErrorStringObject("At present background loading of tracked music files is not supported and will therefore block the system. Consider changing the load type of the AudioClip such that it is loaded when the scene is initialized.", GetInstanceID());
    return GetFMODMode();
}

uint32_t SampleClip::GetStreamKind() const
{
    // Besides streams, a tracker whose raw load type is compressed in memory is limited to one
    // voice.
    if ((GetFMODMode() & AudioKit::MODE_CREATESTREAM) != 0 || (m_IsTrackerFormat && m_LoadType == kCompressedInMemory))
        return SoundHandle::kOneVoiceOnly;
    return 0;
}

void SampleClip::CreateSoundHandle()
{
    if (IsAudioDisabled() || (!m_PreloadAudioData && !m_LoadRequested) || m_Resource.m_Source.empty())
        return;
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr)
        return;
    m_Sound = manager->GetHandle(m_Resource, m_SubsoundIndex, GetFMODModeForLoading(), GetStreamKind(), this, false);
}

bool SampleClip::LoadAudioData()
{
    if (IsAudioDisabled())
        return true;
    // False means there was nothing to start: the load was already requested, or the clip is
    // preloaded. A preloaded stream passes this test and can still be requested.
    if (m_LoadRequested || (m_PreloadAudioData && !IsStreaming()))
        return false;
    // Must be set before CreateSoundHandle, which returns early for a clip that is neither
    // preloaded nor requested.
    m_LoadRequested = true;
    CreateSoundHandle();
    if (SoundManager* manager = GetSoundManager())
        manager->RegisterModifiedClip(this);
    return true;
}

bool SampleClip::UnloadAudioData()
{
    if (IsAudioDisabled())
        return true;
    if (m_PreloadAudioData && !IsStreaming())
    {
        ErrorStringObject("Currently only clips that are not pre-loaded can be unloaded via UnloadAudioData().", GetInstanceID());
        return false;
    }
    if (!m_LoadRequested)
        return false;
    // A failed load counts as finished, so neither it nor a loaded sound draws the warning; the
    // unload goes ahead in any case.
    const int state = GetLoadState();
    if (m_Sound.IsValid() && state != SoundHandle::kLoadStateLoaded && state != SoundHandle::kLoadStateFailed)
        WarningString("Dynamically unloading a sound that hasn't finished loading yet. If you see this message a lot, some scripts may be doing too many dynamic load/unload operations which will negatively affect performance.");
    m_LoadRequested = false;
    if (SoundManager* manager = GetSoundManager())
        manager->UnloadClip(this);
    return true;
}

SoundChannel SampleClip::CreateChannel(bool paused, uint64_t startTick)
{
    if (IsAudioDisabled())
        return SoundChannel();
    if (!m_Sound.IsValid())
        CreateSoundHandle();
    SoundChannel channel = m_Sound.CreateChannel(paused);
    // The kit takes the 64-bit DSP clock as two 32-bit halves, high half first: tick 0x100000002
    // is passed as 1 and 2.
    if (channel.IsValid() && startTick != 0)
        AUDIO_KIT_CHECK(channel->setDelay(AudioKit::DELAYTYPE_DSPCLOCK_START, static_cast<unsigned int>(startTick >> 32), static_cast<unsigned int>(startTick)));
    return channel;
}

void SampleClip::ReleaseSound()
{
    AudioManager* audioManager = GetAudioManagerPtr();
    if (audioManager != nullptr && audioManager->IsAudioDisabled())
        return;
    m_Sound.Release();
    if (m_Resource.m_Source.empty())
        return;
    if (SoundManager* manager = GetSoundManager())
        manager->UnloadClip(this);
}

void SampleClip::ReleaseStreamIfHeld(const SoundHandle& sound)
{
    if (m_Sound == sound)
        m_Sound.Release();
}
