// A script component with OnAudioFilterRead filters the sound of its game object through a DSP
// that the audio module makes for it; without the audio module there is no filter.
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/IAudio.h"
#include "Runtime/Objects/ModuleInterfaces.h"

AudioKit::DSP* MonoBehaviour::GetOrCreateAudioFilterDSP()
{
    IAudio* audio = GetAudioModule();
    if (audio == nullptr)
        return nullptr;
    if (m_AudioFilter == nullptr)
    {
        const GameObject* gameObject = GetGameObjectPtr();
        if (!GetMethod(kSlotOnAudioFilterRead) || gameObject == nullptr || !gameObject->IsActiveInHierarchy())
            return nullptr;
        m_AudioFilter = audio->CreateCustomFilter(this);
        if (m_AudioFilter == nullptr)
            return nullptr;
    }
    return audio->GetOrCreateFilterDSP(m_AudioFilter);
}

ScriptMethodRef MonoBehaviour::GetAudioFilterReadMethod() const
{
    return GetMethod(kSlotOnAudioFilterRead);
}

AudioKit::DSP* MonoBehaviour::GetAudioFilterDSP() const
{
    IAudio* audio = GetAudioModule();
    return audio != nullptr && m_AudioFilter != nullptr ? audio->GetFilterDSP(m_AudioFilter) : nullptr;
}

void MonoBehaviour::SetAudioFilterBypass(bool bypass)
{
    if (AudioKit::DSP* dsp = GetOrCreateAudioFilterDSP())
        GetAudioModule()->SetFilterBypass(dsp, bypass);
}

void MonoBehaviour::DestroyAudioFilter()
{
    IAudio* audio = GetAudioModule();
    if (audio != nullptr && m_AudioFilter != nullptr)
        audio->DestroyCustomFilter(m_AudioFilter);
    m_AudioFilter = nullptr;
}
