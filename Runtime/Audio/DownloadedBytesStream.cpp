/*
 * Copies the caller's bytes once, at construction, into an array labelled kMemAudio.
 */
#include "Runtime/Audio/DownloadedBytesStream.h"

DownloadedBytesStream::DownloadedBytesStream(const uint8_t* bytes, size_t length) : m_Bytes(kMemAudio)
{
    m_Bytes.assign(bytes, bytes + length);
}
