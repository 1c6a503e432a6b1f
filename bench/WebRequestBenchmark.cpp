// 16 concurrent 10 MB downloads from a loopback server into buffer download handlers, against
// libcurl's multi interface fetching the same files in the same run.
#include <benchmark/benchmark.h>

#include <curl/curl.h>
#include <string>
#include <thread>
#include <vector>

#include "BaselineRatio.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Network/WebRequest/DownloadHandler.h"
#include "Runtime/Network/WebRequest/QuorlWebRequest.h"
#include "Runtime/Network/WebRequest/WebRequestSystem.h"
#include "TestSupport/LoopbackHttpServer.h"

namespace
{
constexpr int kDownloadCount = 16;
// 10485760 bytes each, so the 16 downloads together must bring 167772160.
constexpr size_t kDownloadSize = 10u << 20;

LoopbackHttpServer& Server()
{
    // The server is never deleted, so no destructor stops it at exit. Both benchmarks fetch from
    // this one instance.
    static LoopbackHttpServer* server = [] {
        auto* made = new LoopbackHttpServer();
        static const std::string file(kDownloadSize, 'w');
        // Every number in the path gets the same body; it only makes the URLs differ. The body is
        // static, so the handler can use it for as long as the server runs.
        made->Server().Get(R"(/file/(\d+))", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(file, "application/octet-stream");
        });
        return made;
    }();
    return *server;
}

std::string FileURL(int index)
{
    return Server().URL("/file/" + std::to_string(index));
}

// What all downloads together must come to.
constexpr uint64_t kAllBytes = uint64_t(kDownloadCount) * kDownloadSize;

// Begins the 16 requests, then waits for each; the bytes they brought.
uint64_t DownloadWithWebRequests()
{
    // All requests begin before the first wait, so the downloads overlap.
    std::vector<QuorlWebRequest*> requests;
    for (int i = 0; i < kDownloadCount; ++i)
    {
        QuorlWebRequest* request = QuorlWebRequest::Create();
        request->SetUrl(FileURL(i));
        DownloadHandlerBuffer* buffer = QUORL_NEW(DownloadHandlerBuffer, kMemWebRequest);
        request->SetDownloadHandler(buffer);
        // Gives up this function's own reference once the request has the handler. The pointer
        // must not be used after this.
        buffer->Release();
        request->Begin();
        requests.push_back(request);
    }
    uint64_t downloaded = 0;
    for (QuorlWebRequest* request : requests)
    {
        // Waits in starting order. A request that finished earlier is simply found done when its
        // turn comes, so the total time is that of the slowest.
        while (!request->IsDone())
            std::this_thread::yield();
        // The count must be read before the request is released.
        downloaded += request->GetDownloadedBytes();
        request->Release();
    }
    return downloaded;
}

void BM_WebRequestDownloads(benchmark::State& state)
{
    // The system and its job queue must be up before the first request, and shut down only after
    // the last one has been released.
    WebRequestSystem::Initialize();
    WebRequestSystem::CreateJobQueue();
    // The first round starts the workers, the transfer thread and the server's threads.
    DownloadWithWebRequests();
    uint64_t downloaded = 0;
    for (auto _ : state)
    {
        downloaded = DownloadWithWebRequests();
        if (downloaded != kAllBytes)
            state.SkipWithError("a download came back short");
    }
    state.SetBytesProcessed(state.iterations() * kDownloadCount * static_cast<int64_t>(kDownloadSize));
    WebRequestSystem::Shutdown();
    QUORL_CHECK_RESULT(state, downloaded);
}
// The transfers run on other threads, so wall-clock time is measured; the calling thread's CPU
// time would miss their work.
BENCHMARK(BM_WebRequestDownloads)->UseRealTime()->Unit(benchmark::kMillisecond);

size_t AppendToString(char* data, size_t size, size_t count, void* target)
{
    // libcurl takes any return value other than the number of bytes it offered as a write error
    // and ends the transfer.
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

uint64_t DownloadWithCurlMulti()
{
    CURLM* multi = curl_multi_init();
    // Sized up front because each transfer keeps a pointer to its string; growing the vector later
    // would move them.
    std::vector<std::string> bodies(kDownloadCount);
    std::vector<CURL*> handles;
    for (int i = 0; i < kDownloadCount; ++i)
    {
        CURL* easy = curl_easy_init();
        const std::string url = FileURL(i);
        // libcurl copies the URL, so the local string may go at the end of this pass.
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendToString);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies[i]);
        curl_multi_add_handle(multi, easy);
        handles.push_back(easy);
    }
    // Starts above zero only to enter the loop; curl_multi_perform then overwrites it with the
    // number of transfers still running.
    int running = kDownloadCount;
    while (running > 0)
    {
        curl_multi_perform(multi, &running);
        // Sleeps until a socket is ready, for at most a second. Once nothing is running the wait
        // is skipped, so it adds no delay at the end.
        if (running > 0)
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (CURL* easy : handles)
    {
        // Each handle leaves the multi handle before it is cleaned up, and the multi handle goes
        // last.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi);
    uint64_t downloaded = 0;
    // A transfer that broke off shows up here as missing bytes, which the caller compares with the
    // full sum.
    for (const std::string& body : bodies)
        downloaded += body.size();
    return downloaded;
}

void BM_CurlMultiDownloads(benchmark::State& state)
{
    // An untimed round, as on the other side, so server startup is not measured even when this
    // benchmark runs alone.
    DownloadWithCurlMulti();
    uint64_t downloaded = 0;
    for (auto _ : state)
    {
        downloaded = DownloadWithCurlMulti();
        if (downloaded != kAllBytes)
            state.SkipWithError("a download came back short");
    }
    state.SetBytesProcessed(state.iterations() * kDownloadCount * static_cast<int64_t>(kDownloadSize));
    QUORL_CHECK_RESULT(state, downloaded);
}
BENCHMARK(BM_CurlMultiDownloads)->UseRealTime()->Unit(benchmark::kMillisecond);

QUORL_BASELINE_RATIO(BM_WebRequestDownloads, BM_CurlMultiDownloads);
}
