#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TestSupport/PlantedLink.h"
#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
// The screenshot of frame 3 holds what the device presented that frame: the same pixels the
// frame capture reads back after it.
TEST(ScreenshotOptionTest, TheScreenshotIsAPngOfTheFrameTheDevicePresented)
{
    TemporaryFolder home;
    const std::string capture = home.Path() + "/frame.ppm";
    const ProcessResult result = RunPlayer("--frames 3 --screen 64x48 --screenshot 3:shots/shot.png --capture '" + capture + "'", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("screenshot frame 3: " + home.Path() + "/Documents/shots/shot.png"), std::string::npos) << result.output;
    const RgbImage shot = ReadPng(home.Path() + "/Documents/shots/shot.png");
    const RgbImage frame = ReadPpm(capture);
    ASSERT_EQ(shot.width, 64);
    ASSERT_EQ(shot.height, 48);
    ASSERT_EQ(frame.width, 64);
    EXPECT_EQ(shot.pixels, frame.pixels);
}

TEST(ScreenshotOptionTest, NamesLeavingTheDocumentsFolderAndMalformedFramesAreRefused)
{
    TemporaryFolder home;
    const ProcessResult escaping = RunPlayer("--frames 3 --screenshot 2:../outside.png", home.Path());
    EXPECT_EQ(escaping.exitCode, 0) << escaping.output;
    EXPECT_NE(escaping.output.find("Screenshot file name '../outside.png' leaves the documents folder; no screenshot is taken."),
              std::string::npos)
        << escaping.output;
    EXPECT_FALSE(std::filesystem::exists(home.Path() + "/outside.png"));
    for (const char* argument : {"1:a.png", "x:a.png", "3", "3:"})
        EXPECT_EQ(RunPlayer(std::string("--frames 3 --screenshot ") + argument).exitCode, 2) << argument;
}

// With --draw-only-near-screenshots the screenshot's frame, drawn with the frame before it, shows
// what a run drawing every frame shows (the physics scene's boxes fall, drawn anew each frame), while the run's last frame, far from it, is not drawn: the
// capture after it is not that frame's picture. A count that is no whole number from 0 to 1000 is
// refused, as is the option without graphics.
TEST(ScreenshotOptionTest, OnlyTheFramesNearAScreenshotAreDrawnAndTheScreenshotIsUnchanged)
{
    struct Run
    {
        RgbImage shot, lastFrame;
    };
    const auto run = [](const std::string& more) {
        TemporaryFolder home;
        const std::string capture = home.Path() + "/frame.ppm";
        const ProcessResult result =
            RunPlayer("--frame-time 0.016666667 --scene physics --frames 60 --screen 96x64 --screenshot 30:shot.png --capture '" + capture + "' " + more, home.Path());
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return Run{ReadPng(home.Path() + "/Documents/shot.png"), ReadPpm(capture)};
    };
    const Run everyFrame = run("");
    const Run nearTheShot = run("--draw-only-near-screenshots 1");
    ASSERT_EQ(everyFrame.shot.width, 96);
    EXPECT_EQ(nearTheShot.shot.pixels, everyFrame.shot.pixels);
    ASSERT_EQ(nearTheShot.lastFrame.width, 96);
    EXPECT_NE(nearTheShot.lastFrame.pixels, everyFrame.lastFrame.pixels);

    for (const char* count : {"-1", "1001", "x", "2.5"})
        EXPECT_EQ(RunPlayer(std::string("--frames 3 --draw-only-near-screenshots ") + count).exitCode, 2) << count;
    const ProcessResult withoutGraphics = RunPlayer("-nographics --frames 3 --draw-only-near-screenshots 2");
    EXPECT_EQ(withoutGraphics.exitCode, 2);
    EXPECT_NE(withoutGraphics.output.find("--draw-only-near-screenshots '2': nothing is drawn in a run without graphics"), std::string::npos)
        << withoutGraphics.output;
}

// The final path decides, not the name's text: links inside Documents that lead out of it (to a
// folder, or dangling to a file not yet written) are refused, an absolute path inside it is taken.
TEST(ScreenshotOptionTest, ANameIsJudgedByWhereItsLinksLeadNotByItsText)
{
    TemporaryFolder home;
    const std::filesystem::path documents = std::filesystem::path(home.Path()) / "Documents";
    std::filesystem::create_directories(documents);
    std::filesystem::create_directories(home.Path() + "/outside");
    std::filesystem::create_directory_symlink(home.Path() + "/outside", documents / "out");
    std::filesystem::create_symlink(home.Path() + "/stolen.png", documents / "dangling.png");
    const std::string absolute = (documents / "absolute.png").string();
    const ProcessResult result =
        RunPlayer("--frames 5 --screen 32x24 --screenshot 2:out/shot.png --screenshot 3:dangling.png --screenshot '4:" + absolute + "'", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const char* refused : {"out/shot.png", "dangling.png"})
        EXPECT_NE(result.output.find(std::string("Screenshot file name '") + refused + "' leaves the documents folder; no screenshot is taken."),
                  std::string::npos)
            << refused << "\n" << result.output;
    EXPECT_FALSE(std::filesystem::exists(home.Path() + "/outside/shot.png"));
    EXPECT_FALSE(std::filesystem::exists(home.Path() + "/stolen.png"));
    EXPECT_EQ(ReadPng(absolute).width, 32);
}
}

namespace
{
// The names the player is given from outside as the file system opens them: backslashes separate
// folders (two of them climb out of the home), a name longer than a file name can be is too long,
// and a link planted at the picture's temporary name is not written through.
TEST(ScreenshotOptionTest, BackslashesLongNamesAndPlantedLinksDoNotLeadOutOfTheDocumentsFolder)
{
    TemporaryFolder home;
    const std::string documents = home.Path() + "/Documents";
    const PlantedLink link(documents + "/v.png.tmp", home.Path() + "/outside.txt");
    const std::string longName(300, 'n');
    const ProcessResult result = RunPlayer("--frames 5 --screen 32x24 --screenshot '2:..\\..\\bs.png' --screenshot 3:" + longName +
                                               " --screenshot 4:v.png",
                                           home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("Screenshot file name '..\\..\\bs.png' leaves the documents folder; no screenshot is taken."), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("Screenshot file name '" + longName + "' is too long; no screenshot is taken."), std::string::npos) << result.output;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(home.Path()).parent_path() / "bs.png"));
    EXPECT_TRUE(link.VictimIsUntouched());
    EXPECT_EQ(ReadPng(documents + "/v.png").width, 32);
}
}
