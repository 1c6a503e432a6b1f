#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Image/EncodeImageToPNG.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/Networking/WebRequestHandlers.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptingAPI/WWW.h"
#include "TestSupport/LoopbackHttpServer.h"

using namespace scenetests;
using QuorlEngine::Networking::DownloadHandlerTexture;
using QuorlEngine::Networking::QuorlWebRequest;

namespace
{
// A 3x2 RGB image written by libpng; the bottom-left pixel is pure red.
std::string ThreeByTwoPng()
{
    // Indexed by row, column and channel, with row 0 at the bottom. The top row is blue, so an
    // image turned upside down would not show 255 in its first red byte.
    uint8_t pixels[2][3][3] = {};
    pixels[0][0][0] = 255;
    for (int x = 0; x < 3; ++x)
        pixels[1][x][2] = 200;
    dynamic_array<uint8_t> png(kMemTempAlloc);
    // The 9 is the row size in bytes: 3 pixels of 3 bytes, without padding.
    EXPECT_TRUE(EncodeImageToPNG(PixelImageView(3, 2, 9, kTexFormatRGB24, pixels), png));
    return std::string(reinterpret_cast<const char*>(png.data()), png.size());
}

// Image bodies served on loopback: "/png", "/abc" (not an image) and "/empty".
struct ImageServer
{
    ImageServer()
    {
        // The handler takes its own copy of the bytes, as it runs long after this constructor's
        // local is gone.
        const std::string png = ThreeByTwoPng();
        server.Server().Get("/png", [png](const httplib::Request&, httplib::Response& response) { response.set_content(png, "image/png"); });
        server.Server().Get("/abc", [](const httplib::Request&, httplib::Response& response) { response.set_content("abc", "text/plain"); });
        server.Server().Get("/empty", [](const httplib::Request&, httplib::Response& response) { response.set_content("", "text/plain"); });
    }
    VString* URL(const char* path) { return ManagedText(server.URL(path).c_str()); }

    LoopbackHttpServer server;
};

// Frames run until the condition holds (bounded); the exchange runs on a web request worker.
template<class Condition>
bool StepFramesUntil(Condition condition)
{
    // A steady clock keeps the 20 second limit independent of changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
    {
        StepFrame();
        std::this_thread::yield();
    }
    // Asks once more, so a condition met by the last frame before the deadline still counts.
    return condition();
}

Texture2D* NativeTexture(QuorlEngine::Texture2D* texture)
{
    // A null managed texture is a valid answer, given for an empty body, and passes through as
    // null.
    return texture == nullptr ? nullptr : GetNativeObjectOrThrow<Texture2D>(reinterpret_cast<ManagedObjectPtr>(texture));
}

// Runs one request to its end and returns the native texture, or null when the body gave none. The
// handler is read before Dispose, because it is reached through the request. The caller owns the
// texture.
Texture2D* DownloadTexture(ImageServer& images, const char* path, bool readable)
{
    QuorlWebRequest* request = QuorlWebRequest::NewTextureRequest(images.URL(path), readable);
    request->Send();
    EXPECT_TRUE(StepFramesUntil([&] { return request->get_isDone(); })) << path;
    auto* handler = static_cast<DownloadHandlerTexture*>(request->get_downloadHandler());
    Texture2D* texture = NativeTexture(handler->get_texture());
    request->Dispose();
    return texture;
}
}

TEST(ScriptScenesDownloadedTexture, ImageBodiesBecomeUploadedTexturesAndOthersThePlaceholder)
{
    ImageServer images;
    struct Case
    {
        const char* path;
        bool readable;
        int width;
        int height;
    };
    // The 3x2 size comes from the served image; 8x8 is the placeholder's size, which is how a body
    // that is not an image is recognized.
    const Case cases[] = {
        { "/png", true, 3, 2 },
        { "/png", false, 3, 2 },
        { "/abc", true, 8, 8 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + (c.readable ? " readable" : " not readable"));
        Texture2D* texture = DownloadTexture(images, c.path, c.readable);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetDataWidth(), c.width);
        EXPECT_EQ(texture->GetDataHeight(), c.height);
        EXPECT_TRUE(texture->IsUploaded());
        EXPECT_EQ(texture->IsReadable(), c.readable);
        // A non-readable texture gives up its pixels once the device has them.
        EXPECT_EQ(texture->GetCPUData() != nullptr, c.readable);
        // Only the readable PNG case has known pixels to compare: the placeholder is 8 wide, and
        // the non-readable texture has given its pixels up.
        if (c.readable && c.width == 3)
        {
            PixelImageView level;
            ASSERT_TRUE(texture->GetImageView(level, 0, 0));
            EXPECT_EQ(level.Row(0)[0], 255) << "red stays at the bottom-left";
        }
        // Each case makes a new texture that no longer depends on its request, so it has to be
        // destroyed here.
        DestroyObjectByInstanceID(texture->GetInstanceID());
    }
    EXPECT_EQ(DownloadTexture(images, "/empty", true), nullptr) << "no data makes no texture";
}

TEST(ScriptScenesDownloadedTexture, AWWWBodyBecomesATextureOnceDone)
{
    ImageServer images;
    QuorlEngine::WWW* www = QuorlEngine::WWW::New(images.URL("/png"));
    // The textures are made from the finished body, so nothing is asked of the object before it is
    // done.
    ASSERT_TRUE(StepFramesUntil([&] { return www->get_isDone(); }));
    Texture2D* readable = NativeTexture(www->get_texture());
    Texture2D* locked = NativeTexture(www->get_textureNonReadable());
    ASSERT_NE(readable, nullptr);
    ASSERT_NE(locked, nullptr);
    EXPECT_NE(readable, locked) << "each query makes its own texture";
    EXPECT_EQ(readable->GetDataWidth(), 3);
    EXPECT_TRUE(readable->IsReadable());
    EXPECT_FALSE(locked->IsReadable());
    DestroyObjectByInstanceID(readable->GetInstanceID());
    DestroyObjectByInstanceID(locked->GetInstanceID());
    www->Dispose();
}
