#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// A one-shot signal between a test and the threads it waits for: a server handler held until the
// test opens the gate, or a test waiting for a callback. Waits are bounded so a fault fails the
// test instead of hanging it.
class TestGate
{
public:
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Open = true;
        m_Condition.notify_all();
    }
    bool Wait(std::chrono::seconds bound = std::chrono::seconds(20))
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Condition.wait_for(lock, bound, [this] { return m_Open; });
    }
    bool IsOpen()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Open;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    bool m_Open = false;
};

// An HTTP server on 127.0.0.1 at a free port, serving from a thread of the test process; an
// HTTPS one when given a certificate and its key. Handlers are registered on Server() before the
// first request; the server stops with the object. Gates that handlers wait on come from
// MakeGate: they outlive every handler, which may still be running when a test's own locals are
// gone.
class LoopbackHttpServer
{
public:
    LoopbackHttpServer() : LoopbackHttpServer(std::make_unique<httplib::Server>(), "http") {}
    LoopbackHttpServer(X509* certificate, EVP_PKEY* key)
        : LoopbackHttpServer(std::make_unique<httplib::SSLServer>(certificate, key), "https")
    {
    }
    ~LoopbackHttpServer()
    {
        m_Server->stop();
        m_Thread.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& Server() { return *m_Server; }
    int Port() const { return m_Port; }
    TestGate& MakeGate() { return m_Gates.emplace_back(); }
    std::string URL(const std::string& path) const { return m_Scheme + "://127.0.0.1:" + std::to_string(m_Port) + path; }

private:
    static constexpr size_t kMaxRequestBody = 64u << 20;
    static constexpr size_t kServerThreads = 24;

    LoopbackHttpServer(std::unique_ptr<httplib::Server> server, const char* scheme) : m_Server(std::move(server)), m_Scheme(scheme)
    {
        // One request per connection: a kept-alive connection would hold a server thread, and
        // so the server's stop, until its read time-out.
        m_Server->set_keep_alive_max_count(1);
        // Enough threads to hold every exchange of the web request workers at once, and more.
        m_Server->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
        m_Server->set_payload_max_length(kMaxRequestBody);
        m_Port = m_Server->bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
        // stop() only acts on a running server; connections queue on the bound socket until then.
        while (!m_Server->is_running())
            std::this_thread::yield();
    }

    std::deque<TestGate> m_Gates;
    std::unique_ptr<httplib::Server> m_Server;
    std::string m_Scheme;
    int m_Port = 0;
    std::thread m_Thread;
};
