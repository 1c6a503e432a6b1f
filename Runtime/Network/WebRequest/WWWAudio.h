#pragma once
#include <cstdint>

#include "Runtime/Objects/IWWWStream.h"

class IAudio;
class Object;
class WWW;

// The stream of a clip playing a WWW download: holds one reference on the WWW and, while it
// lives, is that WWW's audio clip link (its user pointer); both end with it.
class WWWAudio : public IWWWStream
{
public:
    explicit WWWAudio(WWW& www);
    ~WWWAudio() override;
    WWWAudio(const WWWAudio&) = delete;
    WWWAudio& operator=(const WWWAudio&) = delete;

    bool IsDone() override;
    void LockPartialData() override;
    void UnlockPartialData() override;
    // The bytes received over the progress; the bytes received while the progress is still 0.
    uint32_t GetSize() override;
    const uint8_t* GetData() override;
    uint32_t GetBytesReceived() override;

private:
    WWW& m_WWW;
};

// The audio module's clip playing the download as it arrives, or null. While the clip lives it is
// the WWW's audio clip (its user pointer); its stream holds a reference on the WWW.
Object* CreateAudioClipFromWWW(IAudio& audio, WWW& www, bool stream, bool compressed, int32_t soundType);
