#pragma once
#include "Runtime/Objects/IWebRequest.h"

// The web request module's face to the engine core: coroutines wait for downloads through it.
class WebRequestModule final : public IWebRequest
{
public:
    void WaitForDownload(WWW& download, Continuation continuation, Object* target, void* userData, Cleanup cleanup) override;
    PollCallback GetDownloadWaitPoll() const override;
};
