#include "Runtime/Audio/AudioClip.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(AudioClip)

namespace
{
constexpr int kPostLoadAfterRead = 0x2;
}

template<class TransferVisitor>
void AudioClip::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_LoadType, "m_LoadType");
    transfer.Transfer(m_Channels, "m_Channels");
    transfer.Transfer(m_Frequency, "m_Frequency");
    transfer.Transfer(m_BitsPerSample, "m_BitsPerSample");
    transfer.Transfer(m_Length, "m_Length");
    transfer.Transfer(m_IsTrackerFormat, "m_IsTrackerFormat");
    transfer.Align();
    transfer.Transfer(m_SubsoundIndex, "m_SubsoundIndex");
    transfer.Transfer(m_PreloadAudioData, "m_PreloadAudioData");
    transfer.Transfer(m_LoadInBackground, "m_LoadInBackground");
    transfer.Transfer(m_Legacy3D, "m_Legacy3D");
    transfer.Align();
    transfer.Transfer(m_Resource, "m_Resource");
    transfer.Transfer(m_CompressionFormat, "m_CompressionFormat");
    transfer.Align();
}

QUORL_IMPLEMENT_TRANSFER(AudioClip)

// May run on the loading thread: only the kit sound is opened here.
void AudioClip::OnPostLoadThreaded()
{
    Super::OnPostLoadThreaded();
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->IsAudioDisabled() || manager->GetSoundManager() == nullptr)
        return;
    if (!m_PreloadAudioData || IsStreaming() || m_Resource.m_Source.empty() || m_PendingSound != nullptr)
        return;
    manager->GetSoundManager()->CreateSoundInstance(&m_PendingSound, m_Resource.m_Source.c_str(), GetFMODModeForLoading(), this, static_cast<unsigned int>(m_Resource.m_Size), static_cast<unsigned int>(m_Resource.m_Offset), nullptr);
}

void AudioClip::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    if ((mode & kPostLoadAfterRead) == 0)
    {
        if (m_PreloadAudioData && !IsStreaming())
            CreateSound();
        return;
    }
    if (m_PendingSound == nullptr)
        return;
    if (SoundManager* manager = GetSoundManager())
        m_Sound = manager->IntegrateFMODSound(m_PendingSound, m_Resource, GetStreamKind(), m_SubsoundIndex, SoundHandle::kLoadStateOpeningContainer);
    else
        QUORL_DELETE(m_PendingSound, kMemAudio);
    m_PendingSound = nullptr;
}

bool AudioClip::CreateSound()
{
    if (IsAudioDisabled())
        return false;
    ReleaseSound();
    CreateSoundHandle();
    return m_Sound.IsValid();
}

void AudioClip::CleanupBeforeDelete()
{
    QUORL_DELETE(m_PendingSound, kMemAudio);
    m_PendingSound = nullptr;
    Super::CleanupBeforeDelete();
}
