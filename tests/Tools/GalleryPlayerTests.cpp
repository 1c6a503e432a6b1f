#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/MessageIdentifiers.h"
#include "Platform/NetKit/RakPeerInterface.h"
#include "Platform/NetKit/LightweightDatabaseClient.h"
#include "tests/Platform/NetKit/NetKitSessions.h"
#include "Platform/Prefs/PrefsStore.h"
#include "tests/TestSupport/LoopbackHttpServer.h"
#include "tests/Tools/CapturedMix.h"
#include "tests/Tools/GalleryRun.h"

namespace
{
// The gallery's scenes in the build settings' order, as --print-scenes names them.
const std::vector<std::string> kGalleryScenes = {"Demo", "Physics", "Lighting", "Particles", "LegacyAnimation", "Animator", "Audio", "GUIText", "Scripting", "Textures", "Skinning", "Bundles", "Services", "Arena", "Inputs", "Network", "Readback", "Index"};

std::string SceneLoaded(const std::string& name)
{
    return "scene loaded: " + name + "\n";
}

// Every Right press shows the next scene; past the last, a tap on the right edge wraps to the first
// and the Left key goes back to the last. Presses are ten frames apart: a load completes in the
// frame after it is asked for.
TEST(GalleryPlayerTest, RightPressesWalkThroughEveryScene_ATapAndLeftWrapRound)
{
    TemporaryFolder folder;
    const std::string input = folder.Path() + "/walk.json";
    {
        std::ofstream file(input);
        file << "[";
        int frame = 10;
        for (size_t i = 1; i < kGalleryScenes.size(); ++i, frame += 10)
            file << "{\"frame\": " << frame << ", \"event\": \"keydown\", \"key\": \"right\"}, {\"frame\": " << frame + 2
                 << ", \"event\": \"keyup\", \"key\": \"right\"}, ";
        // Five points from the right edge, half way down.
        const int x = static_cast<int>(kOutputOnlyScreen.width) - 5, y = static_cast<int>(kOutputOnlyScreen.height) / 2;
        file << "{\"frame\": " << frame << ", \"event\": \"down\", \"x\": " << x << ", \"y\": " << y << "}, {\"frame\": " << frame + 2
             << ", \"event\": \"up\", \"x\": " << x << ", \"y\": " << y << "}, ";
        file << "{\"frame\": " << frame + 10 << ", \"event\": \"keydown\", \"key\": \"left\"}, {\"frame\": " << frame + 12
             << ", \"event\": \"keyup\", \"key\": \"left\"}]";
    }
    const int frames = static_cast<int>(kGalleryScenes.size()) * 10 + 30;
    const ProcessResult result =
        RunPlayerForItsOutput("--frame-time 0.016666667 --print-scenes --frames " + std::to_string(frames) + " --input '" + input + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(ErrorLines(result.output), std::vector<std::string>()) << result.output;
    std::vector<std::string> expected = kGalleryScenes;
    expected.push_back(kGalleryScenes.front());
    expected.push_back(kGalleryScenes.back());
    size_t at = 0;
    for (const std::string& name : expected)
    {
        at = result.output.find(SceneLoaded(name), at);
        ASSERT_NE(at, std::string::npos) << name << "\n" << result.output;
        ++at;
    }
    for (size_t i = 0; i < kGalleryScenes.size(); ++i)
        EXPECT_NE(result.output.find("build scene " + std::to_string(i) + ": " + kGalleryScenes[i] + "\n"), std::string::npos) << result.output;
}

// Every scene's caption (white text at the bottom left) is broken into lines that end before the
// screen's right edge, on the 960-point screen and on the 480-point one: no caption pixel in the
// last 15 (or 8) columns of the bottom rows, and the caption's lines start on the screen.
TEST(GalleryPlayerTest, EveryCaptionIsBrokenToFitTheScreensWidth)
{
    const auto captionWhite = [](const uint8_t* pixel) { return pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200; };
    struct Screen
    {
        int width, height, edge, rows;
    };
    for (const Screen screen : {Screen {960, 640, 15, 100}, Screen {480, 320, 8, 160}})
        for (const std::string& scene : kGalleryScenes)
        {
            const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
            const GalleryShots shots = RunGalleryScene(scene, 2, 3, 4, "--screen " + size);
            ASSERT_EQ(shots.run.exitCode, 0) << scene << " " << size;
            ASSERT_EQ(shots.late.width, screen.width) << scene;
            EXPECT_EQ(CountPixels(shots.late, screen.width - screen.edge, screen.width, screen.height - screen.rows, screen.height, captionWhite), 0)
                << scene << " " << size;
            EXPECT_GT(CountPixels(shots.late, 0, screen.width / 2, screen.height - screen.rows, screen.height, captionWhite), 100)
                << scene << " " << size << ": the caption shows";
        }
}

// A rectangle of a screenshot: columns [x0, x1), rows [y0, y1).
struct ShotRect
{
    int x0, x1, y0, y1;

    int Area() const { return (x1 - x0) * (y1 - y0); }
    bool Meets(const ShotRect& other) const { return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1; }
};

// One piece of a gallery scene, as its caption names it: the rectangle it fills on the 960 x 640,
// the 1024 x 768 and the 480 x 320 screen, the colour it shows there, the share of the rectangle
// that colour takes at the least, and whether the teal of the overview's particles and skinned strip
// may show in it.
struct GalleryPiece
{
    const char* name;
    ShotRect at960, at1024, at480;
    bool (*colour)(const uint8_t*);
    double share;
    bool tealAllowed;
};

bool WidgetGrey(const uint8_t* p) { return std::min({p[0], p[1], p[2]}) > 190 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 20; }
bool SkyInRedAndBlue(const uint8_t* p) { return p[0] > 200 && p[0] > p[2] + 30; }
bool WallOrange(const uint8_t* p) { return p[0] > 170 && p[1] > 70 && p[1] < 150 && p[2] < 90; }
// The unlit teal material of the quad, the strip and the particles (0, 153, 153).
bool OverviewTeal(const uint8_t* p) { return p[0] < 30 && p[1] > 130 && p[1] < 175 && p[2] > 130 && p[2] < 175 && std::abs(p[1] - p[2]) < 12; }
bool CubeOrange(const uint8_t* p) { return p[0] > 220 && p[1] > 120 && p[1] < 180 && p[2] < 60; }
bool PureRed(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }
bool PureGreen(const uint8_t* p) { return p[0] < 60 && p[1] > 200 && p[2] < 60; }
bool PureBlue(const uint8_t* p) { return p[0] < 60 && p[1] < 60 && p[2] > 200; }
bool PureYellow(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; }
bool ButtonBlue(const uint8_t* p) { return p[0] > 30 && p[0] < 80 && p[1] > 80 && p[1] < 125 && p[2] > 230; }
bool TileGreen(const uint8_t* p) { return p[0] > 30 && p[0] < 80 && p[1] > 180 && p[2] > 50 && p[2] < 100; }
bool PanelGrey(const uint8_t* p) { return p[0] > 115 && p[0] < 140 && p[1] > 115 && p[1] < 140 && p[2] > 115 && p[2] < 140; }
bool CircleCyan(const uint8_t* p) { return p[0] < 110 && p[1] > 180 && p[2] > 200; }
bool InsetBackdrop(const uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] > 40 && p[2] < 70; }
bool CaptionWhite(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool CheckerBright(const uint8_t* p) { return std::min({p[0], p[1], p[2]}) > 200; }
bool ArrowYellow(const uint8_t* p) { return p[0] > 200 && p[1] > 180 && p[1] < 225 && p[2] < 60; }
bool TileOrangeOrNavy(const uint8_t* p)
{
    return (p[0] > 240 && p[1] > 110 && p[1] < 145 && p[2] < 45) || (p[0] < 45 && p[1] > 35 && p[1] < 70 && p[2] > 135 && p[2] < 170);
}

// What the overview's caption names ("GUI, a GUI texture, a prepass inset, a grab pass, a GI wall,
// a skinned strip, particles, batched quads, a teal quad, widgets, bitmap text"), the procedural
// tiles, the arrows and the caption itself.
const GalleryPiece kOverviewPieces[] = {
    {"the GUI's Press button", {302, 418, 36, 56}, {334, 450, 36, 56}, {170, 214, 46, 55}, WidgetGrey, 0.85, false},
    {"the laid-out OK button", {26, 174, 125, 146}, {26, 174, 125, 146}, {58, 118, 82, 91}, WidgetGrey, 0.9, false},
    {"the Settings window's face", {605, 835, 260, 305}, {669, 899, 260, 305}, {290, 382, 136, 154}, WidgetGrey, 0.98, false},
    {"the Checker GUI texture's light squares", {850, 936, 215, 270}, {907, 998, 258, 325}, {424, 468, 108, 136}, CheckerBright, 0.06, false},
    {"the prepass inset's backdrop", {818, 958, 0, 20}, {872, 1022, 0, 24}, {410, 478, 0, 10}, InsetBackdrop, 0.2, false},
    {"the grab pass window", {206, 338, 114, 248}, {184, 341, 137, 297}, {130, 184, 77, 132}, SkyInRedAndBlue, 0.95, false},
    {"the GI wall", {104, 228, 276, 360}, {64, 208, 332, 430}, {89, 140, 142, 176}, WallOrange, 0.98, false},
    {"the skinned strip's lower segment", {405, 430, 290, 338}, {424, 450, 350, 404}, {210, 220, 148, 168}, OverviewTeal, 0.98, true},
    {"the legacy embers", {480, 600, 170, 235}, {512, 656, 204, 282}, {240, 288, 100, 126}, OverviewTeal, 0.1, true},
    {"the tumbling cubes", {60, 140, 165, 245}, {8, 104, 198, 294}, {72, 104, 98, 130}, CubeOrange, 0.3, false},
    {"the mesh sparkle", {810, 958, 470, 510}, {908, 1022, 564, 612}, {372, 432, 220, 236}, OverviewTeal, 0.004, true},
    {"the batch's red quad", {262, 337, 324, 399}, {252, 338, 391, 477}, {152, 183, 161, 192}, PureRed, 0.98, false},
    {"the batch's green quad", {623, 698, 324, 399}, {686, 772, 391, 477}, {297, 328, 161, 192}, PureGreen, 0.98, false},
    {"the batch's blue quad", {262, 337, 428, 503}, {252, 338, 516, 602}, {152, 183, 203, 234}, PureBlue, 0.98, false},
    {"the batch's yellow quad", {623, 698, 428, 503}, {686, 772, 516, 602}, {297, 328, 203, 234}, PureYellow, 0.98, false},
    {"the teal quad", {419, 541, 370, 492}, {441, 583, 446, 588}, {215, 265, 180, 229}, OverviewTeal, 0.98, true},
    {"the action button", {720, 760, 394, 434}, {784, 824, 477, 517}, {336, 352, 189, 206}, CubeOrange, 0.98, false},
    {"the caption button", {775, 815, 394, 434}, {839, 879, 477, 517}, {358, 374, 189, 206}, ButtonBlue, 0.98, false},
    {"the menu tile", {830, 870, 394, 434}, {894, 934, 477, 517}, {380, 396, 189, 206}, TileGreen, 0.98, false},
    {"the bitmap text", {485, 720, 540, 580}, {517, 782, 648, 698}, {292, 380, 253, 266}, PureYellow, 0.15, false},
    {"the bitmap text's circle", {800, 880, 515, 590}, {855, 945, 620, 700}, {419, 445, 241, 267}, CircleCyan, 0.07, false},
    {"the bitmap text's panel", {482, 790, 514, 530}, {514, 850, 616, 632}, {288, 415, 238, 250}, PanelGrey, 0.95, false},
    {"the procedural tiles", {86, 174, 371, 459}, {38, 144, 445, 550}, {82, 118, 180, 216}, TileOrangeOrNavy, 0.95, false},
    {"the left arrow", {0, 60, 290, 350}, {0, 60, 354, 414}, {0, 40, 148, 176}, ArrowYellow, 0.011, false},
    {"the right arrow", {900, 960, 290, 350}, {964, 1024, 354, 414}, {440, 480, 148, 176}, ArrowYellow, 0.011, false},
    {"the caption", {19, 460, 506, 582}, {19, 490, 640, 702}, {10, 264, 235, 265}, CaptionWhite, 0.12, false},
};

constexpr int kOverviewFrames[] = {30, 150, 300};

// A screen size ("WxH") the gallery's pieces are checked on, and their rectangles there.
struct PieceScreen
{
    std::string size;
    ShotRect GalleryPiece::*rect;
};

const PieceScreen kPieceScreens[] = {
    {"960x640", &GalleryPiece::at960}, {"1024x768", &GalleryPiece::at1024}, {"480x320", &GalleryPiece::at480}};

// The layout gives every piece a place of its own: no two of the pieces' rectangles meet.
template<size_t count>
void ExpectPiecesApart(const GalleryPiece (&pieces)[count], ShotRect GalleryPiece::*rect)
{
    for (const GalleryPiece& piece : pieces)
        for (const GalleryPiece& other : pieces)
            EXPECT_TRUE(&piece == &other || !(piece.*rect).Meets(other.*rect)) << piece.name << " and " << other.name;
}

// Every piece fills its rectangle on the screen with its colour, no teal over the pieces that
// allow none; `when` names the shot in the failures.
template<size_t count>
void ExpectPiecesShown(const RgbImage& shot, const GalleryPiece (&pieces)[count], const PieceScreen& screen, const std::string& when)
{
    for (const GalleryPiece& piece : pieces)
    {
        const ShotRect& at = piece.*screen.rect;
        EXPECT_GE(CountPixels(shot, at.x0, at.x1, at.y0, at.y1, piece.colour), piece.share * at.Area())
            << piece.name << " at " << when << " on " << screen.size;
        if (!piece.tealAllowed)
            EXPECT_EQ(CountPixels(shot, at.x0, at.x1, at.y0, at.y1, OverviewTeal), 0)
                << "teal over " << piece.name << " at " << when << " on " << screen.size;
    }
}

// The overview on the screen of the size ("WxH") at frames 30, 150 and 300, from one run whose
// log holds no error; none when the run fails.
std::vector<RgbImage> OverviewShots(const std::string& size)
{
    TemporaryFolder home;
    const ProcessResult run = RunPlayer("--frame-time 0.016666667 --seed 7 --scene demo --frames 301 --screen " + size +
                                            " --screenshot 30:f30.png --screenshot 150:f150.png --screenshot 300:f300.png",
                                        home.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ErrorLines(run.output), std::vector<std::string>()) << run.output;
    std::vector<RgbImage> shots;
    for (const int frame : kOverviewFrames)
        if (run.exitCode == 0)
            shots.push_back(ReadPng(home.Path() + "/Documents/f" + std::to_string(frame) + ".png"));
    return shots;
}

// The overview at frames 30, 150 and 300 on the 960 x 640, the 1024 x 768 and the 480 x 320 screen
// shows every piece its caption names where the layout puts it: each fills its own rectangle with
// its own colour, no particle's or strip's teal lies over the pieces of other colours, and no two
// pieces' rectangles meet. On the short screen the scene, its GUI and its widgets are shrunk into
// the middle, and the caption and the bitmap text stand side by side above the ad banner.
TEST(GalleryPlayerTest, TheOverviewShowsEveryPieceItsCaptionNamesNoneCoveringAnother)
{
    for (const PieceScreen& screen : kPieceScreens)
    {
        ExpectPiecesApart(kOverviewPieces, screen.rect);
        const std::vector<RgbImage> shots = OverviewShots(screen.size);
        ASSERT_EQ(shots.size(), std::size(kOverviewFrames)) << screen.size;
        for (size_t i = 0; i < shots.size(); ++i)
        {
            ASSERT_EQ(std::to_string(shots[i].width) + "x" + std::to_string(shots[i].height), screen.size) << kOverviewFrames[i];
            ExpectPiecesShown(shots[i], kOverviewPieces, screen, "frame " + std::to_string(kOverviewFrames[i]));
        }
    }
}

// On the 480 x 320 screen the ad banner keeps its fixed 50 rows at the bottom, where the overview's
// caption would stand by its share of the height: the caption stands above the banner instead,
// with a gap between.
TEST(GalleryPlayerTest, TheOverviewsCaptionStandsAboveTheAdBannerOnTheSmallScreen)
{
    const auto bannerMagenta = [](const uint8_t* p) { return p[0] > 200 && p[1] < 80 && p[2] > 150; };
    const std::vector<RgbImage> shots = OverviewShots("480x320");
    ASSERT_EQ(shots.size(), std::size(kOverviewFrames));
    for (size_t i = 0; i < shots.size(); ++i)
    {
        const RgbImage& shot = shots[i];
        const int frame = kOverviewFrames[i];
        ASSERT_EQ(shot.width, 480) << frame;
        int bannerTop = 0;
        while (bannerTop < shot.height && CountPixels(shot, 0, shot.width, bannerTop, bannerTop + 1, bannerMagenta) < shot.width * 9 / 10)
            ++bannerTop;
        EXPECT_EQ(bannerTop, 270) << "the banner's 50 rows at frame " << frame;
        // The caption's first fifth of the width, left of the Settings window's light face.
        const int columns = shot.width / 5;
        EXPECT_GT(CountPixels(shot, 0, columns, bannerTop - 40, bannerTop - 4, CaptionWhite), 50) << "the caption at frame " << frame;
        EXPECT_EQ(CountPixels(shot, 0, columns, bannerTop - 4, bannerTop, CaptionWhite), 0)
            << "the caption's gap above the banner at frame " << frame;
    }
}

// On the 480 x 320 screen the overview's GUI and widgets are drawn shrunk, and their press areas
// shrink with them: a tap on the middle of the Press button, of the laid-out OK button and of the
// action button, where each is drawn there, presses it.
TEST(GalleryPlayerTest, OnTheSmallScreenATapPressesTheShrunkGUIsButtonsAndTheActionButton)
{
    struct Tap
    {
        int x, y;
        const char* heard;
    };
    const Tap taps[] = {
        {192, 50, "GUIDemo: the button was pressed\n"},
        {88, 86, "GUIDemo: the laid-out button was pressed\n"},
        {344, 197, "WidgetsDemo: frame 55 channel 4 DemoAction"},
    };
    TemporaryFolder home;
    const std::string input = home.Path() + "/taps.json";
    {
        std::ofstream file(input);
        const char* separator = "[";
        int frame = 20;
        for (const Tap& tap : taps)
        {
            for (const char* event : {"down", "up"})
            {
                file << separator << "{\"frame\": " << frame << ", \"event\": \"" << event << "\", \"x\": " << tap.x << ", \"y\": " << tap.y << "}";
                separator = ", ";
                frame += 2;
            }
            frame += 6;
        }
        file << "]";
    }
    const ProcessResult run =
        RunPlayer("--frame-time 0.016666667 --seed 7 --scene demo --frames 60 --screen 480x320 --input '" + input + "'", home.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ErrorLines(run.output), std::vector<std::string>()) << run.output;
    for (const Tap& tap : taps)
        EXPECT_EQ(CountOccurrences(run.output, tap.heard), 1u) << tap.x << ", " << tap.y << "\n" << run.output;
}

// The Audio scene's caption, broken to the screen's width and standing at its bottom left, keeps
// below the speakers and their floor on every screen: the floor's lowest row (read in columns right
// of the caption's lines, at 88 to 95 % of the width) and the blue speaker's lie above the caption's
// first row, with a gap between.
TEST(GalleryPlayerTest, TheAudioCaptionStandsBelowTheSpeakersAndTheirFloorOnEveryScreen)
{
    const auto floorGrey = [](const uint8_t* p) { return p[0] > 100 && p[0] < 200 && std::abs(p[0] - p[1]) < 15 && std::abs(p[0] - p[2]) < 25; };
    const auto blue = [](const uint8_t* p) { return Dominates(p, 2); };
    // The last row in [y0, y1) holding a pixel that passes the test within the columns, or -1.
    const auto lastRow = [](const RgbImage& shot, int x0, int x1, int y0, int y1, auto test) {
        for (int y = y1 - 1; y >= y0; --y)
            if (CountPixels(shot, x0, x1, y, y + 1, test) > 0)
                return y;
        return -1;
    };
    struct Screen
    {
        int width, height;
    };
    for (const Screen screen : {Screen {480, 320}, Screen {960, 640}, Screen {1024, 768}})
    {
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        const GalleryShots shots = RunGalleryScene("audio", 2, 3, 4, "--screen " + size);
        ASSERT_EQ(shots.run.exitCode, 0) << size;
        ASSERT_EQ(shots.late.width, screen.width) << size;
        int captionTop = -1;
        for (int y = screen.height / 2; y < screen.height && captionTop < 0; ++y)
            if (CountPixels(shots.late, 0, screen.width / 2, y, y + 1, CaptionWhite) > 0)
                captionTop = y;
        ASSERT_GT(captionTop, 0) << size << ": the caption shows";
        const int floorBottom = lastRow(shots.late, screen.width * 88 / 100, screen.width * 95 / 100, 0, screen.height, floorGrey);
        const int speakerBottom = lastRow(shots.late, 0, screen.width / 2, 0, screen.height, blue);
        ASSERT_GT(floorBottom, 0) << size << ": the floor shows";
        ASSERT_GT(speakerBottom, 0) << size << ": the blue speaker shows";
        EXPECT_LT(floorBottom + 3, captionTop) << size << ": the floor's lowest row and the caption's first";
        EXPECT_LT(speakerBottom + 3, captionTop) << size << ": the blue speaker's lowest row and the caption's first";
    }
}

// The first row of a shot's caption: the top of the block of rows holding its white at the bottom
// of the shot, above the rows from `bottom` on (the ad banner's), whose rows stand at most a line's
// gap apart; -1 when no white shows.
int CaptionTopRow(const RgbImage& shot, int bottom)
{
    constexpr int kLineGap = 10;
    int y = bottom - 1;
    while (y >= 0 && CountPixels(shot, 0, shot.width, y, y + 1, CaptionWhite) == 0)
        --y;
    int top = y;
    for (int gap = 0; y >= 0 && gap <= kLineGap; --y)
        if (CountPixels(shot, 0, shot.width, y, y + 1, CaptionWhite) > 0)
        {
            top = y;
            gap = 0;
        }
        else
            ++gap;
    return top;
}

// On the 480 x 320 screen a scene's caption keeps its own rows below what the scene shows, above the
// ad banner where one shows: in the columns between the arrows no pixel of the scene (one neither of
// the background, nor a blend of the background and the caption's white, nor the arrows' yellow)
// lies lower than three rows above the caption's first row. The scenes whose captions at the font's
// own size took the screen's lower half (Animator's over the whole scene), stood over their bottom
// row of pieces or under the banner, or whose report panels ran into the caption, take a smaller
// caption font there, and their scene and panels shrink with the layout or their font. The fountain
// sprays narrower, so its particles land on the floor rather than falling past its front edge over
// the caption (on every screen; its own test checks 960 x 640).
TEST(GalleryPlayerTest, OnTheShortScreenEveryScenesPiecesStandAboveItsCaption)
{
    const auto bannerMagenta = [](const uint8_t* p) { return p[0] > 200 && p[1] < 80 && p[2] > 150; };
    for (const char* scene : {"physics", "lighting", "particles", "legacyanimation", "animator", "audio", "guitext", "scripting", "textures", "skinning",
                              "bundles", "services", "arena", "inputs", "network", "readback", "index"})
    {
        const GalleryShots shots = RunGalleryScene(scene, 40, 150, 151, "--screen 480x320");
        ASSERT_EQ(shots.run.exitCode, 0) << scene << "\n" << shots.run.output;
        EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << scene;
        for (const auto& [shot, when] : {std::pair {&shots.early, "frame 40"}, std::pair {&shots.late, "frame 150"}})
        {
            ASSERT_EQ(shot->width, 480) << scene;
            const uint8_t* background = PixelAt(*shot, 5, 5);
            const auto sceneShows = [background](const uint8_t* p) {
                int distance = 0;
                float least = 1.0f, most = 0.0f;
                for (int c = 0; c < 3; ++c)
                {
                    distance += std::abs(p[c] - background[c]);
                    const float towardWhite = static_cast<float>(p[c] - background[c]) / static_cast<float>(256 - background[c]);
                    least = std::min(least, towardWhite);
                    most = std::max(most, towardWhite);
                }
                return distance >= 40 && most - least >= 0.1f && !ArrowYellow(p);
            };
            int bottom = 0;
            while (bottom < shot->height && CountPixels(*shot, 0, shot->width, bottom, bottom + 1, bannerMagenta) < shot->width * 9 / 10)
                ++bottom;
            const int captionTop = CaptionTopRow(*shot, bottom);
            ASSERT_GT(captionTop, 0) << scene << " at " << when << ": the caption shows";
            EXPECT_GT(CountPixels(*shot, 0, shot->width, captionTop, bottom, CaptionWhite), 100) << scene << " at " << when;
            int lowest = bottom - 1;
            while (lowest >= 0 && CountPixels(*shot, 45, shot->width - 45, lowest, lowest + 1, sceneShows) == 0)
                --lowest;
            EXPECT_LT(lowest + 3, captionTop) << scene << " at " << when << ": the scene's lowest row and the caption's first";
        }
    }
}

TEST(GalleryPlayerTest, TheSceneOptionStartsWithTheNamedSceneInAnyCase_AnUnknownNameEndsTheStart)
{
    const ProcessResult named = RunPlayerForItsOutput("--frame-time 0.016666667 --print-scenes --frames 2 --scene pHySiCs");
    ASSERT_EQ(named.exitCode, 0) << named.output;
    EXPECT_NE(named.output.find(SceneLoaded("Physics")), std::string::npos) << named.output;
    EXPECT_EQ(named.output.find(SceneLoaded("Demo")), std::string::npos) << named.output;
    EXPECT_NE(named.output.find("Gallery: scene 2 of " + std::to_string(kGalleryScenes.size())), std::string::npos) << named.output;

    const ProcessResult unknown = RunPlayerForItsOutput("--frames 2 --scene Nowhere");
    EXPECT_EQ(unknown.exitCode, 1) << unknown.output;
    EXPECT_NE(unknown.output.find("first scene failed to load: no scene 'Nowhere' in the build settings"), std::string::npos) << unknown.output;
    EXPECT_EQ(RunPlayerForItsOutput("--scene ''").exitCode, 2);
}

// Three boxes dropped from 2.5, 4 and 5.5 units fall past the floor's far edge on the screen and rest
// on it by frame 100, each hitting the floor once and staying on it; the blue one falls into and
// out of a trigger first.
TEST(GalleryPlayerTest, ThePhysicsScenesBoxesFallAndComeToRestOnTheFloor)
{
    const GalleryShots shots = RunGalleryScene("physics", 10, 100, 101);
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    for (const char* line : {"ContactReporter: 'Red Box' hit 'Floor'", "ContactReporter: 'Green Box' hit 'Floor'",
                             "ContactReporter: 'Blue Box' hit 'Floor'", "ContactReporter: 'Red Box' rests on 'Floor'",
                             "ContactReporter: 'Blue Box' entered 'Trigger Zone'", "ContactReporter: 'Blue Box' left 'Trigger Zone'"})
        EXPECT_EQ(CountOccurrences(shots.run.output, line), 1u) << line << "\n" << shots.run.output;
    ASSERT_EQ(shots.late.width, 960);
    ASSERT_EQ(shots.early.width, 960);
    // Where each box rests (the middle of its front face), and the channel of its colour.
    const struct
    {
        int x, y, channel;
        const char* name;
    } boxes[] = {{345, 365, 0, "red"}, {480, 365, 1, "green"}, {613, 365, 2, "blue"}};
    for (const auto& box : boxes)
    {
        EXPECT_TRUE(Dominates(PixelAt(shots.late, box.x, box.y), box.channel)) << box.name << " box at rest";
        EXPECT_FALSE(Dominates(PixelAt(shots.early, box.x, box.y), box.channel)) << box.name << " box there before it fell";
        const auto colour = [&](const uint8_t* pixel) { return Dominates(pixel, box.channel); };
        EXPECT_GT(CountPixels(shots.early, box.x - 40, box.x + 40, 0, 300, colour), 500) << box.name << " box high above the floor at first";
        EXPECT_EQ(CountPixels(shots.late, box.x - 40, box.x + 40, 0, 300, colour), 0) << box.name << " box not above the floor at rest";
    }
}
}

namespace
{
int Warmth(const uint8_t* pixel)
{
    return pixel[0] - pixel[2];
}

// Three white cubes on a white floor: the orange point light warms the floor and the cube on the
// left, the blue spot light cools the top of the one on the right, and the sun's shadow falls to
// the right of each cube (the middle one's at (540, 338)). Nothing moves, so both frames agree.
TEST(GalleryPlayerTest, TheLightingScenesLightsTintTheirSurfacesAndTheSunCastsShadows)
{
    const GalleryShots shots = RunGalleryScene("lighting", 10, 60, 61);
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    ASSERT_EQ(shots.late.width, 960);
    for (const RgbImage* shot : {&shots.early, &shots.late})
    {
        const uint8_t* underPointLight = PixelAt(*shot, 300, 420);
        const uint8_t* plainFloor = PixelAt(*shot, 480, 460);
        const uint8_t* spotLitTop = PixelAt(*shot, 640, 295);
        const uint8_t* shadow = PixelAt(*shot, 540, 338);
        EXPECT_GT(Warmth(underPointLight), Warmth(plainFloor) + 40) << "the point light's pool";
        EXPECT_GT(Warmth(PixelAt(*shot, 300, 300)), 60) << "the left cube's top, near the point light";
        EXPECT_LT(Warmth(spotLitTop), -50) << "the right cube's top under the spot light";
        EXPECT_GT(plainFloor[1], 110) << "the sun lights the floor";
        EXPECT_LT(std::max({shadow[0], shadow[1], shadow[2]}), 50) << "the middle cube's shadow";
        // Faces turned from the sun take the ambient light alone, converted to the gamma-space frame
        // (its linear value of about 0.02 read 4 to 10 of 255 unconverted).
        for (const auto& [x, y] : {std::pair{340, 320}, std::pair{505, 320}})
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(PixelAt(*shot, x, y)[channel], 31, 9) << "the unlit face at " << x << ", " << y;
        // The spot light's soft cookie falls to nothing at its cone: the floor beyond it has the tint
        // of the floor at the right edge of its row, and no edge of the light's screen rectangle shows.
        for (const auto& [x, y] : {std::pair{600, 440}, std::pair{700, 440}, std::pair{700, 470}})
            EXPECT_NEAR(Warmth(PixelAt(*shot, x, y)), Warmth(PixelAt(*shot, 880, y)), 3) << "floor at " << x << ", " << y;
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(PixelAt(*shot, 450, 440)[channel], PixelAt(*shot, 470, 440)[channel], 4) << "across the spot's rectangle edge";
        // The HDR light-prepass view in the top right corner lights its floor from its linear light
        // buffer, the point light's pool warmer than the rest.
        EXPECT_GT(PixelAt(*shot, 880, 160)[1], 90) << "the prepass view's floor";
        EXPECT_GT(Warmth(PixelAt(*shot, 760, 110)), Warmth(PixelAt(*shot, 880, 160)) + 15) << "the point light in the prepass view";
    }
}
}

namespace
{
bool Yellow(const uint8_t* pixel)
{
    return pixel[0] > 200 && pixel[1] > 180 && pixel[2] < 120;
}

bool Red(const uint8_t* pixel)
{
    return pixel[0] > 190 && pixel[1] < 110 && pixel[2] < 90;
}

// The fountain rises from the middle of the floor: two thirds of a second in, its young particles
// are yellow in the air above it and none is old enough to be red yet; two seconds in, the oldest
// have turned red and fallen back to the floor, which they hit once as far as the script hears.
TEST(GalleryPlayerTest, TheParticleScenesFountainRisesAndItsOlderParticlesTurnRed)
{
    const GalleryShots shots = RunGalleryScene("particles", 40, 120, 121);
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    EXPECT_EQ(CountOccurrences(shots.run.output, "ContactReporter: 'Fountain' particles hit 'Floor'"), 1u) << shots.run.output;
    ASSERT_EQ(shots.early.width, 960);
    ASSERT_EQ(shots.late.width, 960);
    EXPECT_GT(CountPixels(shots.early, 400, 560, 230, 380, Yellow), 200) << "young particles above the emitter";
    EXPECT_EQ(CountPixels(shots.early, 0, 960, 0, 560, Red), 0) << "no particle is old yet";
    EXPECT_GT(CountPixels(shots.late, 300, 660, 300, 460, Red), 50) << "old particles back on the floor";
    EXPECT_EQ(CountPixels(shots.late, 80, 250, 100, 560, Yellow) + CountPixels(shots.late, 710, 880, 100, 560, Yellow), 0)
        << "the fountain stays in the middle (the arrows at the edges aside)";
}

bool Cyan(const uint8_t* pixel)
{
    return pixel[0] < 100 && pixel[1] > 150 && pixel[2] > 150;
}

// A fountain particle lives 2.2 s and its death starts a burst of cyan sparks in the sub-emitter:
// at two seconds none has died yet, at 2.67 s the first dozens have, about the fountain's middle.
TEST(GalleryPlayerTest, TheParticleScenesDyingParticlesBurstIntoSparks)
{
    const GalleryShots shots = RunGalleryScene("particles", 120, 160, 161);
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    ASSERT_EQ(shots.early.width, 960);
    ASSERT_EQ(shots.late.width, 960);
    EXPECT_EQ(CountPixels(shots.early, 0, 960, 0, 640, Cyan), 0) << "no particle has died yet";
    const PixelCentroid sparks = CentroidOf(shots.late, Cyan);
    EXPECT_GT(sparks.count, 1000) << "the first bursts";
    EXPECT_NEAR(sparks.x, 480.0, 60.0) << "where the fountain's particles land";
    // The fountain's particles land on the floor, none past its front edge, so no spark falls over
    // the caption's rows.
    EXPECT_EQ(CountPixels(shots.late, 0, 960, 575, 640, Cyan), 0) << "sparks over the caption";
}
}

namespace
{
bool Orange(const uint8_t* pixel)
{
    return pixel[0] > 130 && pixel[1] > 50 && pixel[1] < pixel[0] * 3 / 4 && pixel[2] < 40;
}

bool Violet(const uint8_t* pixel)
{
    return pixel[2] > 110 && pixel[0] > 60 && pixel[1] < pixel[0] / 2;
}

// Half a second in the orange cube is early on its slide and the violet one spins in place; at
// 1.67 s the slider has come 1.5 units further right and the violet cube, cross-faded from its spin
// to its hop at one second, is in the air.
TEST(GalleryPlayerTest, TheLegacyAnimationScenesCubesSlideAndCrossFadeIntoAHop)
{
    const GalleryShots shots = RunGalleryScene("legacyanimation", 30, 100, 101);
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    EXPECT_EQ(CountOccurrences(shots.run.output, "AnimationCrossFader: 'Hopper' cross-fades to 'Hop' over 0.5 s"), 1u) << shots.run.output;
    ASSERT_EQ(shots.early.width, 960);
    ASSERT_EQ(shots.late.width, 960);
    const PixelCentroid slideEarly = CentroidOf(shots.early, Orange), slideLate = CentroidOf(shots.late, Orange);
    ASSERT_GT(slideEarly.count, 1000);
    ASSERT_GT(slideLate.count, 1000);
    EXPECT_GT(slideLate.x - slideEarly.x, 60.0) << "the slider moved right";
    EXPECT_NEAR(slideLate.y, slideEarly.y, 8.0) << "on the floor";
    const PixelCentroid hopEarly = CentroidOf(shots.early, Violet), hopLate = CentroidOf(shots.late, Violet);
    ASSERT_GT(hopEarly.count, 1000);
    ASSERT_GT(hopLate.count, 1000);
    EXPECT_LT(hopLate.y, hopEarly.y - 15.0) << "the hopper left the floor";
    EXPECT_NEAR(hopLate.x, hopEarly.x, 10.0) << "hopping in place";
}
}

namespace
{
bool LitTeal(const uint8_t* pixel)
{
    return pixel[0] < 60 && pixel[1] > 100 && pixel[2] > 100;
}

bool ShadedTeal(const uint8_t* pixel)
{
    return pixel[0] < 30 && pixel[1] > 60 && pixel[1] < 100 && pixel[2] > 65 && pixel[2] < 115;
}

// The cube's base layer blends its Left (x -3) and Right (x 3) clips by the "Blend" parameter's
// 0.25, which puts it at x -1.5; a trigger at one second starts a one-second transition to the
// lifted clip at (2, 2.5). The turn layer above turns it 45 degrees throughout, so its shaded side
// shows left of its lit one. Positions are of the lit side's middle, 25 pixels right of the
// cube's centre.
TEST(GalleryPlayerTest, TheAnimatorScenesBlendTreeTransitionAndSecondLayerPlaceTheCube)
{
    TemporaryFolder home;
    const ProcessResult run = RunPlayer("--frame-time 0.016666667 --seed 7 --scene animator --frames 151 --screenshot 30:blended.png "
                                        "--screenshot 90:midway.png --screenshot 150:lifted.png",
                                        home.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ErrorLines(run.output), std::vector<std::string>()) << run.output;
    EXPECT_EQ(CountOccurrences(run.output, "AnimatorTriggerTimer: 'Blended Cube' sets 'Lift'"), 1u) << run.output;
    const RgbImage blended = ReadPng(home.Path() + "/Documents/blended.png");
    const RgbImage midway = ReadPng(home.Path() + "/Documents/midway.png");
    const RgbImage lifted = ReadPng(home.Path() + "/Documents/lifted.png");
    ASSERT_EQ(blended.width, 960);
    ASSERT_EQ(midway.width, 960);
    ASSERT_EQ(lifted.width, 960);
    const PixelCentroid atBlend = CentroidOf(blended, LitTeal), atMidway = CentroidOf(midway, LitTeal), atLift = CentroidOf(lifted, LitTeal);
    ASSERT_GT(atBlend.count, 1000);
    EXPECT_NEAR(atBlend.x, 403.0, 20.0) << "a quarter of the way from Left (x 310) to Right (x 690)";
    EXPECT_NEAR(atBlend.y, 352.0, 10.0) << "on the floor";
    EXPECT_NEAR(atLift.x, 631.0, 20.0);
    EXPECT_NEAR(atLift.y, 234.0, 10.0) << "lifted";
    EXPECT_GT(atMidway.x, atBlend.x + 40.0) << "half way through the transition";
    EXPECT_LT(atMidway.x, atLift.x - 40.0);
    EXPECT_LT(atMidway.y, atBlend.y - 20.0);
    EXPECT_GT(atMidway.y, atLift.y + 20.0);
    for (const RgbImage* shot : {&blended, &midway, &lifted})
    {
        const PixelCentroid shaded = CentroidOf(*shot, ShadedTeal);
        EXPECT_GT(shaded.count, 1000) << "the turned cube's shaded side";
        EXPECT_LT(shaded.x, CentroidOf(*shot, LitTeal).x - 20.0);
    }
    // The walker's clip moves its root bone one unit a second; root motion carries the walker's
    // object (scaled 0.8) as far, about 40 pixels a second at its depth, and not up or down.
    const PixelCentroid walkerFirst = CentroidOf(blended, Orange), walkerSecond = CentroidOf(midway, Orange), walkerThird = CentroidOf(lifted, Orange);
    ASSERT_GT(walkerFirst.count, 1000) << "the root motion walker";
    EXPECT_NEAR(walkerSecond.x - walkerFirst.x, 40.0, 8.0) << "walked right in the first second";
    EXPECT_NEAR(walkerThird.x - walkerSecond.x, walkerSecond.x - walkerFirst.x, 2.0) << "at a steady pace";
    EXPECT_NEAR(walkerThird.y, walkerFirst.y, 1.0) << "on the floor throughout";
    // The violet cube's clip, made by the data builder from transform curves into streamed keys,
    // moves it right, then up, over two looping seconds while it grows from 0.6 to 1: at 2.5 s it
    // is where it was at 0.5 s, at 1.5 s higher, further right and (0.9 / 0.7)^2 as large.
    const PixelCentroid curveFirst = CentroidOf(blended, Violet), curveSecond = CentroidOf(midway, Violet), curveThird = CentroidOf(lifted, Violet);
    ASSERT_GT(curveFirst.count, 1000) << "the streamed-curve cube";
    EXPECT_NEAR(curveThird.x, curveFirst.x, 1.0) << "the clip loops";
    EXPECT_NEAR(curveThird.y, curveFirst.y, 1.0);
    EXPECT_GT(curveSecond.x, curveFirst.x + 20.0) << "moved right";
    EXPECT_LT(curveSecond.y, curveFirst.y - 20.0) << "then up";
    EXPECT_NEAR(double(curveSecond.count) / curveFirst.count, 1.65, 0.12) << "grown";
}

bool ArmBlue(const uint8_t* pixel)
{
    return Dominates(pixel, 2);
}

bool TargetRed(const uint8_t* pixel)
{
    return Dominates(pixel, 0);
}

// The humanoid stands in its reference pose, arms out level with its shoulders; its script swings
// the red cube up and down on an arc about the right shoulder, at the top at 0.5 s and the bottom
// at 1.5 s, and each IK pass sends the right hand (the blue arm's end) to it. Solved, the hand is
// where the cube is; unsolved, the blue arm would lie level in both shots.
TEST(GalleryPlayerTest, TheAnimatorScenesHumanoidReachesForTheSwingingCubeWithItsRightHand)
{
    const GalleryShots shots = RunGalleryScene("animator", 30, 90, 121);
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    EXPECT_EQ(CountOccurrences(shots.run.output, "HandReacher: OnAnimatorIK for layer 0 sends the right hand to the target"), 1u)
        << shots.run.output;
    // The goal the script set in OnAnimatorIK is where the solver put the hand.
    for (const char* frame : {"60", "120"})
        EXPECT_EQ(CountOccurrences(shots.run.output, std::string("HandReacher: frame ") + frame + " the right hand is 0.000 from the target"), 1u)
            << shots.run.output;
    ASSERT_EQ(shots.early.width, 960);
    ASSERT_EQ(shots.late.width, 960);
    const PixelCentroid armUp = CentroidOf(shots.early, ArmBlue), armDown = CentroidOf(shots.late, ArmBlue);
    const PixelCentroid cubeUp = CentroidOf(shots.early, TargetRed), cubeDown = CentroidOf(shots.late, TargetRed);
    ASSERT_GT(cubeUp.count, 30) << "the red cube";
    ASSERT_GT(cubeDown.count, 30);
    ASSERT_GT(armUp.count, 100) << "the blue right arm";
    ASSERT_GT(armDown.count, 100);
    EXPECT_GT(cubeDown.y, cubeUp.y + 35.0) << "the cube swung down";
    EXPECT_GT(armDown.y, armUp.y + 20.0) << "the arm followed it";
    // The hand, the blue arm's end, is at the cube in both shots.
    for (const auto& [shot, cube] : {std::pair(&shots.early, cubeUp), std::pair(&shots.late, cubeDown)})
    {
        const int x = int(cube.x), y = int(cube.y);
        EXPECT_GT(CountPixels(*shot, x - 10, x + 10, y - 10, y + 10, ArmBlue), 10) << cube.x << ", " << cube.y;
    }
}
}

namespace
{
bool ArmGreen(const uint8_t* pixel)
{
    return Dominates(pixel, 1);
}

// The humanoid's controller blends an arm-level and an arm-up clip half and half, so its green
// left arm stands half raised; a trigger at 1 s starts a one-second transition to an arm-down
// clip, and a second trigger at 1.5 s cuts it off with a one-second transition back. The cut-off
// transition starts from the pose the arm had reached (captured when it was interrupted), so the
// arm goes on from below the shoulder and is half raised again once it ends.
TEST(GalleryPlayerTest, TheAnimatorScenesHumanoidBlendsItsClipsAndResumesFromAnInterruptedPose)
{
    TemporaryFolder home;
    const ProcessResult run = RunPlayer("--frame-time 0.016666667 --seed 7 --scene animator --frames 171 --screenshot 30:raised.png "
                                        "--screenshot 89:lowering.png --screenshot 93:interrupted.png --screenshot 170:restored.png",
                                        home.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ErrorLines(run.output), std::vector<std::string>()) << run.output;
    for (const char* trigger : {"Lower", "Restore"})
        EXPECT_EQ(CountOccurrences(run.output, std::string("AnimatorTriggerTimer: 'Reacher' sets '") + trigger + "'"), 1u) << run.output;
    std::vector<PixelCentroid> arm;
    for (const char* shot : {"raised", "lowering", "interrupted", "restored"})
    {
        const RgbImage image = ReadPng(home.Path() + "/Documents/" + shot + ".png");
        ASSERT_EQ(image.width, 960) << shot;
        arm.push_back(CentroidOf(image, ArmGreen));
        ASSERT_GT(arm.back().count, 100) << "the green left arm at " << shot;
    }
    const PixelCentroid &raised = arm[0], &lowering = arm[1], &interrupted = arm[2], &restored = arm[3];
    EXPECT_GT(lowering.y, raised.y + 15.0) << "lowered half way";
    EXPECT_NEAR(interrupted.y, lowering.y, 6.0) << "the cut-off transition starts where the arm had got to";
    EXPECT_NEAR(restored.y, raised.y, 3.0) << "half raised again";
    EXPECT_NEAR(restored.x, raised.x, 3.0);
}
}

namespace
{
// The two clips (sine tones of amplitude 0.25 at volume 0.5; the left one streamed from the
// scene's resource file) are 3D sources either side of the listener on the camera, nearly ten
// units away: each is louder in the ear on its side, and both come in at about a tenth of their
// level, the right one's halved again by its script filter. The script's 220 Hz tone (0.1) sits
// in the middle, as loud in either ear, and so is the 330 Hz tone (0.05) that a script's clip
// reads from its reader callback, played at the listener, and so is the 550 Hz tone (0.05) a script
// queues into a queued clip frame by frame. The mix is read from its second half second on, once
// every source plays.
TEST(GalleryPlayerTest, TheAudioScenesMixHoldsEachSourcesPitchOnItsSide)
{
    TemporaryFolder home;
    const std::string mixPath = home.Path() + "/mix.wav";
    const GalleryShots shots = RunGalleryScene("audio", 10, 60, 91, "--capture-audio '" + mixPath + "'");
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    const std::string mix = ReadCapturedMix(mixPath);
    const WavHeader header = ReadWavHeader(mix);
    ASSERT_EQ(header.rate, 48000u);
    const std::vector<float> left = MixChannel(mix, 0, header.rate / 2), right = MixChannel(mix, 1, header.rate / 2);
    ASSERT_GT(left.size(), header.rate / 2);
    const auto amplitude = [&](const std::vector<float>& ear, double frequency) { return ToneAmplitude(ear, frequency, header.rate); };
    EXPECT_GT(amplitude(left, 440), 1.3 * amplitude(right, 440)) << "the 440 Hz source stands left";
    EXPECT_GT(amplitude(right, 660), 1.3 * amplitude(left, 660)) << "the 660 Hz source stands right";
    EXPECT_NEAR(amplitude(left, 440), 0.0127, 0.003);
    // The right source's script filter halves its sound on the mixer thread.
    EXPECT_NEAR(amplitude(right, 660), 0.5 * amplitude(left, 440), 0.1 * amplitude(left, 440)) << "halved by the filter";
    EXPECT_EQ(CountOccurrences(shots.run.output, "AudioFilterDemo: the speaker's sound passed OnAudioFilterRead"), 1u)
        << shots.run.output;
    EXPECT_NEAR(amplitude(left, 220), amplitude(right, 220), 0.001) << "the script's tone in the middle";
    EXPECT_NEAR(amplitude(left, 220), 0.0107, 0.003);
    EXPECT_NEAR(amplitude(left, 330), 0.05, 0.003) << "the script-made clip's tone, whole: no block of it dropped";
    EXPECT_NEAR(amplitude(right, 330), 0.05, 0.003);
    EXPECT_NE(shots.run.output.find("ClipGeneratorDemo: the script's clip 'Generated Tone' (1 s) plays the 330 Hz tone its reader made"), std::string::npos)
        << shots.run.output;
    EXPECT_NEAR(amplitude(left, 550), 0.05, 0.003) << "the queued clip's tone, whole: its queue never ran dry";
    EXPECT_NEAR(amplitude(right, 550), 0.05, 0.003);
    EXPECT_EQ(CountOccurrences(shots.run.output, "QueuedClipDemo: the script's queued clip 'Queued Tone' (0 s) plays the 550 Hz tone the script queues"), 1u)
        << shots.run.output;
    EXPECT_LT(amplitude(left, 880), 0.001) << "no sound at a pitch nothing plays";
    // The three speakers stand in view: blue left, orange in the middle, green right.
    ASSERT_EQ(shots.late.width, 960);
    EXPECT_TRUE(Dominates(PixelAt(shots.late, 330, 315), 2));
    EXPECT_TRUE(Dominates(PixelAt(shots.late, 640, 315), 1));
    EXPECT_TRUE(Orange(PixelAt(shots.late, 485, 315)));
    // Above them the 3D text "SPEAKERS" (yellow, anchored middle centre) stands over the middle one.
    const auto yellow = [](const uint8_t* pixel) { return pixel[0] > 150 && pixel[1] > 150 && pixel[2] < 80; };
    const int leftHalf = CountPixels(shots.late, 200, 480, 60, 190, yellow), rightHalf = CountPixels(shots.late, 480, 760, 60, 190, yellow);
    EXPECT_GT(leftHalf, 400) << "the 3D text's letters";
    EXPECT_NEAR(leftHalf, rightHalf, (leftHalf + rightHalf) / 5) << "centred on its object";
    EXPECT_EQ(CountPixels(shots.late, 200, 760, 190, 260, yellow), 0) << "and no lower than its line";
}
}

namespace
{
// The first row of each run of rows that hold a pixel passing the test, within the rectangle.
template<class PixelTest>
std::vector<int> RunStarts(const RgbImage& shot, int x0, int x1, int y0, int y1, PixelTest test)
{
    std::vector<int> starts;
    bool inRun = false;
    for (int y = y0; y < y1; ++y)
    {
        const bool hit = CountPixels(shot, x0, x1, y, y + 1, test) > 0;
        if (hit && !inRun)
            starts.push_back(y);
        inRun = hit;
    }
    return starts;
}

// Three lines of capitals (no descenders) stand 19 pixels apart: the built-in font's line spacing
// at 16 pixels is its face's 18.6, rounded (without its real metrics they stood 15 apart). The
// rich text's red word, the immediate-mode window's face and the GUI's own log lines show too.
TEST(GalleryPlayerTest, TheGUIScenesTextStandsAtTheFontsLineHeightBesideRichTextAndAWindow)
{
    const GalleryShots shots = RunGalleryScene("guitext", 10, 30, 31);
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    EXPECT_NE(shots.run.output.find("GUIWindowDemo: window 'Settings' at (600, 120, 240, 190)"), std::string::npos) << shots.run.output;
    for (const RgbImage* shot : {&shots.early, &shots.late})
    {
        ASSERT_EQ(shot->width, 960);
        const auto white = [](const uint8_t* pixel) { return pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200; };
        const std::vector<int> lines = RunStarts(*shot, 45, 150, 155, 235, white);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1] - lines[0], 19);
        EXPECT_EQ(lines[2] - lines[1], 19);
        const auto red = [](const uint8_t* pixel) { return pixel[0] > 170 && pixel[1] < 110 && pixel[2] < 120; };
        EXPECT_GT(CountPixels(*shot, 45, 80, 392, 415, red), 20) << "the rich text's red word";
        const uint8_t* face = PixelAt(*shot, 820, 300);
        EXPECT_GT(face[0], 190) << "the window's light grey face";
        EXPECT_NEAR(face[0], face[2], 12);
    }
}
}

