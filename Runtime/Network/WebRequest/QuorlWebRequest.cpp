/*
 * Runs a web request from its settings to its completion callback. The settings can change until
 * Begin, which hands ExchangeJob to a worker or, in a deterministic run, calls it in place. The
 * job passes one error code through Prepare, SendUntilFinal and Finish: a non-zero code from
 * Prepare skips the sending, and Finish settles the download handler, publishes the error and
 * state and queues the callback. Reference counts keep the request, its handlers and the operation
 * alive while the job uses them.
 */
#include "Runtime/Network/WebRequest/QuorlWebRequest.h"

#include "Platform/Net/URLParts.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/DeterministicRun.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/URLUserInfo.h"
#include "Runtime/Network/WebRequest/DownloadHandler.h"
#include "Runtime/Network/WebRequest/QuorlWebRequestAsyncOperation.h"
#include "Runtime/Network/WebRequest/UploadHandler.h"
#include "Runtime/Network/WebRequest/WebRequestError.h"
#include "Runtime/Network/WebRequest/WebRequestSystem.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileFormat.h"

namespace
{
template<class Handler>
void ReplaceHandler(Handler*& slot, Handler* handler)
{
    // The new handler is retained before the old one is released: setting the handler already in
    // the slot could otherwise drop its last reference and leave a dangling pointer.
    if (handler != nullptr)
        handler->Retain();
    if (slot != nullptr)
        slot->Release();
    slot = handler;
}

// A redirect may move between web schemes only: a server must not send the request to a local
// file or another protocol.
bool IsWebURL(const std::string& url)
{
    const std::string scheme = URLScheme(url);
    return scheme == "http" || scheme == "https";
}

template<class Handler>
float HandlerProgress(const Handler* handler, bool done)
{
    if (handler != nullptr)
        return handler->GetProgress();
    // Without a handler there is nothing to measure, so progress jumps from 0 to 1 when the
    // request ends.
    return done ? 1.0f : 0.0f;
}
}

QuorlWebRequest* QuorlWebRequest::Create()
{
    if (!WebRequestSystem::IsInitialized())
    {
        ErrorString("Cannot create web request without initializing the system");
        return nullptr;
    }
    QuorlWebRequest* request = QUORL_NEW(QuorlWebRequest, kMemWebRequest);
    WebRequestSystem::AddRequest(request);
    return request;
}

QuorlWebRequest::~QuorlWebRequest()
{
    WebRequestSystem::RemoveRequest(this);
    ReplaceHandler<DownloadHandler>(m_DownloadHandler, nullptr);
    ReplaceHandler<UploadHandler>(m_UploadHandler, nullptr);
    ReplaceHandler<QuorlWebRequestAsyncOperation>(m_AsyncOperation, nullptr);
}

void QuorlWebRequest::Release()
{
    // fetch_sub answers the count before the decrement, so 1 means that this was the last
    // reference. The job holds one of its own, so the request is not deleted while an exchange
    // runs.
    if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) != 1)
        return;
    m_Transport.Abort();
    QUORL_DELETE(this, kMemWebRequest);
}

int32_t QuorlWebRequest::SetUrl(const std::string& url)
{
    if (!IsModifiable())
        return kWebErrorCannotModifyRequest;
    m_Url = url;
    return kWebErrorOK;
}

int32_t QuorlWebRequest::SetMethod(int32_t method)
{
    if (!IsModifiable())
        return kWebErrorCannotModifyRequest;
    m_Method = method;
    // A custom name left from an earlier SetCustomMethod would otherwise still be passed to the
    // transport beside the new method.
    m_CustomMethod.clear();
    return kWebErrorOK;
}

int32_t QuorlWebRequest::SetCustomMethod(const std::string& method)
{
    if (!IsModifiable())
        return kWebErrorCannotModifyRequest;
    m_Method = kWebRequestCustom;
    m_CustomMethod = method;
    return kWebErrorOK;
}

int32_t QuorlWebRequest::SetRequestHeader(const std::string& name, const std::string& value)
{
    if (!IsModifiable())
        return kWebErrorCannotModifyRequest;
    return m_RequestHeaders.SetHeader(name, value);
}

int32_t QuorlWebRequest::SetUploadHandler(UploadHandler* handler)
{
    if (!IsModifiable())
        return kWebErrorCannotModifyRequest;
    ReplaceHandler(m_UploadHandler, handler);
    return kWebErrorOK;
}

int32_t QuorlWebRequest::SetDownloadHandler(DownloadHandler* handler)
{
    if (!IsModifiable())
        return kWebErrorCannotModifyRequest;
    ReplaceHandler(m_DownloadHandler, handler);
    return kWebErrorOK;
}

