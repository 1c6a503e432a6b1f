#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Network/WebRequest/DownloadHandler.h"
#include "Runtime/Objects/ObjectTypes.h"

class Object;

// Collects a sound file's body and keeps the URL and the audio type (the script's AudioType
// value) that a clip is made from once the download has completed. The clip itself is made by
// the audio module when the build has one; without it there is no clip.
class DownloadHandlerAudioClip : public DownloadHandlerBuffer
{
public:
    DownloadHandlerAudioClip(std::string url, int32_t audioType) : m_Url(std::move(url)), m_AudioType(audioType) {}

    const std::string& GetUrl() const { return m_Url; }
    int32_t GetAudioType() const { return m_AudioType; }

    // Main thread: makes a clip of the downloaded bytes (once; later calls answer the same clip);
    // null before the download has completed, without data or without a maker.
    Object* GetAudioClip();

    // Main thread: makes a clip of a completed download's bytes, or null. The maker asks the audio
    // module until another is set; answers the maker it replaces.
    using ClipMaker = Object* (*)(const uint8_t* bytes, size_t length, const std::string& url, int32_t audioType);
    static ClipMaker SetClipMaker(ClipMaker maker);

private:
    const std::string m_Url;
    const int32_t m_AudioType;
    InstanceID m_Clip = kInstanceIDNone;
};