namespace
{
bool ButtonFace(const uint8_t* p) { return std::min({p[0], p[1], p[2]}) >= 205 && std::max({p[0], p[1], p[2]}) <= 225 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 6; }
// The GUI texts' own white, not the light edges of glyphs drawn on a button's face.
bool TextWhite(const uint8_t* p) { return std::min({p[0], p[1], p[2]}) > 235; }
bool LabelDark(const uint8_t* p) { return std::max({p[0], p[1], p[2]}) < 60; }

// What the GUIText scene's caption names: its GUI texts at their font's own size, the
// immediate-mode GUI's labels, buttons and window, shrunk with the layout on the short screen, the
// arrows and the caption itself.
const GalleryPiece kGUITextPieces[] = {
    {"the immediate-mode label", {298, 508, 11, 27}, {330, 540, 11, 27}, {166, 251, 35, 44}, LabelDark, 0.1, false},
    {"the Press button's face", {302, 418, 36, 56}, {334, 450, 36, 56}, {170, 214, 46, 55}, ButtonFace, 0.8, false},
    {"the laid-out label", {20, 86, 101, 117}, {20, 86, 101, 117}, {58, 83, 71, 80}, LabelDark, 0.1, false},
    {"the laid-out OK button's face", {26, 174, 125, 146}, {26, 174, 125, 146}, {58, 118, 82, 91}, ButtonFace, 0.8, false},
    {"the Settings window's face", {605, 835, 260, 305}, {669, 899, 260, 305}, {290, 382, 136, 154}, ButtonFace, 0.98, false},
    {"the spaced lines", {48, 143, 161, 215}, {51, 146, 193, 247}, {67, 162, 97, 151}, TextWhite, 0.06, false},
    {"the rich text", {47, 408, 387, 418}, {50, 411, 464, 495}, {66, 427, 189, 220}, TextWhite, 0.04, false},
    {"the left arrow", {0, 60, 290, 350}, {0, 60, 354, 414}, {0, 40, 148, 176}, ArrowYellow, 0.011, false},
    {"the right arrow", {900, 960, 290, 350}, {964, 1024, 354, 414}, {440, 480, 148, 176}, ArrowYellow, 0.011, false},
    {"the caption", {18, 840, 584, 619}, {19, 898, 727, 746}, {9, 444, 254, 308}, TextWhite, 0.03, false},
};

// The GUIText scene at frames 40 and 150 on the 960 x 640, the 1024 x 768 and the 480 x 320
// screen: every piece fills its own rectangle, no two rectangles meet, and the GUI texts' white
// lies in theirs alone. On the short screen the immediate-mode GUI is shrunk into the middle and
// the GUI texts keep their size, placed where the layout puts them, clear of the shrunk buttons.
TEST(GalleryPlayerTest, TheGUITextScenesPiecesStandApartOnEveryScreen)
{
    for (const PieceScreen& screen : kPieceScreens)
    {
        ExpectPiecesApart(kGUITextPieces, screen.rect);
        const GalleryShots shots = RunGalleryScene("guitext", 40, 150, 151, "--screen " + screen.size);
        ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
        EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
        for (const auto& [shot, when] : {std::pair {&shots.early, "frame 40"}, std::pair {&shots.late, "frame 150"}})
        {
            ASSERT_EQ(std::to_string(shot->width) + "x" + std::to_string(shot->height), screen.size) << when;
            ExpectPiecesShown(*shot, kGUITextPieces, screen, when);
            int64_t whiteInPieces = 0;
            for (const GalleryPiece& piece : kGUITextPieces)
            {
                const ShotRect& at = piece.*screen.rect;
                if (piece.colour == TextWhite)
                    whiteInPieces += CountPixels(*shot, at.x0, at.x1, at.y0, at.y1, TextWhite);
            }
            EXPECT_EQ(CountPixels(*shot, 0, shot->width, 0, shot->height, TextWhite), whiteInPieces)
                << "GUI text outside its rectangle at " << when << " on " << screen.size;
        }
    }
}
}

