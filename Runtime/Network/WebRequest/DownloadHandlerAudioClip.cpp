/*
 * Makes an audio clip from a completed download through a replaceable maker function; the default
 * one asks the audio module. GetAudioClip keeps the clip's instance ID, so later calls look the
 * clip up instead of making another.
 */
#include "Runtime/Network/WebRequest/DownloadHandlerAudioClip.h"

#include <utility>

#include "Runtime/Objects/IAudio.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"

namespace
{
Object* MakeClipWithTheAudioModule(const uint8_t* bytes, size_t length, const std::string& url, int32_t audioType)
{
    IAudio* audio = GetAudioModule();
    return audio != nullptr ? audio->CreateClipFromDownloadedBytes(bytes, length, url.c_str(), audioType) : nullptr;
}

DownloadHandlerAudioClip::ClipMaker s_DownloadedClipMaker = &MakeClipWithTheAudioModule;
}

DownloadHandlerAudioClip::ClipMaker DownloadHandlerAudioClip::SetClipMaker(ClipMaker maker)
{
    return std::exchange(s_DownloadedClipMaker, maker);
}

Object* DownloadHandlerAudioClip::GetAudioClip()
{
    // Once an ID is kept the maker is not called again, whatever this lookup answers.
    if (m_Clip != kInstanceIDNone)
        return PPtr<Object>(m_Clip).Get();
    if (!IsDone() || GetDataSize() == 0 || s_DownloadedClipMaker == nullptr)
        return nullptr;
    Object* clip = s_DownloadedClipMaker(GetData(), static_cast<size_t>(GetDataSize()), m_Url, m_AudioType);
    // A null clip leaves m_Clip unset, so the next call tries the maker again.
    if (clip != nullptr)
        m_Clip = clip->GetInstanceID();
    return clip;
}
