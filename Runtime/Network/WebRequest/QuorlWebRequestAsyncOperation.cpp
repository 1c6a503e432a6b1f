/*
 * Adapts a web request to the engine's async operation: a reference taken in the constructor and
 * dropped in the destructor keeps the request alive for polling, while state and progress are read
 * from the request on demand.
 */
#include "Runtime/Network/WebRequest/QuorlWebRequestAsyncOperation.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Network/WebRequest/DownloadHandler.h"
#include "Runtime/Network/WebRequest/QuorlWebRequest.h"
#include "Runtime/Network/WebRequest/UploadHandler.h"

QuorlWebRequestAsyncOperation::QuorlWebRequestAsyncOperation(QuorlWebRequest* request) : m_Request(request)
{
    m_Request->Retain();
}

QuorlWebRequestAsyncOperation::~QuorlWebRequestAsyncOperation()
{
    m_Request->Release();
}

bool QuorlWebRequestAsyncOperation::IsDone()
{
    return m_Request->IsDone();
}

float QuorlWebRequestAsyncOperation::GetProgress()
{
    if (IsDone())
        return 1.0f;
    // Only handlers that are set enter the mean: upload at 1.0 and download at 0.5 give 0.75, a
    // lone download at 0.5 gives 0.5.
    float sum = 0.0f;
    int count = 0;
    if (const UploadHandler* upload = m_Request->GetUploadHandler())
    {
        sum += upload->GetProgress();
        ++count;
    }
    if (const DownloadHandler* download = m_Request->GetDownloadHandler())
    {
        sum += download->GetProgress();
        ++count;
    }
    return count == 0 ? 0.0f : std::clamp(sum / static_cast<float>(count), 0.0f, 1.0f);
}

void QuorlWebRequestAsyncOperation::Release()
{
    if (DropReference())
        QUORL_DELETE(this, kMemWebRequest);
}