namespace
{
// The red cube stands at x -4.5; its clones come each half second 1.8 units further right, and
// the first goes half a second after the fourth (at 2.5 s). A third of a second in only the
// original shows; at 2.83 s the original and clones 2 to 4. A second run in the same home counts
// a second visit in the preferences.
TEST(GalleryPlayerTest, TheScriptingScenesCoroutineClonesAndDestroysCubesAndThePreferencesCountVisits)
{
    TemporaryFolder home;
    const std::string arguments = "--frame-time 0.016666667 --seed 7 --scene scripting --frames 171 --screenshot 20:early.png --screenshot 170:late.png";
    const ProcessResult first = RunPlayer(arguments, home.Path());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(ErrorLines(first.output), std::vector<std::string>()) << first.output;
    size_t at = 0;
    for (const char* line : {"PrefabSpawner: visit 1, as the preferences remember", "PrefabSpawner: clone 1 of 4 made", "PrefabSpawner: invoked after 1 s",
                             "PrefabSpawner: clone 2 of 4 made", "PrefabSpawner: clone 4 of 4 made", "PrefabSpawner: clone 1 destroyed"})
    {
        at = first.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << first.output;
    }
    const RgbImage early = ReadPng(home.Path() + "/Documents/early.png");
    const RgbImage late = ReadPng(home.Path() + "/Documents/late.png");
    ASSERT_EQ(early.width, 960);
    ASSERT_EQ(late.width, 960);
    const struct
    {
        int x;
        bool early, late;
        const char* name;
    } slots[] = {{200, true, true, "original"}, {312, false, false, "clone 1"}, {424, false, true, "clone 2"}, {536, false, true, "clone 3"},
                 {648, false, true, "clone 4"}};
    for (const auto& slot : slots)
    {
        EXPECT_EQ(Dominates(PixelAt(early, slot.x, 365), 0), slot.early) << slot.name << " at a third of a second";
        EXPECT_EQ(Dominates(PixelAt(late, slot.x, 365), 0), slot.late) << slot.name << " at 2.83 s";
    }
    const ProcessResult second = RunPlayerForItsOutput("--frame-time 0.016666667 --scene scripting --frames 2", home.Path());
    EXPECT_NE(second.output.find("PrefabSpawner: visit 2, as the preferences remember"), std::string::npos) << second.output;
}

// A stored count at the top of its range stays there, never overflowing into the negative.
TEST(GalleryPlayerTest, AVisitCountStoredAtItsLimitStaysThere)
{
    TemporaryFolder home;
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(home.Path() + "/Library/Preferences/UserDefaults.sqlite"));
        store.Set("GalleryVisits", PrefsValue::Integer(std::numeric_limits<int32_t>::max()));
        ASSERT_TRUE(store.Commit());
    }
    const ProcessResult run = RunPlayerForItsOutput("--frame-time 0.016666667 --scene scripting --frames 2", home.Path());
    EXPECT_NE(run.output.find("PrefabSpawner: visit 2147483647, as the preferences remember"), std::string::npos) << run.output;
}
}

