#include "Runtime/Network/WebRequest/WWWAudio.h"

#include <algorithm>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Network/WebRequest/WWW.h"
#include "Runtime/Objects/IAudio.h"

WWWAudio::WWWAudio(WWW& www) : m_WWW(www)
{
    m_WWW.Retain();
}

WWWAudio::~WWWAudio()
{
    m_WWW.SetUserPointer(nullptr);
    m_WWW.Release();
}

bool WWWAudio::IsDone()
{
    return m_WWW.IsDone();
}

void WWWAudio::LockPartialData()
{
    m_WWW.LockPartialData();
}

void WWWAudio::UnlockPartialData()
{
    m_WWW.UnlockPartialData();
}

uint32_t WWWAudio::GetSize()
{
    const uint32_t received = GetBytesReceived();
    const float progress = m_WWW.GetProgress();
    if (!(progress > 0.0f))
        return received;
    const double estimate = static_cast<double>(received) / static_cast<double>(progress);
    return static_cast<uint32_t>(std::min(estimate, static_cast<double>(UINT32_MAX)));
}

const uint8_t* WWWAudio::GetData()
{
    return m_WWW.GetData();
}

uint32_t WWWAudio::GetBytesReceived()
{
    return static_cast<uint32_t>(m_WWW.GetSize());
}

Object* CreateAudioClipFromWWW(IAudio& audio, WWW& www, bool stream, bool compressed, int32_t soundType)
{
    return audio.CreateClipFromStream(QUORL_NEW(WWWAudio, kMemAudio, www), www.GetUrl(), stream, compressed, soundType,
                                      [&www](Object* clip) { www.SetUserPointer(clip); });
}
