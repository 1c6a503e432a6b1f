#include "Runtime/Audio/AudioCustomFilter.h"

#include <algorithm>
#include <cstring>

#include "Platform/AudioKit/DSP.h"
#include "Platform/AudioKit/System.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioScriptBufferCache.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/ManagedThreadAttachment.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"

AudioCustomFilter::AudioCustomFilter(MonoBehaviour* behaviour) : m_Behaviour(behaviour)
{
    Init();
}

AudioCustomFilter::~AudioCustomFilter()
{
    ReleaseDSP();
}

void AudioCustomFilter::Init()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->IsAudioDisabled() || manager->GetFMODSystem() == nullptr)
        return;
    if (m_DSP == nullptr)
    {
        AudioKit::DSPDescription description = {};
        description.read = &AudioCustomFilter::ReadCallback;
        description.userData = this;
        AUDIO_KIT_CHECK(manager->GetFMODSystem()->createDSP(&description, &m_DSP));
        if (m_DSP != nullptr)
            m_DSP->setBypass(m_RestoreBypass ? m_SavedBypassState : true);
        m_RestoreBypass = false;
    }
    m_Domain = GetManagedRootDomain();
}

AudioKit::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    if (m_DSP == nullptr)
        Init();
    return m_DSP;
}

void AudioCustomFilter::ReleaseDSP()
{
    if (m_DSP == nullptr)
        return;
    if (m_PlayingSource != nullptr)
        m_PlayingSource->Stop(true);
    AUDIO_KIT_CHECK(m_DSP->release());
    m_DSP = nullptr;
}

void AudioCustomFilter::ReleaseDSPKeepingBypass()
{
    if (m_DSP == nullptr)
        return;
    m_DSP->getBypass(&m_SavedBypassState);
    m_RestoreBypass = true;
    ReleaseDSP();
}

AudioKit::Result AudioCustomFilter::ReadCallback(AudioKit::DSPState* state, float* in, float* out, unsigned int length, int inChannels, int outChannels)
{
    void* userData = nullptr;
    state->instance->getUserData(&userData);
    if (AudioCustomFilter* filter = static_cast<AudioCustomFilter*>(userData))
        filter->Filter(in, out, length, inChannels, outChannels);
    return AudioKit::OK;
}

// Mixer thread. The script runs beside the main thread's scripts; the cache's filter lock keeps
// the shared array to one block at a time.
void AudioCustomFilter::Filter(const float* in, float* out, unsigned int length, int inChannels, int outChannels)
{
    if (!m_Behaviour->GetEnabled())
        return;
    m_InCallback = true;
    ScopedManagedThreadAttachment attachment(m_Domain);
    AudioScriptBufferCache* cache = attachment.CanCallManagedCode() ? GetAudioManager().FindScriptBufferCache() : nullptr;
    ManagedObjectPtr instance = m_Behaviour->GetInstance();
    ScriptMethodRef method = m_Behaviour->GetAudioFilterReadMethod();
    if (cache != nullptr && instance != nullptr && method)
    {
        ScopedMutexLock lock(cache->GetFilterLock());
        const int32_t count = static_cast<int32_t>(length) * inChannels;
        ManagedArrayPtr samples = cache->GetFilterArray(count);
        if (samples != nullptr)
        {
            float* data = static_cast<float*>(ManagedArrayElementAddress(samples, 0, sizeof(float)));
            std::memcpy(data, in, static_cast<size_t>(count) * sizeof(float));
            ScriptingInvocation invocation(instance, method);
            invocation.arguments.AddArray(samples);
            invocation.arguments.AddInt(inChannels);
            invocation.logContext = m_Behaviour->GetInstanceID();
            ManagedObjectPtr exception = nullptr;
            invocation.Invoke(&exception);
            if (exception == nullptr)
                CopyFilteredFrames(data, inChannels, out, outChannels, length);
        }
    }
    m_InCallback = false;
}

void CopyFilteredFrames(const float* from, int fromChannels, float* to, int toChannels, unsigned int frames)
{
    const int shared = std::min(fromChannels, toChannels);
    for (unsigned int frame = 0; frame < frames; ++frame)
    {
        const float* source = from + static_cast<size_t>(frame) * fromChannels;
        float* target = to + static_cast<size_t>(frame) * toChannels;
        std::copy(source, source + shared, target);
        std::fill(target + shared, target + toChannels, 0.0f);
    }
}