namespace
{
struct TexelSpot
{
    int x, y, r, g, b;
    const char* what;
};

bool NearColour(const uint8_t* pixel, const TexelSpot& spot, int tolerance)
{
    return std::abs(pixel[0] - spot.r) <= tolerance && std::abs(pixel[1] - spot.g) <= tolerance && std::abs(pixel[2] - spot.b) <= tolerance;
}

// Each texture of the row shows its own texels unlit and unfiltered (point sampling): the
// checker's alternating squares, the PVRTC badge decoded on the processor (the device has no
// PVRTC), the ETC1 block's red (31 << 3 plus 2), the ASTC void-extent block's (0, 0.5, 1), the
// gradient streamed from level0.resS; below, the JPEG test pattern fetched through a file URL.
// Above, a quad drawn by programs the shader stores as binary data (its text names their entries).
TEST(GalleryPlayerTest, TheTextureScenesQuadsShowEachFormatsTexels)
{
    const GalleryShots shots = RunGalleryScene("textures", 10, 30, 31);
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    EXPECT_NE(shots.run.output.find("DownloadDemo: 'Data/Raw/DemoPhoto.jpg' fetched through a file URL became a 128 x 96 texture"), std::string::npos)
        << shots.run.output;
    ASSERT_EQ(shots.late.width, 960);
    const TexelSpot spots[] = {
        {136, 188, 40, 40, 40, "checker's dark square"}, {168, 188, 255, 255, 255, "checker's light square"},
        {333, 236, 255, 255, 0, "badge's yellow band"}, {333, 180, 8, 8, 0, "badge's dark edge"},
        {480, 236, 255, 2, 2, "ETC1 red"}, {627, 236, 0, 128, 255, "ASTC blue"},
        {720, 180, 0, 240, 255, "gradient's top left"}, {830, 290, 240, 0, 135, "gradient's bottom right"},
        // Above the row: the shader whose programs are binary data halves its colour's green.
        {295, 93, 230, 115, 230, "binary program's colour"},
    };
    for (const TexelSpot& spot : spots)
    {
        const uint8_t* pixel = PixelAt(shots.late, spot.x, spot.y);
        EXPECT_TRUE(NearColour(pixel, spot, 6)) << spot.what << " reads " << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2]);
    }
    // The photo arrives in a later frame than the first: it is there by frame 30, in its colours
    // (the JPEG's loss allowed for).
    // Either side, the data builder's ETC1 (left) and ASTC (right) copies of a smaller JPEG of the
    // same pattern show the bars too.
    const TexelSpot bars[] = {{460, 400, 0, 0, 255, "photo's blue bar"}, {497, 400, 255, 255, 0, "photo's yellow bar"},
                              {530, 400, 0, 255, 0, "photo's green bar"}, {150, 408, 0, 0, 255, "ETC1 copy's blue bar"},
                              {178, 408, 255, 255, 0, "ETC1 copy's yellow bar"}, {206, 408, 0, 255, 0, "ETC1 copy's green bar"},
                              {778, 408, 0, 0, 255, "ASTC copy's blue bar"}, {806, 408, 255, 255, 0, "ASTC copy's yellow bar"},
                              {834, 408, 0, 255, 0, "ASTC copy's green bar"}};
    for (const TexelSpot& bar : bars)
        EXPECT_TRUE(NearColour(PixelAt(shots.late, bar.x, bar.y), bar, 24)) << bar.what;
    // Top right: a second camera's view of a white diamond on black, rendered into a 4x
    // multisampled texture and resolved; shown texel for texel, its edges hold the grey of partly
    // covered pixels, which a texture without samples never has.
    EXPECT_TRUE(NearColour(PixelAt(shots.late, 665, 93), TexelSpot {665, 93, 255, 255, 255, "diamond"}, 3)) << "the diamond";
    EXPECT_TRUE(NearColour(PixelAt(shots.late, 615, 42), TexelSpot {615, 42, 0, 0, 0, "target's clear colour"}, 3)) << "its corner";
    const auto grey = [](const uint8_t* pixel) {
        return pixel[0] > 30 && pixel[0] < 225 && std::abs(pixel[0] - pixel[1]) < 4 && std::abs(pixel[1] - pixel[2]) < 4;
    };
    EXPECT_GT(CountPixels(shots.late, 612, 718, 40, 147, grey), 100) << "the resolved samples smooth the diamond's edges";
}

