/*
 * Adapts a WWW download to the audio stream interface by forwarding calls, except that GetSize
 * estimates the final size.
 */
#include "Runtime/Audio/WWWAudio.h"

#include <algorithm>
#include <cstdint>

#include "Runtime/Network/WebRequest/WWW.h"

WWWAudio::WWWAudio(WWW& www) : m_WWW(www)
{
    m_WWW.Retain();
}

WWWAudio::~WWWAudio()
{
    // The link is cleared before Release, which may drop the last reference.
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
    // 300 bytes at progress 0.25 give 1200; the cap keeps the result within uint32_t before the
    // cast.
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
