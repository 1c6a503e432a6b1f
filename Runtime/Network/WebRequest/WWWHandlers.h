#pragma once
#include "Runtime/Network/WebRequest/DownloadHandler.h"
#include "Runtime/Network/WebRequest/UploadHandler.h"

class iPhoneWWW;

// The body of a WWW post; upload progress goes to its owner.
class iPhoneWWWUploadHandler : public UploadHandlerRaw
{
public:
    iPhoneWWWUploadHandler(const void* bytes, size_t length, iPhoneWWW* owner) : UploadHandlerRaw(bytes, length), m_Owner(owner) {}
    void OnBytesSent(uint64_t totalSent) override;

private:
    iPhoneWWW* m_Owner;
};

// The WWW's download buffer: tells its owner of each chunk (for the remaining-time estimate and
// an asset bundle's stream) and of the end.
class iPhoneWWWDownloadBuffer : public DownloadHandlerBuffer
{
public:
    explicit iPhoneWWWDownloadBuffer(iPhoneWWW* owner) : m_Owner(owner) {}
    size_t ReceiveData(const uint8_t* bytes, size_t length) override;
    void OnDownloadComplete() override;

private:
    iPhoneWWW* m_Owner;
};
