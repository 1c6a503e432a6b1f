#pragma once
#include <atomic>

class IWWWStream;

// A download's stream shared by its clip and by the kit's open reads of it: a kit sound may still
// read on its stream thread after the clip let go, so the last of them destroys the stream.
class SharedDownloadStream
{
public:
    // Takes the stream (made under the audio label); one reference, the caller's.
    static SharedDownloadStream* Create(IWWWStream* stream);
    void Retain() { m_References.fetch_add(1, std::memory_order_relaxed); }
    void Release();
    IWWWStream& Stream() const { return *m_Stream; }

    explicit SharedDownloadStream(IWWWStream* stream) : m_Stream(stream) {}
    ~SharedDownloadStream();
    SharedDownloadStream(const SharedDownloadStream&) = delete;
    SharedDownloadStream& operator=(const SharedDownloadStream&) = delete;

private:
    IWWWStream* m_Stream;
    std::atomic<int> m_References {1};
};
