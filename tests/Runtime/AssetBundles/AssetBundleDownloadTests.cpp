#include <atomic>
#include <chrono>
#include <thread>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Network/WebRequest/DownloadHandlerAssetBundle.h"
#include "Runtime/Network/WebRequest/QuorlWebRequest.h"
#include "Runtime/Network/WebRequest/QuorlWebRequestAsyncOperation.h"
#include "Runtime/Network/WebRequest/WebRequestSystem.h"
#include "AssetBundleFixture.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/LoopbackHttpServer.h"

using bundletest::AssetBundleTest;
using bundletest::TestBundleJson;

namespace
{
void IgnoreDownloadTarget(Object*, void*) {}
void MarkDownloadCompleted(void* completed) { *static_cast<bool*>(completed) = true; }

// Bundles served by a loopback server and fetched by web requests with a bundle handler.
class AssetBundleDownloadTest : public AssetBundleTest
{
protected:
    void SetUp() override
    {
        AssetBundleTest::SetUp();
        WebRequestSystem::Initialize();
        WebRequestSystem::CreateJobQueue();
    }
    void TearDown() override
    {
        WebRequestSystem::Shutdown();
        AssetBundleTest::TearDown();
    }

    void Serve(const std::string& path, const std::vector<unsigned char>& bytes)
    {
        server.Server().Get(path, [this, bytes](const httplib::Request&, httplib::Response& response) {
            ++m_Requests;
            response.set_content(reinterpret_cast<const char*>(bytes.data()), bytes.size(), "application/octet-stream");
        });
    }

    // Sends a GET into the handler and runs the main thread's part of frames until it completed.
    void Download(const std::string& path, DownloadHandlerAssetBundle* handler)
    {
        QuorlWebRequest* request = QuorlWebRequest::Create();
        ASSERT_EQ(request->SetUrl(server.URL(path)), 0);
        request->SetDownloadHandler(handler);
        bool completed = false;
        auto* operation = QUORL_NEW(QuorlWebRequestAsyncOperation, kMemWebRequest, request);
        operation->SetCompletionCallback(&IgnoreDownloadTarget, nullptr, &completed, &MarkDownloadCompleted);
        request->SetAsyncOperation(operation);
        EXPECT_EQ(request->Begin(), 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!completed && std::chrono::steady_clock::now() < deadline)
        {
            WebRequestSystem::Update();
            std::this_thread::yield();
        }
        EXPECT_TRUE(completed);
        operation->Release();
        request->Release();
    }

    static std::string FirstText(AssetBundle* bundle)
    {
        const auto* text = bundle == nullptr ? nullptr : dynamic_cast<const TextAsset*>(bundle->GetContainer().begin()->second.asset.Get());
        return text != nullptr ? text->GetScriptText().c_str() : "";
    }

    LoopbackHttpServer server;
    std::atomic<int> m_Requests { 0 };
};
}

TEST_F(AssetBundleDownloadTest, ADownloadedBundleIsConvertedAndLoaded)
{
    Serve("/test.bundle", ReadBytes(WriteBundle("test.bundle", TestBundleJson("lzma-streamed"))));
    auto* handler = QUORL_NEW(DownloadHandlerAssetBundle, kMemWebRequest, server.URL("/test.bundle"), 0);
    handler->Retain();
    Download("/test.bundle", handler);
    EXPECT_EQ(handler->GetState(), DownloadHandlerAssetBundle::kLoaded);
    EXPECT_FLOAT_EQ(handler->GetProgress(), 1.0f);
    EXPECT_GT(handler->GetDataSize(), 0u);
    EXPECT_EQ(FirstText(handler->GetAssetBundle()), "hello text");
    handler->Release();
}

TEST_F(AssetBundleDownloadTest, CorruptBytesAreReportedOnceAndTheRestIsRefused)
{
    Serve("/corrupt.bundle", std::vector<unsigned char>(4096, 'z'));
    auto* handler = QUORL_NEW(DownloadHandlerAssetBundle, kMemWebRequest, server.URL("/corrupt.bundle"), 0);
    handler->Retain();
    ConsoleCapture capture;
    Download("/corrupt.bundle", handler);
    int reports = 0;
    for (const std::string& text : capture.Texts())
        reports += text.rfind("Error while downloading Asset Bundle: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(handler->GetState(), DownloadHandlerAssetBundle::kFailed);
    const uint8_t more[4] = { 1, 2, 3, 4 };
    EXPECT_EQ(handler->ReceiveData(more, sizeof(more)), 0u);
    EXPECT_EQ(handler->GetAssetBundle(), nullptr);
    handler->Release();
}

TEST_F(AssetBundleDownloadTest, ACachedBundleIsServedWithoutARequest)
{
    Serve("/cached.bundle", ReadBytes(WriteBundle("test.bundle", TestBundleJson("lz4"))));
    Hash128 version;
    version.u64[0] = 0x5eed;
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        auto* handler = QUORL_NEW(DownloadHandlerAssetBundle, kMemWebRequest, server.URL("/cached.bundle"), version, 0);
        handler->Retain();
        Download("/cached.bundle", handler);
        AssetBundle* bundle = handler->GetAssetBundle();
        EXPECT_EQ(FirstText(bundle), "hello text");
        EXPECT_EQ(m_Requests.load(), 1) << "only the first round reaches the server";
        if (bundle != nullptr)
            bundle->Unload(true);
        handler->Release();
    }
}
