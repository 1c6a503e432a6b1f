#include "Runtime/Audio/AudioFilter.h"

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Audio/AudioManager.h"

AudioKit::DSP* AudioFilter::GetOrCreateDSP()
{
    const AudioManager* manager = GetAudioManagerPtr();
    if (m_DSP != nullptr || GetDSPType() == kNoDSPType || manager == nullptr || manager->IsAudioDisabled() || manager->GetFMODSystem() == nullptr)
        return m_DSP;
    AUDIO_KIT_CHECK(manager->GetFMODSystem()->createDSPByType(static_cast<AudioKit::DSPType>(GetDSPType()), &m_DSP));
    if (m_DSP != nullptr)
        AUDIO_KIT_CHECK(m_DSP->setBypass(!GetEnabled()));
    return m_DSP;
}

void AudioFilter::ReleaseDSP()
{
    if (m_DSP != nullptr)
        AUDIO_KIT_CHECK(m_DSP->release());
    m_DSP = nullptr;
}

void AudioFilter::AddToManager()
{
    if (m_DSP != nullptr)
        AUDIO_KIT_CHECK(m_DSP->setBypass(false));
}

void AudioFilter::RemoveFromManager()
{
    if (m_DSP != nullptr)
        AUDIO_KIT_CHECK(m_DSP->setBypass(true));
}

void AudioFilter::CleanupBeforeDelete()
{
    ReleaseDSP();
    Super::CleanupBeforeDelete();
}