int32_t QuorlWebRequest::SetRedirectLimit(int32_t limit)
{
    if (!IsModifiable())
        return kWebErrorCannotModifyRequest;
    return m_Redirects.SetLimit(limit);
}

int32_t QuorlWebRequest::SetChunkedTransfer(bool chunked)
{
    if (!IsModifiable())
        return kWebErrorCannotModifyRequest;
    m_ChunkedTransfer = chunked;
    return kWebErrorOK;
}

int32_t QuorlWebRequest::SetUseHttpContinue(bool use)
{
    if (!IsModifiable())
        return kWebErrorCannotModifyRequest;
    m_UseHttpContinue = use;
    return kWebErrorOK;
}

void QuorlWebRequest::SetAsyncOperation(QuorlWebRequestAsyncOperation* operation)
{
    ReplaceHandler(m_AsyncOperation, operation);
}

int32_t QuorlWebRequest::Begin()
{
    if (!IsModifiable())
        return kWebErrorAlreadySent;
    // Stored before the job starts: stored afterwards, it could overwrite the final state of a job
    // that had already finished.
    m_State.store(kWebRequestInProgress, std::memory_order_release);
    Retain(); // the job's reference
    // A run that must repeat sees the request end in the frame that sent it: the exchange runs
    // here, and its completion in the next frame's web request slot, as it would after a worker.
    if (IsDeterministicRun())
        ExchangeJob(this);
    else if (!WebRequestSystem::SubmitExchange(m_Job, &ExchangeJob, this))
    {
        // No workers (the engine has not finished starting): the request cannot run.
        Finish(kWebErrorUnknown);
        // No job will run to drop the reference taken above, so it is dropped here.
        Release();
    }
    // Says only that the request was accepted. A failure, even that of finding no worker, shows in
    // the state and the stored error.
    return kWebErrorOK;
}

void QuorlWebRequest::Abort()
{
    m_Transport.Abort();
}

bool QuorlWebRequest::IsDone() const
{
    const WebRequestState state = GetState();
    return state == kWebRequestDone || state == kWebRequestFailed;
}

int64_t QuorlWebRequest::GetResponseCode() const
{
    // The job adds to the responses while it runs, so they are not read before the state is done
    // or failed. A finished request without a response, such as one served from the cache, answers
    // 0.
    if (!IsDone())
        return -1;
    const StatusHelper* last = LastResponse();
    return last != nullptr ? last->GetStatus() : 0;
}

const std::string* QuorlWebRequest::GetResponseHeader(const std::string& name) const
{
    if (!IsDone())
        return nullptr;
    const StatusHelper* last = LastResponse();
    return last != nullptr ? last->GetHeaders().Get(name) : nullptr;
}

std::vector<std::string> QuorlWebRequest::GetResponseHeaderNames() const
{
    std::vector<std::string> names;
    if (!IsDone())
        return names;
    if (const StatusHelper* last = LastResponse())
    {
        for (const auto& entry : last->GetHeaders().GetMap())
            names.push_back(entry.first);
    }
    return names;
}

float QuorlWebRequest::GetUploadProgress() const
{
    // Minus one tells a request that has not begun from one that has begun but moved no data.
    if (GetState() == kWebRequestCreated)
        return -1.0f;
    return HandlerProgress(m_UploadHandler, IsDone());
}

float QuorlWebRequest::GetDownloadProgress() const
{
    if (GetState() == kWebRequestCreated)
        return -1.0f;
    return HandlerProgress(m_DownloadHandler, IsDone());
}

uint64_t QuorlWebRequest::GetUploadedBytes() const
{
    return m_UploadHandler != nullptr ? m_UploadHandler->GetPosition() : 0;
}

uint64_t QuorlWebRequest::GetDownloadedBytes() const
{
    return m_DownloadHandler != nullptr ? m_DownloadHandler->GetReceivedBytes() : 0;
}

void QuorlWebRequest::ExchangeJob(void* userData)
{
    auto* request = static_cast<QuorlWebRequest*>(userData);
    // Evaluated from the inside out: Prepare's code goes into SendUntilFinal, and whatever comes
    // out of that goes to Finish, so Finish runs on every path.
    request->Finish(request->SendUntilFinal(request->Prepare()));
    // Drops the reference taken in Begin and may delete the request, so it has to come last.
    request->Release();
}

