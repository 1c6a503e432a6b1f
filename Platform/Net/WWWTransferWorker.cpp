#include "Platform/Net/WWWTransferWorker.h"

#include <algorithm>
#include <pthread.h>

#include "Platform/Net/CurlLibrary.h"
#include "Platform/Net/QuorlWWWConnectionDelegate.h"
#include "Runtime/Core/Threads/ProcessorCount.h"

namespace
{
constexpr int kPollTimeoutMilliseconds = 1000;
}

WWWTransferWorker& WWWTransferWorker::Get()
{
    // Never destroyed: transfers may still run while the process exits.
    static WWWTransferWorker* worker = new WWWTransferWorker();
    return *worker;
}

WWWTransferWorker::WWWTransferWorker() : m_Curl(GetCurlLibrary())
{
    m_Multi = m_Curl != nullptr ? m_Curl->curl_multi_init() : nullptr;
    m_Thread = std::thread([this] { Run(); });
    m_Thread.detach();
}

void WWWTransferWorker::Enqueue(QuorlWWWConnectionDelegate* connection)
{
    connection->Retain();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        (connection->IsFileURL() ? m_WaitingFile : m_WaitingWeb).push_back(connection);
    }
    Wake();
}

void WWWTransferWorker::Wake()
{
    if (m_Multi != nullptr)
    {
        m_Curl->curl_multi_wakeup(m_Multi);
        return;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_WakeWithoutCurl = true;
    m_WokenWithoutCurl.notify_one();
}

void WWWTransferWorker::WaitWithoutCurl()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_WokenWithoutCurl.wait(lock, [this] { return m_WakeWithoutCurl; });
    m_WakeWithoutCurl = false;
}

void WWWTransferWorker::Run()
{
    pthread_setname_np(pthread_self(), "WWWConnections");
    for (;;)
    {
        DropAbortedTransfers();
        StartWaitingTransfers();
        if (m_Multi == nullptr)
        {
            WaitWithoutCurl();
            continue;
        }
        int running = 0;
        m_Curl->curl_multi_perform(m_Multi, &running);
        CollectEndedTransfers();
        m_Curl->curl_multi_poll(m_Multi, nullptr, 0, kPollTimeoutMilliseconds, nullptr);
    }
}

void WWWTransferWorker::StartWaitingTransfers()
{
    const int fileLimit = GetProcessorCount();
    const int webLimit = 5 * fileLimit;
    std::vector<QuorlWWWConnectionDelegate*> starting;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        while (!m_WaitingWeb.empty() && m_RunningWeb < webLimit)
        {
            starting.push_back(m_WaitingWeb.front());
            m_WaitingWeb.pop_front();
            ++m_RunningWeb;
        }
        while (!m_WaitingFile.empty() && m_RunningFile < fileLimit)
        {
            starting.push_back(m_WaitingFile.front());
            m_WaitingFile.pop_front();
            ++m_RunningFile;
        }
    }
    for (QuorlWWWConnectionDelegate* connection : starting)
    {
        m_Running.push_back(connection);
        if (connection->ShouldAbort())
            EndTransfer(connection, CURLE_ABORTED_BY_CALLBACK);
        else if (!StartTransfer(connection))
            EndTransfer(connection, CURLE_FAILED_INIT);
    }
}

bool WWWTransferWorker::StartTransfer(QuorlWWWConnectionDelegate* connection)
{
    CURL* easy = connection->CreateEasyHandle();
    return easy != nullptr && m_Curl->curl_multi_add_handle(m_Multi, easy) == CURLM_OK;
}

void WWWTransferWorker::EndTransfer(QuorlWWWConnectionDelegate* connection, int curlResult)
{
    m_Running.erase(std::find(m_Running.begin(), m_Running.end(), connection));
    if (connection->GetEasyHandle() != nullptr)
        m_Curl->curl_multi_remove_handle(m_Multi, connection->GetEasyHandle());
    connection->OnTransferEnded(curlResult);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        --(connection->IsFileURL() ? m_RunningFile : m_RunningWeb);
    }
    connection->Release();
}

void WWWTransferWorker::CollectEndedTransfers()
{
    int remaining = 0;
    while (CURLMsg* message = m_Curl->curl_multi_info_read(m_Multi, &remaining))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        QuorlWWWConnectionDelegate* connection = nullptr;
        m_Curl->curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &connection);
        const CURLcode result = message->data.result;
        EndTransfer(connection, result);
    }
}

void WWWTransferWorker::DropAbortedTransfers()
{
    std::vector<QuorlWWWConnectionDelegate*> aborted;
    for (QuorlWWWConnectionDelegate* connection : m_Running)
    {
        if (connection->ShouldAbort())
            aborted.push_back(connection);
    }
    for (QuorlWWWConnectionDelegate* connection : aborted)
        EndTransfer(connection, CURLE_ABORTED_BY_CALLBACK);
}
