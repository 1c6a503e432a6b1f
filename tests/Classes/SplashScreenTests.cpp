/*
 * Checks the launch screen from the choice of its image file to the pixels the player shows. Table
 * tests feed device facts to the image naming, and small pictures to the composing, and compare
 * the results with values worked out by hand or by a second formula. Fixture tests show the splash
 * in a window of their own over a temporary bundle; since bundle, screen, info cache and splash
 * are process-wide, the fixture puts them back or clears them afterwards. The player tests launch
 * the demo and look at the splash through the frame callback and a presentation observer.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/LaunchImageName.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/SplashScreen.h"
#include "Classes/UI/SplashScreenDrawing.h"
#include "Platform/App/NSBundle.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/UIWindow.h"
#include "Runtime/Player/Startup/ApplicationInfoCache.h"
#include "tests/Classes/DemoPlayerRun.h"
#include "tests/TestSupport/PlayerProcess.h"

namespace
{
// One row of the naming table. As the rows show, the facts hold whether the device is an iPad,
// whether it runs iOS 7 or later, the screen size in points and the scale.
struct LaunchImageCase
{
    const char* device;
    LaunchScreenDevice facts;
    int64_t orientation;
    SupportedOrientations supported;
    const char* expected;
};

// The first two flags are the portrait orientations and the last two the landscape ones, in the
// order of the orientation numbers 1 to 4 used in the cases.
constexpr SupportedOrientations kPortraitOnly{true, false, false, false};
constexpr SupportedOrientations kLandscapeOnly{false, false, true, true};
constexpr SupportedOrientations kEveryOrientation{true, true, true, true};

TEST(LaunchImageNameTest, NamesTheBundleImageOfTheDeviceOrientationAndScale)
{
    // Some rows differ from a neighbour in one fact to pin down one rule. The 736-point phone held
    // in orientation 4 still gets the Portrait name because landscape is not supported, and the
    // 568-point phone is recognised although its size is given as 568 by 320.
    const LaunchImageCase cases[] = {
        {"667-point phone at 3x draws its 2x image", {false, true, {375, 667}, 3.0f}, 1, kEveryOrientation, "LaunchImage-800-667h@2x"},
        {"667-point phone at 2x", {false, true, {375, 667}, 2.0f}, 1, kPortraitOnly, "LaunchImage-800-667h@2x"},
        {"736-point phone in landscape", {false, true, {414, 736}, 3.0f}, 3, kLandscapeOnly, "LaunchImage-800-Landscape-736h@3x"},
        {"736-point phone turned landscape, portrait only", {false, true, {414, 736}, 3.0f}, 4, kPortraitOnly, "LaunchImage-800-Portrait-736h@3x"},
        {"iPad on iOS 7 in portrait", {true, true, {768, 1024}, 2.0f}, 1, kEveryOrientation, "LaunchImage-700-Portrait@2x~ipad"},
        {"iPad scale capped at 2", {true, true, {1024, 1366}, 3.0f}, 3, kEveryOrientation, "LaunchImage-700-Landscape@2x~ipad"},
        {"iPad before iOS 7 at 1x", {true, false, {768, 1024}, 1.0f}, 2, kLandscapeOnly, "LaunchImage-Landscape~ipad"},
        {"568-point phone", {false, true, {320, 568}, 2.0f}, 1, kEveryOrientation, "LaunchImage-700-568h@2x"},
        {"568-point phone before iOS 7", {false, false, {568, 320}, 2.0f}, 3, kEveryOrientation, "LaunchImage-568h@2x"},
        {"other phone at 1x", {false, true, {960, 640}, 1.0f}, 3, kEveryOrientation, "LaunchImage-700"},
        {"other phone before iOS 7 at 2x", {false, false, {320, 480}, 2.0f}, 1, kEveryOrientation, "LaunchImage@2x"},
    };
    for (const LaunchImageCase& c : cases)
    {
        // The name is made in two steps: the orientation suffix is settled first from device,
        // orientation and supported set, then handed to the naming, which adds size, scale and
        // iPad parts.
        const char* suffix = SplashOrientationSuffix(IsOrientationAwareSplash(c.facts), c.orientation, c.supported);
        EXPECT_EQ(LaunchImageFileName(c.facts, suffix), c.expected) << c.device;
    }
}

// A bundle folder holding an information dictionary and, when asked, the 960x640 phone's launch image.
class SplashBundleTest : public ::testing::Test
{
protected:
    // The old bundle path and screen are read before they are replaced, as TearDown has no other
    // source for them.
    void SetUp() override
    {
        m_PreviousBundle = NSBundle::MainBundle().GetBundlePath();
        m_PreviousSize = UIScreen::MainScreen().GetBounds().size;
        m_PreviousScale = UIScreen::MainScreen().GetScale();
        UIScreen::ConfigureMainScreen(CGSize{960.0f, 640.0f}, 1.0f);
        // The process id in the name keeps test programs running at the same time out of each
        // other's folder.
        m_Folder = std::filesystem::temp_directory_path() / ("splash-bundle-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Folder);
        NSBundle::MainBundle().SetBundlePath(m_Folder.string());
        // Drops information cached from the previous bundle. Tests write their Info.txt after this
        // point, so one that has already shown a splash must reset again before a new Info.txt
        // counts.
        ApplicationInfoCache::Get().Reset();
    }

    // Runs while m_Window still exists, because gtest destroys the fixture's members after
    // TearDown. The indicator goes before the splash it sits in, and the folder is deleted once
    // the bundle path no longer points to it. Hiding here also cleans up after a test that a
    // failed ASSERT ended early.
    void TearDown() override
    {
        HideActivityIndicator();
        HideSplashScreen();
        NSBundle::MainBundle().SetBundlePath(m_PreviousBundle);
        ApplicationInfoCache::Get().Reset();
        UIScreen::ConfigureMainScreen(m_PreviousSize, m_PreviousScale);
        std::filesystem::remove_all(m_Folder);
    }

    // Opening the stream truncates, so writing the same name again replaces the file. The
    // temporary stream closes at the end of the statement, so the text is on disk when the method
    // returns.
    void WriteBundleFile(const char* name, const std::string& text) { std::ofstream(m_Folder / name) << text; }

    std::filesystem::path m_Folder;
    std::string m_PreviousBundle;
    CGSize m_PreviousSize;
    float m_PreviousScale = 1.0f;
    // Built with the fixture, before SetUp configures the screen, so its size is spelled out here
    // and has to match the one given there.
    UIWindow m_Window{CGRect{{}, CGSize{960.0f, 640.0f}}};
};

TEST_F(SplashBundleTest, APhoneSupportingPortraitAndLandscapeIsLockedToPortraitAndShowsItsLaunchImage)
{
    WriteBundleFile("Info.txt", "UISupportedInterfaceOrientations: UIInterfaceOrientationPortrait, UIInterfaceOrientationLandscapeLeft\n");
    // Three letters are no real PNG, but this test compares the path alone and needs no decodable
    // image.
    WriteBundleFile("LaunchImage-700.png", "png");
    ShowSplashScreen(m_Window);

    ASSERT_NE(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(m_Window.GetRootViewController(), SplashScreenController::Instance());
    // Info.txt lists portrait and landscape left, yet the mask holds just orientation 1: portrait
    // wins when both kinds are supported.
    EXPECT_EQ(SplashScreenController::Instance()->SupportedInterfaceOrientations(), OrientationMaskBit(1));
    EXPECT_EQ(SplashScreen::Instance()->GetSuperview(), &m_Window);
    EXPECT_EQ(std::filesystem::path(SplashScreen::Instance()->GetImagePath()), m_Folder / "LaunchImage-700.png");

    HideSplashScreen();
    EXPECT_EQ(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(SplashScreenController::Instance(), nullptr);
    EXPECT_EQ(m_Window.GetRootViewController(), nullptr) << "the window keeps no controller that is gone";
    EXPECT_TRUE(m_Window.GetSubviews().empty());
}

TEST_F(SplashBundleTest, WithoutALaunchImageOrOrientationsTheSplashIsEmptyAndFollowsTheWindow)
{
    // The bundle folder is still empty here, so there is neither an Info.txt nor an image to find.
    ShowSplashScreen(m_Window);
    ASSERT_NE(SplashScreen::Instance(), nullptr);
    EXPECT_TRUE(SplashScreen::Instance()->GetImagePath().empty());
    EXPECT_EQ(SplashScreenController::Instance()->SupportedInterfaceOrientations(), kAllInterfaceOrientationsMask);
}

TEST_F(SplashBundleTest, APhonesLaunchStoryboardStandsALandscapeOnlySplashOnItsRightSide)
{
    struct StoryboardCase
    {
        const char* info;
        uint32_t mask;
        float splashWidth; // 0: the turn is not what the case is about
    };
    // The screen is 960 wide and 640 high. With the iPhone storyboard the two landscape
    // orientations shrink to number 3 and the splash keeps the width of 960. A storyboard named
    // for the iPad does not count on this phone: both orientations stay and the splash is turned,
    // giving 640. In the last case portrait wins over landscape despite the storyboard.
    const StoryboardCase cases[] = {
        {"UILaunchStoryboardName: LaunchScreen-iPhone\nUISupportedInterfaceOrientations: UIInterfaceOrientationLandscapeRight, "
         "UIInterfaceOrientationLandscapeLeft\n",
         OrientationMaskBit(3), 960.0f},
        {"UILaunchStoryboardName: LaunchScreen-iPad\nUISupportedInterfaceOrientations: UIInterfaceOrientationLandscapeRight, "
         "UIInterfaceOrientationLandscapeLeft\n",
         OrientationMaskBit(3) | OrientationMaskBit(4), 640.0f},
        {"UILaunchStoryboardName: LaunchScreen-iPhone\nUISupportedInterfaceOrientations: UIInterfaceOrientationPortrait, "
         "UIInterfaceOrientationLandscapeRight\n",
         OrientationMaskBit(1), 0.0f},
    };
    for (const StoryboardCase& c : cases)
    {
        WriteBundleFile("Info.txt", c.info);
        // Without this reset the second and third case could be judged by the Info.txt of the case
        // before.
        ApplicationInfoCache::Get().Reset();
        ShowSplashScreen(m_Window);
        ASSERT_NE(SplashScreen::Instance(), nullptr);
        EXPECT_EQ(SplashScreenController::Instance()->SupportedInterfaceOrientations(), c.mask) << c.info;
        if (c.splashWidth > 0.0f)
        {
            EXPECT_NEAR(SplashScreen::Instance()->GetBounds().size.width, c.splashWidth, 1e-3f) << c.info;
        }
        // Takes the splash down so that the next case builds a new one from its own Info.txt.
        HideSplashScreen();
    }
}

TEST_F(SplashBundleTest, TheActivityIndicatorSpinsInTheMiddleOfTheSplashUnlessTheStyleIsNegative)
{
    ShowSplashScreen(m_Window);
    SplashScreen& splash = *SplashScreen::Instance();
    ShowActivityIndicator(splash, -1);
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);

    ShowActivityIndicator(splash, 2);
    ActivityIndicator* indicator = ActivityIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetSuperview(), &splash);
    EXPECT_TRUE(indicator->IsAnimating());
    const CGRect frame = indicator->GetFrame();
    // A phone's splash stands in portrait, so the centre is that of the turned bounds.
    const CGSize splashSize = splash.GetBounds().size;
    // The 960 by 640 screen turned to portrait is 640 wide, so the indicator's centre is expected
    // at x 320.
    EXPECT_NEAR(splashSize.width, 640.0f, 1e-3f);
    EXPECT_NEAR(frame.origin.x + frame.size.width / 2, splashSize.width / 2, 1e-3f);
    EXPECT_NEAR(frame.origin.y + frame.size.height / 2, splashSize.height / 2, 1e-3f);
    // Style 0 differs from the shown style 2, so the unchanged pointer proves that the request
    // made no new indicator.
    ShowActivityIndicator(splash, 0);
    EXPECT_EQ(ActivityIndicator::Instance(), indicator) << "a second request keeps the shown indicator";

    HideActivityIndicator();
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
    // The image view is there even though this bundle has no launch image.
    EXPECT_EQ(splash.GetSubviews().size(), 1u) << "only the image view is left";
}

TEST(SplashPlayerTest, TheGameViewReplacesTheDemoSplashBeforeTheFirstFrameEnds)
{
    // Starts as false so that the test also fails when frame 1 is never reported.
    bool splashGoneAtFirstFrame = false;
    DemoPlayerRun run;
    run.frames = 2;
    run.onFrame = [&](int frame) {
        // The window must have been handed over as well: its root controller has to be the app
        // controller's own, not the splash's.
        if (frame == 1)
            splashGoneAtFirstFrame = SplashScreen::Instance() == nullptr && ActivityIndicator::Instance() == nullptr &&
                                     QuorlAppController::GetAppController()->GetWindow()->GetRootViewController() ==
                                         QuorlAppController::GetAppController()->GetRootViewController();
    };
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(splashGoneAtFirstFrame);
}

// The RGB of one pixel of a picture.
std::array<uint8_t, 3> PixelOf(const SplashPicture& picture, int x, int y)
{
    // Rows are stored top first with four bytes a pixel. In a picture 2 wide, pixel (1, 1) starts
    // at byte (1 * 2 + 1) * 4 = 12. The position must lie inside the picture, as it is not checked
    // here.
    const uint8_t* pixel = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
    return {pixel[0], pixel[1], pixel[2]};
}

// Four pixels: red, green / blue, white.
SplashPicture Quadrants()
{
    return SplashPicture{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
}

TEST(SplashPictureTest, TheLaunchImageIsStretchedOverTheWholeScreen)
{
    // Going from 2x2 to 8x4 makes each image pixel a block 4 wide and 2 high, so x 3 is still red
    // and x 4 is the first green column. Style -1 keeps the spinner out of the comparison.
    const SplashPicture screen = ComposeSplashPicture(Quadrants(), 8, 4, -1, 1.0f);
    ASSERT_EQ(screen.rgba.size(), size_t{8 * 4 * 4});
    EXPECT_EQ(PixelOf(screen, 0, 0), (std::array<uint8_t, 3>{255, 0, 0}));
    EXPECT_EQ(PixelOf(screen, 3, 1), (std::array<uint8_t, 3>{255, 0, 0}));
    EXPECT_EQ(PixelOf(screen, 4, 1), (std::array<uint8_t, 3>{0, 255, 0}));
    EXPECT_EQ(PixelOf(screen, 0, 2), (std::array<uint8_t, 3>{0, 0, 255}));
    EXPECT_EQ(PixelOf(screen, 7, 3), (std::array<uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(screen.rgba[3], 255) << "the picture is opaque";

    const SplashPicture empty = ComposeSplashPicture(SplashPicture{}, 4, 4, -1, 1.0f);
    EXPECT_EQ(PixelOf(empty, 2, 2), (std::array<uint8_t, 3>{0, 0, 0})) << "a missing image leaves the screen black";
}

// Every pixel of the screen takes the image pixel its position falls on, at sizes that divide
// neither way, larger and smaller than the image.
TEST(SplashPictureTest, EveryScreenPixelTakesTheImagePixelUnderIt)
{
    // Each of the 15 pixels gets its own colour, so a wrong source pixel shows up; the largest
    // value, 200 + 14, still fits a byte. The alpha of 7 makes sure the opaque result is not just
    // copied from the image.
    SplashPicture image{3, 5, {}};
    for (int i = 0; i < image.width * image.height; ++i)
        image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(100 + i), static_cast<uint8_t>(200 + i), 7});
    const struct
    {
        int width;
        int height;
    } sizes[] = {{7, 11}, {2, 3}, {3, 5}, {1, 1}, {16, 9}};
    for (const auto& size : sizes)
    {
        const SplashPicture screen = ComposeSplashPicture(image, size.width, size.height, -1, 1.0f);
        ASSERT_EQ(screen.rgba.size(), static_cast<size_t>(size.width) * size.height * 4);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
            {
                // Multiplying before the integer division keeps the fraction until it is rounded
                // down. For 7x11, the last pixel (6, 10) gives column 6 * 3 / 7 = 2 and row 10 * 5
                // / 11 = 4, hence source pixel 14, the image's last.
                const int source = (y * image.height / size.height) * image.width + x * image.width / size.width;
                const uint8_t* expected = &image.rgba[static_cast<size_t>(source) * 4];
                EXPECT_EQ(PixelOf(screen, x, y), (std::array<uint8_t, 3>{expected[0], expected[1], expected[2]}))
                    << size.width << "x" << size.height << " at " << x << "," << y;
                EXPECT_EQ(screen.rgba[(static_cast<size_t>(y) * size.width + x) * 4 + 3], 255) << "opaque whatever the image's alpha";
            }
    }
}

TEST(SplashPictureTest, TheSpinnersSpokesRingTheMiddleInTheColourAndSizeOfItsStyle)
{
    struct SpinnerCase
    {
        int style;
        float scale;
        float radius; // pixels
        // Grey level expected in all three colour channels of the spoke that points straight up.
        uint8_t leadingSpoke;
    };
    // The last row repeats style 0 at scale 2, where the radius doubles from 18.5 to 37 pixels.
    const SpinnerCase cases[] = {{0, 1.0f, 18.5f, 255}, {1, 1.0f, 10.0f, 255}, {2, 1.0f, 10.0f, 128}, {0, 2.0f, 37.0f, 255}};
    for (const SpinnerCase& c : cases)
    {
        const SplashPicture screen = ComposeSplashPicture(SplashPicture{}, 128, 128, c.style, c.scale);
        // Samples three quarters of the way out, well within the spoke. A radius of 18.5 gives
        // 13.875, cut to 13, so row 51; a radius of 10 gives row 57.
        const int aboveCentre = 64 - static_cast<int>(c.radius * 0.75f);
        const uint8_t expected = c.leadingSpoke;
        EXPECT_EQ(PixelOf(screen, 64, aboveCentre), (std::array<uint8_t, 3>{expected, expected, expected})) << "style " << c.style;
        EXPECT_EQ(PixelOf(screen, 64, 64), (std::array<uint8_t, 3>{0, 0, 0})) << "the middle stays open, style " << c.style;
        // Two pixels past the truncated radius: for 18.5 that is 20 above the centre, row 44,
        // which clears the half pixel lost in the cast.
        EXPECT_EQ(PixelOf(screen, 64, 64 - static_cast<int>(c.radius) - 2), (std::array<uint8_t, 3>{0, 0, 0}))
            << "nothing past the spokes, style " << c.style;
    }
    const SplashPicture unseen = ComposeSplashPicture(SplashPicture{}, 128, 128, -1, 1.0f);
    // Row 50 is 14 above the centre, a distance at which style 0 would have drawn its spoke.
    EXPECT_EQ(PixelOf(unseen, 64, 50), (std::array<uint8_t, 3>{0, 0, 0})) << "style -1 draws no spinner";
}

TEST_F(SplashBundleTest, TheLaunchImageIsDecodedAndAFileThatIsNoPNGGivesNoPicture)
{
    SplashPicture image;
    EXPECT_TRUE(DecodeLaunchImage((DemoPlayerRun::DemoBundle() / "LaunchImage-700.png").string(), &image));
    EXPECT_EQ(image.width, 96);
    EXPECT_EQ(image.height, 64);
    EXPECT_EQ(image.rgba.size(), size_t{96 * 64 * 4});

    // The same picture object is reused on purpose: it still holds the decoded demo image, so
    // finding it empty shows that a failed decode clears the old pixels.
    WriteBundleFile("LaunchImage-700.png", "png");
    EXPECT_FALSE(DecodeLaunchImage((m_Folder / "LaunchImage-700.png").string(), &image));
    EXPECT_TRUE(image.rgba.empty());
    EXPECT_FALSE(DecodeLaunchImage((m_Folder / "missing.png").string(), &image));
}

// What the player presented as its splash: the composed picture and, under OpenGL ES, two
// pixels read back from the main display's screen buffer, bottom row first (the spinner's leading
// spoke and a corner).
struct PresentedSplash
{
    int presentations = 0;
    // Stays at -1 if frame 1 never comes, which tells that apart from a frame 1 reached with no
    // presentation.
    int presentationsAtFirstFrame = -1;
    bool underMetal = false;
    SplashPicture picture;
    std::array<uint8_t, 4> spokePixel{};
    std::array<uint8_t, 4> cornerPixel{};

    // Record is static and receives nothing but the picture, so it finds the object to fill
    // through this pointer. It must be set for as long as the observer is installed.
    static inline PresentedSplash* s_Current = nullptr;
    static void Record(const SplashPicture& picture)
    {
        PresentedSplash& seen = *s_Current;
        ++seen.presentations;
        seen.picture = picture;
        seen.underMetal = DisplayManager::Instance().GetMainDisplaySurface()->api == apiMetal;
        // The read-back below goes through an OpenGL ES framebuffer, so under Metal the two pixels
        // keep their zeros and tests must not rely on them.
        if (seen.underMetal)
            return;
        const QuorlDisplaySurfaceGLES* surface = MainDisplaySurfaceOfRun();
        // Framebuffer rows count from the bottom and picture rows from the top. With a height of
        // 640, row 320 + 13 = 333 is picture row 639 - 333 = 306, the spoke pixel
        // ExpectTheDemoSplash looks at. Likewise row 634 below is picture row 5.
        seen.spokePixel = ReadPixelOfFramebuffer(surface->systemFramebuffer, picture.width / 2, picture.height / 2 + 13);
        seen.cornerPixel = ReadPixelOfFramebuffer(surface->systemFramebuffer, 5, picture.height - 6);
    }

    // Runs the player for two frames on the bundle (the demo's when empty).
    static PresentedSplash DuringRun(const std::filesystem::path& bundle)
    {
        PresentedSplash seen;
        // The pointer is set before the observer is installed and cleared after it is removed, so
        // Record does not meet a null pointer. As it refers to a local object, it has to be
        // cleared before the function returns.
        s_Current = &seen;
        SetSplashPresentedObserver(&Record);
        DemoPlayerRun run;
        run.bundle = bundle;
        run.frames = 2;
        run.onFrame = [&seen](int frame) {
            if (frame == 1)
                seen.presentationsAtFirstFrame = seen.presentations;
        };
        // A failed EXPECT lets the function go on, so the observer is removed even after a bad
        // run.
        EXPECT_EQ(run.Run(), 0);
        SetSplashPresentedObserver(nullptr);
        s_Current = nullptr;
        return seen;
    }
};

SplashPicture DemoLaunchImage()
{
    // Reads the file anew on each call. EXPECT is used because gtest's ASSERT macros cannot stand
    // in a function that returns a value.
    SplashPicture image;
    EXPECT_TRUE(DecodeLaunchImage((DemoPlayerRun::DemoBundle() / "LaunchImage-700.png").string(), &image));
    return image;
}

std::array<uint8_t, 3> RGBOf(const std::array<uint8_t, 4>& pixel)
{
    return {pixel[0], pixel[1], pixel[2]};
}

constexpr std::array<uint8_t, 3> kWhite{255, 255, 255};

// Holds the checks that apply under both graphics interfaces, so it looks at the composed picture
// and not at the pixels read back. A failed ASSERT leaves this function but not the test calling
// it.
void ExpectTheDemoSplash(const PresentedSplash& seen)
{
    EXPECT_EQ(seen.presentationsAtFirstFrame, 1);
    EXPECT_EQ(seen.presentations, 1) << "the game's view takes over for good";
    // The size is asserted first because the pixel positions below would fall outside a smaller
    // picture.
    ASSERT_EQ(seen.picture.width, 960);
    ASSERT_EQ(seen.picture.height, 640);
    // The 96x64 image is enlarged ten times to 960x640, so screen pixel (5, 5) lies in the block
    // of image pixel (0, 0).
    EXPECT_EQ(PixelOf(seen.picture, 5, 5), PixelOf(DemoLaunchImage(), 0, 0)) << "the launch image fills the screen";
    // The demo asks for the large white spinner: its leading spoke points up from the middle.
    EXPECT_EQ(PixelOf(seen.picture, 480, 306), kWhite);
}

TEST(SplashPlayerTest, TheDemoPresentsItsLaunchImageWithTheSpinnerOnceBeforeTheFirstFrame)
{
    const PresentedSplash seen = PresentedSplash::DuringRun({});
    ExpectTheDemoSplash(seen);
    // Composed on a helper thread while the graphics start, it is the same picture to the last byte.
    EXPECT_EQ(seen.picture.rgba, ComposeSplashPicture(DemoLaunchImage(), 960, 640, 0, 1.0f).rgba);
    // Compares the display itself with the image, where the checks before looked at the picture
    // handed to the observer.
    EXPECT_EQ(RGBOf(seen.cornerPixel), PixelOf(DemoLaunchImage(), 0, 0)) << "the screen buffer holds the picture";
    EXPECT_EQ(RGBOf(seen.spokePixel), kWhite);
}

// Adds nothing to its base; the name of its own gives these tests a separate suite.
class SplashMetalPlayerTest : public AlteredDemoBundleTest
{
};

TEST_F(SplashMetalPlayerTest, UnderMetalTheSplashIsPresentedInADrawable)
{
    // Changes the bundle copy that the player reads at launch, so it has to come before the run.
    ListMetalFirst();
    const PresentedSplash seen = PresentedSplash::DuringRun(bundle.Path());
    EXPECT_TRUE(seen.underMetal);
    ExpectTheDemoSplash(seen);
}
}
