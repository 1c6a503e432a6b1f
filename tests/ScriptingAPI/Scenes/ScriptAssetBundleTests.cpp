/*
 * Loads test bundles the three ways a script can, from a file, from a byte array and through a web
 * request to a local server, and reads a text asset from each. BuildTestBundles supplies the
 * bytes, and HelloText does the same reading for every source. The download moves only while the
 * test steps frames, so it is polled up to a deadline.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/AssetBundles/TestBundles.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/AssetBundle.h"
#include "ScriptingAPI/AsyncOperation.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/Networking/WebRequestHandlers.h"
#include "ScriptingAPI/TextAsset.h"
#include "TestSupport/LoopbackHttpServer.h"

using namespace scenetests;
using QuorlEngine::AssetBundle;

namespace
{
// The bytes must not be empty, because the copy takes the address of element 0.
VArrayOf<uint8_t>* ManagedBytes(const std::vector<uint8_t>& bytes)
{
    auto* array = Vaxo::NewArrayOf<uint8_t>(static_cast<int32_t>(bytes.size()));
    std::memcpy(&Vaxo::ArrayAt<uint8_t>(array, 0), bytes.data(), bytes.size());
    return array;
}

// Failures come back as texts of their own, so a failed comparison shows whether the bundle or the
// asset was missing.
std::string HelloText(AssetBundle* bundle)
{
    if (bundle == nullptr)
        return "(no bundle)";
    auto* hello = bundle->LoadAsset<QuorlEngine::TextAsset>(ManagedText("hello"));
    return hello != nullptr ? Vaxo::StringToUtf8(hello->get_text()) : "(no asset)";
}
}

TEST(ScriptScenesAssetBundle, ScriptsLoadBundlesFromFilesMemoryAndDownloadsAndReadTheirAssets)
{
    const std::vector<std::vector<uint8_t>> bundles = bundletest::BuildTestBundles();
    ASSERT_EQ(bundles.size(), 4u);
    // The process ID keeps test processes that run at the same time from using one another's file.
    const std::string path = (std::filesystem::temp_directory_path() / ("quorl-script-bundle-" + std::to_string(getpid()))).string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bundles[3].data()), static_cast<std::streamsize>(bundles[3].size()));

    AssetBundle* fromFile = AssetBundle::LoadFromFile(ManagedText(path.c_str()));
    // The file is removed before any asset is read, so the loaded bundle must do without its path
    // from here on.
    std::filesystem::remove(path);
    EXPECT_EQ(HelloText(fromFile), "hello text");
    ASSERT_NE(fromFile, nullptr);
    // An asset is found by its short name as well as by its full path.
    EXPECT_TRUE(fromFile->Contains(ManagedText("world")));
    EXPECT_TRUE(fromFile->Contains(ManagedText("assets/texts/world.txt")));
    EXPECT_FALSE(fromFile->Contains(ManagedText("missing")));
    EXPECT_EQ(Vaxo::ArrayLength(fromFile->LoadAllAssets()), 2);
    EXPECT_EQ(Vaxo::ArrayLength(fromFile->GetAllAssetNames()), 2);
    EXPECT_EQ(Vaxo::ArrayLength(fromFile->GetAllScenePaths()), 0);
    EXPECT_NE(fromFile->get_mainAsset(), nullptr);
    EXPECT_EQ(RaisedBy([&] { fromFile->LoadAsset(ManagedText("")); }), "System.ArgumentException: The input asset name cannot be empty.");
    fromFile->Unload(true);

    AssetBundle* fromMemory = AssetBundle::LoadFromMemory(ManagedBytes(bundles[1]));
    EXPECT_EQ(HelloText(fromMemory), "hello text");
    if (fromMemory != nullptr)
        fromMemory->Unload(true);

    LoopbackHttpServer server;
    // The handler refers to the bundles without copying them. They are declared before the server
    // and so outlive it.
    server.Server().Get("/test.bundle", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(reinterpret_cast<const char*>(bundles[2].data()), bundles[2].size(), "application/octet-stream");
    });
    auto* request = QuorlEngine::Networking::QuorlWebRequest::NewAssetBundleRequest(ManagedText(server.URL("/test.bundle").c_str()));
    request->Send();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request->get_isDone() && std::chrono::steady_clock::now() < deadline)
    {
        StepFrame();
        std::this_thread::yield();
    }
    ASSERT_TRUE(request->get_isDone());
    // The cast relies on NewAssetBundleRequest having attached a handler of this type.
    auto* handler = static_cast<QuorlEngine::Networking::DownloadHandlerAssetBundle*>(request->get_downloadHandler());
    AssetBundle* downloaded = handler->get_assetBundle();
    EXPECT_EQ(HelloText(downloaded), "hello text");
    if (downloaded != nullptr)
        downloaded->Unload(true);
    // Disposal comes last, after the bundle has been taken from the request's handler and used.
    request->Dispose();
}