// The procedural material's one output, a 4 x 4 board of blue and orange tiles.
void ExpectProceduralTiles(const RgbImage& shot, const std::string& run)
{
    ASSERT_EQ(shot.width, 960) << run;
    const TexelSpot tiles[] = {{438, 51, 26, 51, 153, "blue tile"}, {465, 51, 255, 128, 26, "orange tile"}, {438, 78, 255, 128, 26, "orange tile below"},
                               {520, 135, 26, 51, 153, "blue corner"}};
    for (const TexelSpot& tile : tiles)
        EXPECT_TRUE(NearColour(PixelAt(shot, tile.x, tile.y), tile, 6)) << tile.what << " in the " << run;
}

// The tiles' material caches what it generates: the first run writes its output to a file in a
// folder named by the material's hash; the next run reads that file instead of generating (so
// the file, dated back, is not written again); a run that finds the file corrupt generates the
// tiles again and writes it anew. Every run shows the same tiles.
TEST(GalleryPlayerTest, TheTextureScenesProceduralTilesAreKeptInTheCacheForTheNextRun)
{
    namespace fs = std::filesystem;
    TemporaryFolder home;
    const std::string arguments = "--frame-time 0.016666667 --seed 7 --scene textures --frames 31 --screenshot 30:tiles.png";
    const auto run = [&](const std::string& name) {
        const ProcessResult result = RunPlayer(arguments, home.Path());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(ErrorLines(result.output), std::vector<std::string>()) << name << "\n" << result.output;
        ExpectProceduralTiles(ReadPng(home.Path() + "/Documents/tiles.png"), name);
    };
    run("first run");
    const fs::path root = fs::path(home.Path()) / "Library/Caches/SubstanceCache";
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        folders.push_back(entry.path());
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_NE(folders[0].filename().string().find_first_not_of('0'), std::string::npos) << "named by the material's hash";
    EXPECT_TRUE(fs::exists(folders[0] / "__info"));
    const fs::path cached = folders[0] / "10.cache";
    ASSERT_TRUE(fs::exists(cached));
    const uintmax_t size = fs::file_size(cached);
    const fs::file_time_type longAgo = fs::last_write_time(cached) - std::chrono::hours(24 * 365);
    fs::last_write_time(cached, longAgo);
    run("run from the cache");
    EXPECT_EQ(fs::last_write_time(cached), longAgo) << "read, not generated and written again";
    fs::resize_file(cached, 3);
    run("run after the cache file was cut short");
    EXPECT_EQ(fs::file_size(cached), size) << "generated and written anew";
}
}

