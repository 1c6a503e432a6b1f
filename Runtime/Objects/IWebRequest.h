#pragma once

class Object;
class WWW;

// The web request module as the engine core sees it (GetWebRequestModule answers null without the
// module): a coroutine that yields a download waits for it here.
class IWebRequest
{
public:
    using Continuation = void (*)(Object* target, void* userData);
    using Cleanup = void (*)(void* userData);
    using PollCallback = int (*)(Object* target, void* userData);

    // Runs `continuation` on the main thread once the download is done, then `cleanup`; the wait
    // is a repeating delayed call of `target` (cancelling it runs `cleanup` too).
    virtual void WaitForDownload(WWW& download, Continuation continuation, Object* target, void* userData, Cleanup cleanup) = 0;
    // The delayed-call callback of those waits, for cancelling a target's waits.
    virtual PollCallback GetDownloadWaitPoll() const = 0;

protected:
    ~IWebRequest() = default;
};
