#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

typedef void CURLM;
struct CurlLibrary;
class QuorlWWWConnectionDelegate;

// The one thread that performs every connection's transfer with libcurl's multi interface.
// Created on first use and never destroyed. At most 5 x the processor count web transfers and
// the processor count file transfers run at once; further ones wait in order.
class WWWTransferWorker
{
public:
    static WWWTransferWorker& Get();

    // Takes a reference on the connection until its transfer has ended.
    void Enqueue(QuorlWWWConnectionDelegate* connection);
    // Makes the thread look at its transfers now (an abort happened).
    void Wake();

private:
    WWWTransferWorker();
    void Run();
    void StartWaitingTransfers();
    bool StartTransfer(QuorlWWWConnectionDelegate* connection);
    void EndTransfer(QuorlWWWConnectionDelegate* connection, int curlResult);
    void CollectEndedTransfers();
    void DropAbortedTransfers();
    void WaitWithoutCurl();

    // Both null when libcurl could not be loaded: every transfer then fails to start.
    const CurlLibrary* m_Curl;
    CURLM* m_Multi;
    std::mutex m_Mutex;
    std::deque<QuorlWWWConnectionDelegate*> m_WaitingWeb;
    std::deque<QuorlWWWConnectionDelegate*> m_WaitingFile;
    // Only the transfer thread touches these.
    std::vector<QuorlWWWConnectionDelegate*> m_Running;
    int m_RunningWeb = 0;
    int m_RunningFile = 0;
    // Without libcurl the thread sleeps on this until a connection is enqueued.
    std::condition_variable m_WokenWithoutCurl;
    bool m_WakeWithoutCurl = false;
    std::thread m_Thread;
};
