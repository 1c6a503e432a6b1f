#pragma once
#include "Runtime/Audio/IWWWStream.h"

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
