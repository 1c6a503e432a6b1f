#pragma once
#include <cstdint>

// The bytes of a download as an audio clip streams them: what has arrived so far, read by the
// audio kit's stream thread between LockPartialData and UnlockPartialData. Made on the main
// thread and handed to the audio module, which owns it from then on.
class IWWWStream
{
public:
    virtual ~IWWWStream() = default;
    virtual bool IsDone() = 0;
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    // The expected total in bytes (an estimate while the download runs).
    virtual uint32_t GetSize() = 0;
    virtual const uint8_t* GetData() = 0;
    virtual uint32_t GetBytesReceived() = 0;
};
