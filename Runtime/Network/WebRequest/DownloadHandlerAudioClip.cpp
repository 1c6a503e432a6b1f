#include "Runtime/Network/WebRequest/DownloadHandlerAudioClip.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Objects/PPtr.h"

namespace
{
DownloadHandlerAudioClip::ClipMaker s_DownloadedClipMaker = nullptr;
}

void DownloadHandlerAudioClip::SetClipMaker(ClipMaker maker)
{
    s_DownloadedClipMaker = maker;
}

AudioClip* DownloadHandlerAudioClip::GetAudioClip()
{
    if (m_Clip != kInstanceIDNone)
        return PPtr<AudioClip>(m_Clip).Get();
    if (!IsDone() || GetDataSize() == 0 || s_DownloadedClipMaker == nullptr)
        return nullptr;
    AudioClip* clip = s_DownloadedClipMaker(GetData(), static_cast<size_t>(GetDataSize()), m_Url, m_AudioType);
    if (clip != nullptr)
        m_Clip = clip->GetInstanceID();
    return clip;
}