namespace
{
// The teal pixels' middle within the rows [y0, y1) of the columns [x0, x1).
double TealMiddle(const RgbImage& shot, int x0, int x1, int y0, int y1)
{
    double sum = 0.0;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (LitTeal(PixelAt(shot, x, y)))
            {
                sum += x;
                ++count;
            }
    return count > 0 ? sum / count : -1.0;
}

// The skinned walker's arm hangs from its shoulder bone, turned by the Animator, so it leans: its
// upper end stands right of its lower one. The strip's upper bone bends it: its upper half leans
// left of its upright lower half. Both are skinned in the frame's own pass.
TEST(GalleryPlayerTest, TheSkinningScenesMeshesFollowTheirBones)
{
    const GalleryShots shots = RunGalleryScene("skinning", 10, 90, 91);
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    EXPECT_NE(shots.run.output.find("skinned by the frame's pass: yes"), std::string::npos) << shots.run.output;
    for (const RgbImage* shot : {&shots.early, &shots.late})
    {
        ASSERT_EQ(shot->width, 960);
        const double armTop = TealMiddle(*shot, 200, 480, 325, 345), armBottom = TealMiddle(*shot, 200, 480, 375, 395);
        ASSERT_GT(armTop, 0.0);
        ASSERT_GT(armBottom, 0.0);
        EXPECT_GT(armTop, armBottom + 15.0) << "the arm leans";
        const double stripTop = TealMiddle(*shot, 480, 800, 384, 410), stripBottom = TealMiddle(*shot, 480, 800, 450, 485);
        ASSERT_GT(stripTop, 0.0);
        ASSERT_GT(stripBottom, 0.0);
        EXPECT_LT(stripTop, stripBottom - 15.0) << "the strip bends at its joint";
    }
}

// The orange quad's blend shape lifts its top two vertices 0.8 of its side at full weight; its
// clip takes the weight from 0 to 100 over 1.5 s. Early on the quad is about square, at 1.5 s its
// column is 1.8 times its width, its bottom edge where it was.
TEST(GalleryPlayerTest, TheSkinningScenesBlendShapeStretchesTheQuadOverItsClip)
{
    const GalleryShots shots = RunGalleryScene("skinning", 10, 90, 91);
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    ASSERT_EQ(shots.early.width, 960);
    ASSERT_EQ(shots.late.width, 960);
    const auto height = [](const RgbImage& shot) { return static_cast<double>(CountPixels(shot, 480, 481, 0, 560, Orange)); };
    const auto width = [](const RgbImage& shot) { return static_cast<double>(CountPixels(shot, 0, 960, 300, 301, Orange)); };
    ASSERT_NEAR(width(shots.early), 110.0, 10.0) << "the quad's side";
    EXPECT_NEAR(width(shots.late), width(shots.early), 1.0) << "the shape moves the top up, not sideways";
    EXPECT_GT(height(shots.early), width(shots.early) - 2.0);
    EXPECT_LT(height(shots.early), 1.15 * width(shots.early)) << "hardly stretched yet";
    EXPECT_NEAR(height(shots.late), 1.8 * width(shots.late), 4.0) << "fully stretched";
    EXPECT_TRUE(Orange(PixelAt(shots.late, 480, 306)) && !Orange(PixelAt(shots.late, 480, 312))) << "the bottom edge stays";
}
}

