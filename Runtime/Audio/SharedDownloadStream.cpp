/*
 * Counts the references to a download stream; fetch_sub returns the count before the drop, so the
 * caller that sees 1 was last and deletes both objects.
 */
#include "Runtime/Audio/SharedDownloadStream.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Objects/IWWWStream.h"

SharedDownloadStream* SharedDownloadStream::Create(IWWWStream* stream)
{
    return QUORL_NEW(SharedDownloadStream, kMemAudio, stream);
}

void SharedDownloadStream::Release()
{
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
        QUORL_DELETE(this, kMemAudio);
}

SharedDownloadStream::~SharedDownloadStream()
{
    QUORL_DELETE(m_Stream, kMemAudio);
}