int32_t QuorlWebRequest::Prepare()
{
    if (m_UploadHandler != nullptr)
    {
        m_UploadHandler->ResetPosition();
        // A content type set by the caller wins over the upload handler's.
        if (m_RequestHeaders.Get("Content-Type") == nullptr)
        {
            const std::string& type = m_UploadHandler->GetContentType();
            // A content type the header rules reject is left out.
            m_RequestHeaders.SetHeader("Content-Type", type.empty() ? "application/octet-stream" : type);
        }
    }
    // This name is in the system list, so SetHeader would refuse it; the unchecked call also
    // replaces any value already there.
    m_RequestHeaders.SetHeaderUnchecked("X-Quorl-Version", SerializedFileFormat::kEngineVersion);
    if (m_DownloadHandler != nullptr)
    {
        // A bundle found in the cache answers 1 here, which skips the sending and still reaches
        // Finish as a success.
        if (const int32_t result = m_DownloadHandler->OnBegin())
            return result;
    }
    // A non-zero abort error keeps SendUntilFinal from sending at all.
    return m_Transport.GetAbortedError();
}

// Sends until the last response is final, following redirects; the first non-zero result ends it.
int32_t QuorlWebRequest::SendUntilFinal(int32_t error)
{
    while (error == kWebErrorOK)
    {
        const StatusHelper* last = LastResponse();
        // The first round has no response and so always sends; later rounds stop once the last
        // response is final.
        if (last != nullptr && last->IsFinal())
            break;
        // A redirect sends the body again, and the previous round may have read it to the end.
        if (m_UploadHandler != nullptr)
            m_UploadHandler->ResetPosition();
        // Each round gets its own entry, which FollowRedirect then reads as the last one.
        m_Responses.emplace_back();
        error = m_Transport.Send(m_Url, 0, m_Method, m_CustomMethod, m_ChunkedTransfer, m_UseHttpContinue, &m_RequestHeaders,
                                 m_UploadHandler, m_DownloadHandler, &m_Responses.back(), true);
        if (error > kWebErrorOKCached)
            break;
        error = FollowRedirect();
    }
    return error;
}

int32_t QuorlWebRequest::FollowRedirect()
{
    const int64_t status = m_Transport.GetStatus();
    StatusHelper& last = m_Responses.back();
    last.SetStatus(status);
    if (IsRedirectStatus(status))
    {
        if (const int32_t result = m_Redirects.OnResponse(status))
            return result;
        const std::string* location = last.GetHeaders().Get("Location");
        if (location == nullptr)
            return kWebErrorInvalidRedirect;
        if (IsWebURL(m_Url) && !IsWebURL(*location))
            return kWebErrorUnsupportedProtocol;
        // The next round of SendUntilFinal sends to this address.
        m_Url = *location;
        if (RedirectHelper::RequiresGet(status))
        {
            m_Method = kWebRequestGET;
            // The user info is cut from the logged URL, so that a name or password in a redirect
            // does not end up in the log.
            if (m_DownloadHandler == nullptr)
                WarningString("Redirect to " + URLWithoutUserInfo(m_Url) + " expects a GET, but DownloadHandler is not set");
        }
    }
    m_Transport.WaitForConnection();
    return kWebErrorOK;
}

void QuorlWebRequest::Finish(int32_t error)
{
    if (error < kWebErrorUnknown)
        m_Transport.CancelConnection();
    m_Transport.ReleaseConnection();
    if (m_DownloadHandler != nullptr)
    {
        // A busy handler is told neither of completion nor of an abort until it is idle. The wait
        // blocks the thread that runs Finish, which in a deterministic run is the caller of Begin.
        while (m_DownloadHandler->IsBusy())
            Thread::Sleep(0.01);
        // kWebErrorOKCached counts as success, so a handler served from the cache still gets
        // OnDownloadComplete.
        if (error > kWebErrorOKCached)
            m_DownloadHandler->OnAbort();
        else
            m_DownloadHandler->OnDownloadComplete();
    }
    // The error is stored before the release store of the state, so a thread that acquires the
    // final state also sees the error. The handler is settled earlier still, so its result is in
    // place by then.
    m_Error.store(error, std::memory_order_relaxed);
    m_State.store(error < kWebErrorUnknown ? kWebRequestDone : kWebRequestFailed, std::memory_order_release);
    if (QuorlWebRequestAsyncOperation* operation = m_AsyncOperation)
    {
        // The slot's reference passes to CompletionJob. Clearing the slot keeps the destructor
        // from releasing it a second time.
        m_AsyncOperation = nullptr;
        WebRequestSystem::SubmitCompletion(&CompletionJob, operation);
    }
}

void QuorlWebRequest::CompletionJob(void* userData)
{
    // Gets the operation and not the request, because ExchangeJob drops its reference right after
    // Finish and the request may be gone by now.
    auto* operation = static_cast<QuorlWebRequestAsyncOperation*>(userData);
    operation->InvokeCompletionCallback();
    operation->Release();
}
