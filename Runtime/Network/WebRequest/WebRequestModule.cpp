#include "Runtime/Network/WebRequest/WebRequestModule.h"

#include "Runtime/Network/WebRequest/WWW.h"

void WebRequestModule::WaitForDownload(WWW& download, Continuation continuation, Object* target, void* userData, Cleanup cleanup)
{
    WWW::WaitInCoroutine(&download, continuation, target, userData, cleanup);
}

IWebRequest::PollCallback WebRequestModule::GetDownloadWaitPoll() const
{
    return &WWW::PollCoroutineWait;
}
