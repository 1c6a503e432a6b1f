/*
 * Checks how a player layer's current frame gets onto the screen: where the gravity places it, how
 * it is drawn into an OpenGL ES buffer or a Metal texture, and which view in a tree counts as
 * showing a movie. The drawing tests load a clip into a playing player, attach it to the layer,
 * move the clock, draw once and compare the pixels read back with the generated pattern. Both
 * read-back helpers return RGBA with the top row first, so the same comparisons serve both APIs.
 */
#include <gtest/gtest.h>

#include <array>

#include "Classes/Quorl/GlesHelper.h"
#include "Classes/Quorl/PlayerLayerDrawing.h"
#include "Platform/Media/AVPlayerLayer.h"
#include "Platform/Media/MPMoviePlayerController.h"
#include "Platform/Metal/MTLDevice.h"
#include "Platform/Metal/MTLTexture.h"
#include "tests/Classes/Media/MediaShellFixture.h"

namespace
{
// A screen buffer of its own (a renderbuffer in a framebuffer) in a surface whose context is
// current for the test.
class MediaPlayerLayerTest : public MediaShellFixture
{
protected:
    void SetUp() override
    {
        MediaShellFixture::SetUp();
        surface.context = EAGLContext::Create(apiOpenGLES3);
        ASSERT_NE(surface.context, nullptr);
        // Replaces the context the base class made current. The GL objects created from here on
        // belong to the surface's context.
        EAGLContext::SetCurrentContext(surface.context.get());
    }
    void TearDown() override
    {
        // The buffers have to go while the surface's context is still current, since their names
        // mean nothing in the fixture's context. GL ignores a name of 0.
        glDeleteFramebuffers(1, &surface.systemFramebuffer);
        glDeleteRenderbuffers(1, &surface.systemColorRenderbuffer);
        // Dropped before the context changes, so that any GL objects released with it are deleted
        // in the context they were made in.
        surface.playerPictureDrawer = nullptr;
        EAGLContext::SetCurrentContext(context.get());
        MediaShellFixture::TearDown();
    }