namespace
{
// The bundle's greeting, the fetched picture and the streamed chime are reported in the log and on
// screen by the log panel; the picture (the launch image, a 4 x 4 grid of coloured blocks) replaces the
// quad's default white texture; the chime (a 660 Hz sine) sounds from the speaker on the right.
TEST(GalleryPlayerTest, TheBundleScenesAssetAndDownloadsArriveAndShow)
{
    TemporaryFolder home;
    const std::string mixPath = home.Path() + "/mix.wav";
    const GalleryShots shots = RunGalleryScene("bundles", 10, 90, 91, "--capture-audio '" + mixPath + "'");
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    for (const char* line : {"BundleDemo: loaded demo.bundle, greeting 'Hello from an asset bundle', 2 text assets, main asset 'greeting'",
                             "DownloadDemo: 'LaunchImage-700.png' fetched through a file URL became a 96 x 64 texture",
                             "StreamedSoundDemo: 'DemoChime.mp3' plays on its source as a 1.0 s clip streamed from a WWW download"})
        EXPECT_EQ(CountOccurrences(shots.run.output, line), 1u) << line << "\n" << shots.run.output;
    ASSERT_EQ(shots.late.width, 960);
    // The picture's quad spans x 175 to 452 and y 292 to 477: each of the image's blocks shows at
    // its place, in its own colour.
    const RgbImage picture = ReadPng((ToolsFolder() / "DemoBundle" / "LaunchImage-700.png").string());
    ASSERT_EQ(picture.width, 96);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const uint8_t* expected = PixelAt(picture, column * 24 + 12, row * 16 + 8);
            const int x = 175 + (2 * column + 1) * 277 / 8, y = 292 + (2 * row + 1) * 185 / 8;
            EXPECT_TRUE(NearColour(PixelAt(shots.late, x, y), TexelSpot {x, y, expected[0], expected[1], expected[2], "picture"}, 3))
                << "the fetched picture's block " << column << ", " << row;
        }
    const auto dark = [](const uint8_t* pixel) { return pixel[0] < 60 && pixel[1] < 60 && pixel[2] < 60; };
    EXPECT_GT(CountPixels(shots.late, 40, 920, 60, 120, dark), 1000) << "the log panel's three lines";
    const std::string mix = ReadCapturedMix(mixPath);
    const WavHeader header = ReadWavHeader(mix);
    ASSERT_EQ(header.rate, 48000u);
    const std::vector<float> left = MixChannel(mix, 0, header.rate / 2), right = MixChannel(mix, 1, header.rate / 2);
    EXPECT_GT(ToneAmplitude(right, 660, header.rate), 0.005) << "the chime";
    EXPECT_GT(ToneAmplitude(right, 660, header.rate), ToneAmplitude(left, 660, header.rate)) << "from the right";
    EXPECT_LT(ToneAmplitude(right, 440, header.rate), 0.001);
}

// Named with -gallery-server, a loopback server the test starts answers the scene's scripted GET:
// the script reports the response and the body, on screen too; without the switch it fetches
// nothing and says so.
TEST(GalleryPlayerTest, TheBundleScenesWebRequestReachesTheServerTheRunNames)
{
    LoopbackHttpServer server;
    std::mutex mutex;
    std::vector<std::string> asked;
    server.Server().Get("/gallery.txt", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard<std::mutex> lock(mutex);
        asked.push_back(request.path);
        response.set_content("Hello from a loopback server", "text/plain");
    });
    const GalleryShots shots = RunGalleryScene("bundles", 10, 90, 91, "-gallery-server '" + server.URL("/gallery.txt") + "'");
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    for (const char* line : {"WebRequestDemo: done=1, response code 200, 28 bytes", "WebRequestDemo: the server says 'Hello from a loopback server'"})
        EXPECT_EQ(CountOccurrences(shots.run.output, line), 1u) << line << "\n" << shots.run.output;
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(asked, std::vector<std::string> {"/gallery.txt"});
    }
    const auto dark = [](const uint8_t* pixel) { return pixel[0] < 60 && pixel[1] < 60 && pixel[2] < 60; };
    ASSERT_EQ(shots.late.width, 960);
    // The bundle's and the streamed sound's reports are longer than the panel's lines: two lines each.
    EXPECT_EQ(RunStarts(shots.late, 40, 920, 60, 280, dark).size(), 8u) << "three downloads' reports and the request's three";
    const ProcessResult alone = RunPlayerForItsOutput("--frame-time 0.016666667 --scene bundles --frames 2");
    EXPECT_NE(alone.output.find("WebRequestDemo: no server named (-gallery-server URL)"), std::string::npos) << alone.output;
}
}

namespace
{
// Where the tap target, the blue cube above the row of red ones, shows its front face.
constexpr int kTapCubeX = 480, kTapCubeY = 228;

bool BrightGreen(const uint8_t* pixel)
{
    return pixel[1] > 120 && pixel[1] > 2 * pixel[0] && pixel[1] > pixel[2] + 60;
}

// A tap in the middle of the screen at frame 30 makes the messenger send "OnTapped" to the blue
// cube above the row, which turns green: blue before the tap, green after it, one message for one
// tap. A tap at the screen's edge turns the page instead, so the test taps away from the arrows.
TEST(GalleryPlayerTest, ATapInTheScriptingSceneSendsTheBlueCubeAMessageThatTurnsItGreen)
{
    TemporaryFolder folder;
    const std::string input = folder.Path() + "/tap.json";
    std::ofstream(input) << R"([{"frame": 30, "event": "down", "x": 300, "y": 500}, {"frame": 32, "event": "up", "x": 300, "y": 500}])";
    const GalleryShots shots = RunGalleryScene("scripting", 20, 60, 61, "--input '" + input + "'");
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    EXPECT_EQ(CountOccurrences(shots.run.output, "sends OnTapped to 'Tap Cube'"), 1u) << shots.run.output;
    EXPECT_EQ(CountOccurrences(shots.run.output, "TapTarget: 'Tap Cube' took its tapped colour on message OnTapped(1)"), 1u) << shots.run.output;
    ASSERT_EQ(shots.early.width, 960);
    ASSERT_EQ(shots.late.width, 960);
    EXPECT_TRUE(Dominates(PixelAt(shots.early, kTapCubeX, kTapCubeY), 2)) << "blue before the tap";
    EXPECT_TRUE(BrightGreen(PixelAt(shots.late, kTapCubeX, kTapCubeY))) << "green after it";
    EXPECT_EQ(CountPixels(shots.early, 0, 960, 0, 640, BrightGreen), 0) << "nothing green before the tap";
}
}

namespace
{
// The services scene signs the local player in to Game Center and reports an achievement's
// progress, schedules a local notification due one second later and loads an ad banner, drawn
// along the bottom edge; the log panel shows their reports, the notification's line arriving
// between the two frames.
TEST(GalleryPlayerTest, TheServicesScenesSignInNotificationAndBannerAreReportedOnScreen)
{
    const GalleryShots shots = RunGalleryScene("services", 20, 80, 81);
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    for (const char* line : {"GameCenterSignIn: signed in: yes", "GameCenterSignIn: progress reported: yes",
                             "ReminderScheduler: 'Your crops are ready' carries 2 user-info entries: field 3, crop wheat",
                             "ReminderScheduler: 'Your crops are ready' received at frame", "AdBannerDemo: the banner's ad loaded; shown at the bottom"})
        EXPECT_EQ(CountOccurrences(shots.run.output, line), 1u) << line << "\n" << shots.run.output;
    ASSERT_EQ(shots.early.width, 960);
    ASSERT_EQ(shots.late.width, 960);
    const auto dark = [](const uint8_t* pixel) { return pixel[0] < 60 && pixel[1] < 60 && pixel[2] < 60; };
    const std::vector<int> earlyLines = RunStarts(shots.early, 40, 940, 60, 200, dark), lateLines = RunStarts(shots.late, 40, 940, 60, 200, dark);
    EXPECT_EQ(earlyLines.size(), 5u) << "sign-in, progress, the notification's schedule and both ads";
    EXPECT_EQ(lateLines.size(), 6u) << "the notification's arrival comes later";
    // The loaded banner's picture, magenta over cyan, fills the bottom 50 rows across the width.
    const auto magenta = [](const uint8_t* p) { return p[0] > 200 && p[1] < 70 && p[2] > 170; };
    const auto cyan = [](const uint8_t* p) { return p[0] < 50 && p[1] > 170 && p[2] > 190; };
    for (int x : {0, 480, 959})
    {
        EXPECT_FALSE(magenta(PixelAt(shots.late, x, 589))) << "above the banner at column " << x;
        EXPECT_TRUE(magenta(PixelAt(shots.late, x, 590))) << "the banner's top row at column " << x;
        EXPECT_TRUE(magenta(PixelAt(shots.late, x, 614))) << "its last magenta row at column " << x;
        EXPECT_TRUE(cyan(PixelAt(shots.late, x, 615))) << "its first cyan row at column " << x;
        EXPECT_TRUE(cyan(PixelAt(shots.late, x, 639))) << "its bottom row at column " << x;
    }
}
}

namespace
{
// The inputs scene reports the device's readings as the script reads them: none at first (this
// machine has no sensors), then the recording's accelerometer sample, position fix and compass
// reading, re-expressed for the landscape screen (a quarter turn), and the first controller's
// button 0 going down and up. A tap in the middle opens the on-screen keyboard with "Hello": the
// typed text goes into it and Return closes it with the whole text. The log panel shows the lines
// on screen as they come.
TEST(GalleryPlayerTest, TheInputsScenesKeyboardTakesTheTypedTextAndTheDeviceReadingsAreReported)
{
    TemporaryFolder folder;
    const std::string input = folder.Path() + "/typing.json";
    std::ofstream(input) << R"([{"frame": 20, "event": "down", "x": 480, "y": 300}, {"frame": 22, "event": "up", "x": 480, "y": 300},
        {"frame": 30, "event": "text", "text": " gallery"}, {"frame": 34, "event": "keydown", "key": "return"},
        {"frame": 36, "event": "keyup", "key": "return"},
        {"frame": 40, "event": "motion", "x": 0.25, "y": -0.5, "z": -0.75},
        {"frame": 42, "event": "location", "latitude": 48.8566, "longitude": 2.3522, "altitude": 35},
        {"frame": 44, "event": "heading", "degrees": 90},
        {"frame": 46, "event": "joystick", "button": 0, "down": true}, {"frame": 50, "event": "joystick", "button": 0, "down": false}])";
    const GalleryShots shots = RunGalleryScene("inputs", 25, 60, 61, "--input '" + input + "'");
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    const std::vector<std::string> inOrder = {"DeviceInputsDemo: acceleration (0.00, 0.00, 0.00) g",
                                              "DeviceInputsDemo: gyroscope absent, rotation (0.00, 0.00, 0.00) rad/s",
                                              "DeviceInputsDemo: compass heading 0.0 degrees magnetic, 0.0 true",
                                              "DeviceInputsDemo: location 0.0000, 0.0000 at 0 m, within 0 m",
                                              "DeviceInputsDemo: stick (0.00, 0.00), joystick 1 button 0 up",
                                              "KeyboardDemo: open with 'Hello', active yes, covering 960x202 points",
                                              "KeyboardDemo: done with 'Hello gallery'",
                                              "DeviceInputsDemo: acceleration (0.50, 0.25, -0.75) g",
                                              "DeviceInputsDemo: location 48.8566, 2.3522 at 35 m, within 10 m",
                                              "DeviceInputsDemo: compass heading 180.0 degrees magnetic, 180.0 true",
                                              "DeviceInputsDemo: stick (0.00, 0.00), joystick 1 button 0 down",
                                              "DeviceInputsDemo: stick (0.00, 0.00), joystick 1 button 0 up"};
    size_t at = 0;
    for (const std::string& line : inOrder)
    {
        at = shots.run.output.find(line + "\n", at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << shots.run.output;
        ++at;
    }
    EXPECT_EQ(CountOccurrences(shots.run.output, "KeyboardDemo: done"), 1u) << shots.run.output;
    const auto dark = [](const uint8_t* pixel) { return pixel[0] < 60 && pixel[1] < 60 && pixel[2] < 60; };
    ASSERT_EQ(shots.early.width, 960);
    ASSERT_EQ(shots.late.width, 960);
    EXPECT_EQ(RunStarts(shots.early, 40, 920, 40, 300, dark).size(), 6u) << "five first readings and the keyboard opening";
    EXPECT_EQ(RunStarts(shots.late, 40, 920, 40, 300, dark).size(), 12u) << "then the text it closed with and five readings";
}

