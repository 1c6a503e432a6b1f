#pragma once
// The cloud services' test clock, worker drains, bounded main-thread pumping and a loopback
// endpoint that records what it was sent and answers with the statuses a test queues.
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Network/CloudServices/CloudClock.h"
#include "Runtime/Network/CloudServices/CloudJobScheduler.h"
#include "TestSupport/LoopbackHttpServer.h"

namespace cloudtest
{
inline std::atomic<int64_t>& TestSeconds()
{
    static std::atomic<int64_t> seconds { 1700000000 };
    return seconds;
}

inline int64_t ReadTestMilliseconds() { return TestSeconds().load() * 1000; }

// Puts the test clock in place for the life of the object.
class ScopedTestClock
{
public:
    ScopedTestClock() { m_Previous = SetCloudClockSource(&ReadTestMilliseconds); }
    ~ScopedTestClock() { SetCloudClockSource(m_Previous); }
    void Advance(int64_t seconds) { TestSeconds() += seconds; }
    int64_t Now() const { return TestSeconds().load(); }

private:
    CloudClockSource m_Previous;
};

// Returns once every job scheduled before the call has run (jobs run in order).
inline bool DrainWorker(QuorlEngine::CloudWebService::ICloudJobScheduler& scheduler)
{
    TestGate gate;
    if (!scheduler.Schedule([](void* data) { static_cast<TestGate*>(data)->Open(); }, &gate))
        return false;
    return gate.Wait();
}

// Runs `step` on this (the main) thread until `done` holds; false after the bound.
inline bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done,
                      std::chrono::seconds bound = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        step();
        std::this_thread::yield();
    }
    return true;
}

struct RecordedRequest
{
    std::string method;
    std::string path;
    std::string body;
    std::map<std::string, std::string> headers;
};

// POST and GET on any path: each request is recorded and answered with the next queued status
// (200 once the queue is empty).
class RecordingEndpoint
{
public:
    RecordingEndpoint()
    {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            RecordedRequest recorded { request.method, request.path, request.body, {} };
            for (const auto& [name, value] : request.headers)
                recorded.headers[name] = value;
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Requests.push_back(recorded);
            int status = 200;
            if (!m_Statuses.empty())
            {
                status = m_Statuses.front();
                m_Statuses.pop_front();
            }
            response.status = status;
            response.set_content(m_Reply, "application/json");
        };
        m_Server.Server().Post(".*", handler);
        m_Server.Server().Get(".*", handler);
    }

    std::string URL(const std::string& path) const { return m_Server.URL(path); }
    void QueueStatuses(std::initializer_list<int> statuses)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Statuses.insert(m_Statuses.end(), statuses);
    }
    void SetReply(const std::string& reply)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Reply = reply;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Requests.size();
    }
    std::vector<RecordedRequest> Requests()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Requests;
    }

private:
    std::mutex m_Mutex;
    std::vector<RecordedRequest> m_Requests;
    std::deque<int> m_Statuses;
    std::string m_Reply = "{}";
    LoopbackHttpServer m_Server;
};
} // namespace cloudtest