    // Meant to be called once per test: a second call would overwrite the names that TearDown
    // deletes and leak the first buffers.
    void MakeScreenBuffer(uint32_t width, uint32_t height)
    {
        surface.systemWidth = width;
        surface.systemHeight = height;
        glGenRenderbuffers(1, &surface.systemColorRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, surface.systemColorRenderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
        glGenFramebuffers(1, &surface.systemFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, surface.systemFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface.systemColorRenderbuffer);
        // Nothing stays bound, so the drawing code has to bind the surface's framebuffer itself.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // The screen buffer top row first, as RGBA.
    std::vector<uint8_t> ReadScreenTopDown() const
    {
        const size_t rowBytes = size_t{surface.systemWidth} * 4;
        std::vector<uint8_t> bottomUp(rowBytes * surface.systemHeight);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, surface.systemFramebuffer);
        glReadPixels(0, 0, static_cast<GLsizei>(surface.systemWidth), static_cast<GLsizei>(surface.systemHeight), GL_RGBA,
                     GL_UNSIGNED_BYTE, bottomUp.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        std::vector<uint8_t> topDown(bottomUp.size());
        // glReadPixels delivers the bottom row first, so rows are copied in reverse: at a height
        // of 48, row 0 comes from row 47 and row 47 from row 0.
        for (size_t row = 0; row < surface.systemHeight; ++row)
            std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((surface.systemHeight - 1 - row) * rowBytes), rowBytes,
                        topDown.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
        return topDown;
    }

    std::array<uint8_t, 3> ScreenPixel(const std::vector<uint8_t>& topDown, uint32_t x, uint32_t y) const
    {
        // Four bytes a pixel, y counted from the top: on a 256 wide screen, (128, 48) starts at
        // byte (48 * 256 + 128) * 4 = 49664.
        const size_t at = (size_t{y} * surface.systemWidth + x) * 4;
        return {topDown[at], topDown[at + 1], topDown[at + 2]};
    }

    // A playing player of the clip, loaded.
    std::shared_ptr<AVPlayer> PlayingPlayer(const std::string& clip)
    {
        std::shared_ptr<AVURLAsset> asset = AVURLAsset::Make(clip);
        asset->LoadValuesAsynchronously({"tracks", "playable"}, [] {});
        asset->WaitForLoading();
        std::shared_ptr<AVPlayer> player = AVPlayer::Make(std::make_shared<AVPlayerItem>(asset));
        // Playing starts at the current clock value, so a test moves the clock after this call to
        // reach a later frame.
        player->Play();
        return player;
    }

    QuorlDisplaySurfaceGLES surface;
    AVPlayerLayer layer;
};

// Placement is plain arithmetic, so this test needs neither the fixture nor a GL context.
TEST(MediaPlayerPictureTest, GravityPlacesThePicture)
{
    struct Case
    {
        const char* gravity;
        float screenWidth, screenHeight;
        PlayerLayerRect expected;
    };
    // The picture is 64 by 48. Fitting it into 256 by 96 takes the smaller of the scales 4 and 2,
    // giving 128 by 96 with (256 - 128) / 2 = 64 on each side. Filling takes the larger, giving
    // 256 by 192 with y = (96 - 192) / 2 = -48.
    const Case cases[] = {
        {AVLayerVideoGravityResizeAspect, 256, 96, {64, 0, 128, 96}},      // pillarboxed
        {AVLayerVideoGravityResizeAspect, 64, 96, {0, 24, 64, 48}},        // letterboxed
        {AVLayerVideoGravityResizeAspectFill, 256, 96, {0, -48, 256, 192}}, // cropped top and bottom
        {AVLayerVideoGravityResize, 256, 96, {0, 0, 256, 96}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.gravity);
        const PlayerLayerRect rect = PlacePlayerPicture(64, 48, test.screenWidth, test.screenHeight, test.gravity);
        EXPECT_FLOAT_EQ(rect.x, test.expected.x);
        EXPECT_FLOAT_EQ(rect.y, test.expected.y);
        EXPECT_FLOAT_EQ(rect.width, test.expected.width);
        EXPECT_FLOAT_EQ(rect.height, test.expected.height);
    }
}

TEST_F(MediaPlayerLayerTest, TheFrameDueAtTheClockFillsTheScreenTopRowFirst)
{
    const std::string clip = clips.Make("layer.mp4");
    ASSERT_FALSE(clip.empty());
    // The same size as the clip, so screen and pattern can be compared pixel by pixel.
    MakeScreenBuffer(64, 48);
    layer.SetPlayer(PlayingPlayer(clip));
    layer.SetVideoGravity(AVLayerVideoGravityResize);
    now += 1.05;
    // A single draw has to show the frame due, with no waiting loop as for network movies. At 1.05
    // seconds that is frame 10.
    ASSERT_TRUE(DrawPlayerLayerGLES(layer, surface));
    const std::vector<uint8_t> screen = ReadScreenTopDown();
    const double toFrame10 = MeanAbsoluteRGBDifference(screen, clips.PatternFrameRGBA({}, 10));
    EXPECT_LT(toFrame10, 12.0);
    EXPECT_LT(toFrame10, MeanAbsoluteRGBDifference(screen, clips.PatternFrameRGBA({}, 9)));
    EXPECT_LT(toFrame10, MeanAbsoluteRGBDifference(screen, clips.PatternFrameRGBA({}, 11)));

    // A clock put back starts reading from the beginning again.
    layer.GetPlayer()->SeekToTime(kCMTimeZero);
    // The clock has not moved since the seek, so the frame due is the one at 0.
    ASSERT_TRUE(DrawPlayerLayerGLES(layer, surface));
    EXPECT_LT(MeanAbsoluteRGBDifference(ReadScreenTopDown(), clips.PatternFrameRGBA({}, 0)), 12.0);
}

TEST_F(MediaPlayerLayerTest, AFittedPictureLeavesTheBackgroundColourBesideIt)
{
    const std::string clip = clips.Make("fit.mp4");
    ASSERT_FALSE(clip.empty());
    MakeScreenBuffer(256, 96);
    layer.SetPlayer(PlayingPlayer(clip));
    layer.SetBackgroundColor(UIColor{0.0f, 1.0f, 0.0f, 1.0f});
    ASSERT_TRUE(DrawPlayerLayerGLES(layer, surface));
    const std::vector<uint8_t> screen = ReadScreenTopDown();
    // The fitted picture covers columns 64 to 191, so 63 and 192 are the background columns right
    // next to it. A picture one pixel too wide or out of place would fail here.
    for (const uint32_t x : {0u, 63u, 192u, 255u})
        EXPECT_EQ(ScreenPixel(screen, x, 48), (std::array<uint8_t, 3>{0, 255, 0})) << x;
    EXPECT_NE(ScreenPixel(screen, 128, 48), (std::array<uint8_t, 3>{0, 255, 0}));

    // Before the player has a frame to show, and with no player, only the colour is drawn.
    AVPlayerLayer empty;
    empty.SetBackgroundColor(UIColor{1.0f, 0.0f, 0.0f, 1.0f});
    // The buffer still holds the movie from the draw above, so red at the centre also shows that
    // the old picture is painted over.
    ASSERT_TRUE(DrawPlayerLayerGLES(empty, surface));
    EXPECT_EQ(ScreenPixel(ReadScreenTopDown(), 128, 48), (std::array<uint8_t, 3>{255, 0, 0}));
}

TEST_F(MediaPlayerLayerTest, MovieViewsShowTheirPlayerWithTheScalingModesGravity)
{
    const std::string clip = clips.Make("view.mp4");
    ASSERT_FALSE(clip.empty());
    std::unique_ptr<MPMoviePlayerController> movie = MPMoviePlayerController::Make(clip);
    movie->SetScalingMode(MPMovieScalingModeFill);
    // The gravity follows the scaling mode at once, before the movie is prepared.
    EXPECT_EQ(movie->GetView()->GetPlayerLayer().GetVideoGravity(), AVLayerVideoGravityResize);
    UIView root;
    root.AddSubview(movie->GetView());
    EXPECT_EQ(FrontmostPlayerLayerView(&root), nullptr) << "no player before the movie is prepared";
    movie->PrepareToPlay();
    // Preparing completes over later run loop passes, and the movie then plays without a separate
    // call to start it.
    ASSERT_TRUE(RunUntil([&] { return movie->IsPlaying(); }));
    EXPECT_EQ(FrontmostPlayerLayerView(&root), movie->GetView());
    UIView cover;
    root.AddSubview(&cover);
    EXPECT_EQ(FrontmostPlayerLayerView(&root), movie->GetView()) << "a plain view in front shows nothing of its own";
    // A hidden view no longer counts although it still has its player, and the plain cover view is
    // no substitute.
    movie->GetView()->SetHidden(true);
    EXPECT_EQ(FrontmostPlayerLayerView(&root), nullptr);
}

// The texture's pixels top row first, BGRA turned to RGBA.
std::vector<uint8_t> ReadMetalTextureRGBA(MTLTexture& texture)
{
    const auto width = static_cast<uint32_t>(texture.width());
    const auto height = static_cast<uint32_t>(texture.height());
    std::vector<uint8_t> pixels(size_t{width} * height * 4);
    texture.getBytes(pixels.data(), size_t{width} * 4, MTLRegionMake2D(0, 0, width, height), 0);
    // Swaps the first and third byte of each pixel, blue and red; green and alpha stay where they
    // are.
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::swap(pixels[i], pixels[i + 2]);
    return pixels;
}

TEST_F(MediaPlayerLayerTest, OnMetalThePictureIsComposedIntoTheDrawable)
{
    const std::string clip = clips.Make("metal.mp4");
    ASSERT_FALSE(clip.empty());
    // The create function hands over a reference, and Adopt takes it without adding another. The
    // descriptor and the textures below are held the same way.
    MTLRef<MTLDevice> device = MTLRef<MTLDevice>::Adopt(MTLCreateSystemDefaultDevice());
    ASSERT_TRUE(device);
    const auto makeTarget = [&](uint64_t width, uint64_t height) {
        MTLRef<MTLTextureDescriptor> descriptor = MTLRef<MTLTextureDescriptor>::Adopt(new MTLTextureDescriptor);
        // Has to stay BGRA, because ReadMetalTextureRGBA swaps the channels on that assumption.
        descriptor->pixelFormat = MTLPixelFormatBGRA8Unorm;
        descriptor->width = width;
        descriptor->height = height;
        return MTLRef<MTLTexture>::Adopt(device->newTextureWithDescriptor(descriptor.get()));
    };
    layer.SetPlayer(PlayingPlayer(clip));
    layer.SetVideoGravity(AVLayerVideoGravityResize);
    now += 1.05;
    MTLRef<MTLTexture> same = makeTarget(64, 48);
    DrawPlayerLayerMTL(layer, *same);
    EXPECT_LT(MeanAbsoluteRGBDifference(ReadMetalTextureRGBA(*same), clips.PatternFrameRGBA({}, 10)), 12.0);

    layer.SetVideoGravity(AVLayerVideoGravityResizeAspect);
    layer.SetBackgroundColor(UIColor{0.0f, 1.0f, 0.0f, 1.0f});
    MTLRef<MTLTexture> wide = makeTarget(256, 96);
    // The same sizes as in the OpenGL ES test, so the picture again covers columns 64 to 191 and
    // the same columns are probed.
    DrawPlayerLayerMTL(layer, *wide);
    const std::vector<uint8_t> pixels = ReadMetalTextureRGBA(*wide);
    const auto at = [&](size_t x, size_t y) {
        const size_t i = (y * 256 + x) * 4;
        return std::array<uint8_t, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    for (const size_t x : {0u, 63u, 192u, 255u})
        EXPECT_EQ(at(x, 48), (std::array<uint8_t, 3>{0, 255, 0})) << x;
    EXPECT_NE(at(128, 48), (std::array<uint8_t, 3>{0, 255, 0}));
}
}