// The index lists every other scene with its key in two columns: key 3 opens the third scene, a tap
// on the second column's third button ("C  Bundles") the twelfth, on every screen size.
TEST(GalleryPlayerTest, TheIndexOpensTheSceneOfTheKeyPressedOrTheButtonTapped)
{
    TemporaryFolder folder;
    const std::string key = folder.Path() + "/key.json";
    std::ofstream(key) << R"([{"frame": 5, "event": "keydown", "key": "3"}, {"frame": 7, "event": "keyup", "key": "3"}])";
    const ProcessResult pressed = RunPlayerForItsOutput("--frame-time 0.016666667 --print-scenes --scene index --frames 12 --input '" + key + "'");
    ASSERT_EQ(pressed.exitCode, 0) << pressed.output;
    EXPECT_EQ(ErrorLines(pressed.output), std::vector<std::string>()) << pressed.output;
    EXPECT_NE(pressed.output.find("GalleryIndex: opens scene 3, Lighting"), std::string::npos) << pressed.output;
    EXPECT_NE(pressed.output.find(SceneLoaded("Lighting")), std::string::npos) << pressed.output;

    // Nine rows in the first column, so "C  Bundles" is the third row of the second.
    for (const auto& [width, height, x, y] : {std::tuple {960, 640, 680, 141}, std::tuple {480, 320, 320, 98}, std::tuple {1024, 768, 730, 141}})
    {
        const std::string tap = folder.Path() + "/tap.json";
        std::ofstream(tap) << "[{\"frame\": 5, \"event\": \"down\", \"x\": " << x << ", \"y\": " << y << "}, {\"frame\": 7, \"event\": \"up\", \"x\": " << x
                           << ", \"y\": " << y << "}]";
        const GalleryShots shots = RunGalleryScene("index", 3, 12, 13, "--screen " + std::to_string(width) + "x" + std::to_string(height) + " --input '" + tap + "'");
        ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
        EXPECT_EQ(CountOccurrences(shots.run.output, "GalleryIndex: opens scene 12, Bundles"), 1u) << width << "\n" << shots.run.output;
        EXPECT_NE(shots.run.output.find("Gallery: scene 12 of " + std::to_string(kGalleryScenes.size())), std::string::npos) << shots.run.output;
        // The buttons' light grey fills a good part of the index's screen.
        const auto buttonGrey = [](const uint8_t* pixel) { return pixel[0] > 200 && pixel[0] < 230 && pixel[1] > 200 && pixel[1] < 230 && pixel[2] > 200 && pixel[2] < 230; };
        EXPECT_GT(CountPixels(shots.early, 0, width, 0, height, buttonGrey), width * height / 5) << width;
    }
}
}

namespace
{
// The two services of the network scene, played on the loopback interface: a connection tester
// that answers every test request with the tester's answer, and a master server that takes the
// registration row and gives the host its row identifier. The peers are served on a thread of
// their own while the player runs.
class LoopbackLegacyServices
{
public:
    static constexpr uint8_t kTestRequestID = 253, kTestAnswerID = 254, kRowIdentifierID = 200;

    LoopbackLegacyServices()
        : m_Tester(netkittest::StartPeer(4))
        , m_Master(netkittest::StartPeer(4))
        , m_Serving([this] { Serve(); })
    {
    }
    ~LoopbackLegacyServices()
    {
        m_Stop = true;
        m_Serving.join();
    }
    int TesterPort() const { return netkittest::LoopbackAddressOf(*m_Tester).port; }
    int MasterPort() const { return netkittest::LoopbackAddressOf(*m_Master).port; }
    int TestRequests() const { return m_TestRequests; }
    std::string RegisteredTable()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Table;
    }

private:
    void Serve()
    {
        m_Tester->SetMaximumIncomingConnections(4);
        m_Master->SetMaximumIncomingConnections(4);
        while (!m_Stop)
        {
            m_Master->WaitForPacket(5);
            Answer(*m_Tester, kTestRequestID, [this](NetKit::BitStream& reply, NetKit::BitStream&) {
                ++m_TestRequests;
                reply.Write(kTestAnswerID);
            });
            Answer(*m_Master, NetKit::ID_DATABASE_UPDATE_ROW, [this](NetKit::BitStream& reply, NetKit::BitStream& request) {
                std::string table;
                request.IgnoreBytes(1);
                NetKit::ReadCompressedString(request, table);
                {
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    m_Table = table;
                }
                reply.Write(kRowIdentifierID);
                reply.Write(uint32_t(7));
            });
        }
    }
    // Each waiting message of the kind gets the reply the function writes, sent back reliably.
    template<class Reply>
    void Answer(NetKit::RakPeerInterface& peer, uint8_t id, Reply reply)
    {
        while (NetKit::Packet* packet = peer.ReceiveIgnoreRPC())
        {
            if (packet->length > 0 && packet->data[0] == id)
            {
                NetKit::BitStream request(packet->data, packet->length, false), answer;
                reply(answer, request);
                peer.Send(&answer, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, packet->systemAddress, false);
            }
            peer.DeallocatePacket(packet);
        }
    }

    netkittest::PeerHandle m_Tester, m_Master;
    std::atomic<bool> m_Stop {false};
    std::atomic<int> m_TestRequests {0};
    std::mutex m_Mutex;
    std::string m_Table;
    std::thread m_Serving;
};

// The scene tests the connection against the tester the run names and registers its server with
// the master server the run names; it quits once both have answered, so the run's frame limit is
// only a backstop. Each answer is logged once, and the servers saw one request each.
TEST(GalleryPlayerTest, TheNetworkScenesConnectionTesterAndMasterServerAnswerOnTheLoopbackInterface)
{
    LoopbackLegacyServices services;
    const ProcessResult run = RunPlayerForItsOutput("--frame-time 0.016666667 --scene network --frames 100000 -gallery-tester " +
                                                    std::to_string(services.TesterPort()) + " -gallery-master " + std::to_string(services.MasterPort()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ErrorLines(run.output), std::vector<std::string>()) << run.output;
    for (const std::string line : {"LegacyNetworkDemo: testing the connection with the tester at 127.0.0.1:" + std::to_string(services.TesterPort()),
                                   std::string("LegacyNetworkDemo: registering a 'Quorl Gallery' server with the master server on port ") +
                                       std::to_string(services.MasterPort()),
                                   std::string("LegacyNetworkDemo: the connection test ended with status 3"),
                                   std::string("LegacyNetworkDemo: master server event 3 (registration accepted)")})
        EXPECT_EQ(CountOccurrences(run.output, line), 1u) << line << "\n" << run.output;
    EXPECT_EQ(services.TestRequests(), 1);
    EXPECT_EQ(services.RegisteredTable(), "Quorl Gallery");

    const ProcessResult alone = RunPlayerForItsOutput("--frame-time 0.016666667 --scene network --frames 2");
    EXPECT_NE(alone.output.find("LegacyNetworkDemo: no master server named (-gallery-master PORT)"), std::string::npos) << alone.output;
    EXPECT_NE(alone.output.find("LegacyNetworkDemo: testing the connection with the tester at 0.0.0.0:10737"), std::string::npos) << alone.output;
}

// The report panel (dark text 40 points from the left edge) breaks its messages as the captions are
// broken: on the 480-point screen no line runs into the last 40 columns, and the scene's two
// reports take two lines each.
TEST(GalleryPlayerTest, TheNetworkScenesReportPanelBreaksItsLinesToTheScreensWidth)
{
    const auto dark = [](const uint8_t* pixel) { return pixel[0] < 60 && pixel[1] < 60 && pixel[2] < 60; };
    const GalleryShots shots = RunGalleryScene("network", 2, 60, 61, "--screen 480x320");
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    ASSERT_EQ(shots.late.width, 480);
    EXPECT_EQ(CountPixels(shots.late, 440, 480, 30, 110, dark), 0) << "no report runs on towards the right edge";
    EXPECT_EQ(RunStarts(shots.late, 40, 440, 30, 140, dark).size(), 4u) << "two reports, two lines each";
}
}

namespace
{
// The readback scene's floor gets its mesh collider from a script, which takes the floor's own
// mesh as a new collider does: the red box dropped from 3 units lands on it and rests. At 1.5 s the
// screen round the box is copied into a texture and read back: the copy holds the box's red and,
// in its top rows (read back last), the dark backdrop; the top-right view shows the copy's red
// only after the copy.
TEST(GalleryPlayerTest, TheReadbackScenesBoxRestsOnTheMeshColliderAndTheScreenIsCopiedIntoATexture)
{
    const GalleryShots shots = RunGalleryScene("readback", 60, 120, 121);
    ASSERT_EQ(shots.run.exitCode, 0) << shots.run.output;
    EXPECT_EQ(ErrorLines(shots.run.output), std::vector<std::string>()) << shots.run.output;
    for (const char* line : {"MeshColliderDemo: 'Floor' has a new mesh collider", "ContactReporter: 'Red Box' hit 'Floor'",
                             "ContactReporter: 'Red Box' rests on 'Floor'"})
        EXPECT_EQ(CountOccurrences(shots.run.output, line), 1u) << line << "\n" << shots.run.output;
    const std::string copied = "ReadbackDemo: copied 192x192 pixels of the screen from (384, 160); read back, ";
    const size_t at = shots.run.output.find(copied);
    ASSERT_NE(at, std::string::npos) << shots.run.output;
    int redPixels = 0, darkestRow = 0;
    ASSERT_EQ(std::sscanf(shots.run.output.c_str() + at + copied.size(), "%d are red, the darkest row is %d", &redPixels, &darkestRow), 2)
        << shots.run.output;
    EXPECT_GT(redPixels, 2500) << "the box fills a good part of the copy";
    EXPECT_GE(darkestRow, 150) << "the backdrop is at the copy's top";
    ASSERT_EQ(shots.early.width, 960);
    ASSERT_EQ(shots.late.width, 960);
    const auto red = [](const uint8_t* pixel) { return pixel[0] > 80 && pixel[0] > 2 * pixel[1] && pixel[0] > 2 * pixel[2]; };
    EXPECT_EQ(CountPixels(shots.early, 691, 845, 166, 320, red), 0) << "no copy before 1.5 s";
    EXPECT_GT(CountPixels(shots.late, 691, 845, 166, 320, red), 1500) << "the copy's box in the view";
    EXPECT_GT(CountPixels(shots.late, 440, 520, 310, 400, red), 2500) << "the box itself, on the floor";
}
}
