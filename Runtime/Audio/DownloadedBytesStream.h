#pragma once
#include "Runtime/Objects/IWWWStream.h"
#include "Runtime/Core/Containers/dynamic_array.h"

// The stream of a download that has completed: its own copy of the bytes, all received, so it
// needs no lock and outlives the download's buffer.
class DownloadedBytesStream : public IWWWStream
{
public:
    DownloadedBytesStream(const uint8_t* bytes, size_t length);

    bool IsDone() override { return true; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    uint32_t GetSize() override { return static_cast<uint32_t>(m_Bytes.size()); }
    const uint8_t* GetData() override { return m_Bytes.data(); }
    uint32_t GetBytesReceived() override { return static_cast<uint32_t>(m_Bytes.size()); }

private:
    dynamic_array<uint8_t> m_Bytes;
};
