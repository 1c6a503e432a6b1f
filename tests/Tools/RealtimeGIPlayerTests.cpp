#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/GalleryRun.h"

namespace
{
constexpr int kFrames = 6;

// The demo scene with and without realtime GI: the scene's precomputed GI folder feeds the solver,
// whose output reaches the GI floor and wall through the realtime lightmap their renderers name.
class RealtimeGIPlayerTest : public AlteredDemoBundleTest
{
protected:
    // The demo scene's lightmap settings with realtime lightmaps switched off; nothing else changes.
    void SwitchRealtimeGIOff()
    {
        std::string description = ReadDemoDescription("level0");
        const std::string settings = R"("class": "LightmapSettings", "fields": {)";
        const size_t at = description.find(settings);
        ASSERT_NE(at, std::string::npos);
        description.insert(at + settings.size(), R"("m_GISettings": {"m_EnableRealtimeLightmaps": false}, )");
        Replace("level0", description);
    }

    // The last frame of a run of the bundle copy, and the run's output.
    RgbImage LastFrame(std::string& output)
    {
        TemporaryFolder home;
        const ProcessResult result = RunPlayer("--frame-time 0.016666667 --seed 7 --frames " + std::to_string(kFrames) + " --screenshot " +
                                                   std::to_string(kFrames - 1) + ":gi.png --bundle '" + bundle.Path() + "'",
                                               home.Path());
        EXPECT_EQ(result.exitCode, 0) << result.output;
        output = result.output;
        return ReadPng(home.Path() + "/Documents/gi.png");
    }
};

// On the demo camera's view in the first frames, before the walker crosses them: the GI floor
// beside the wall, the wall the demo repaints orange, and the main ground below them, which has no
// realtime lightmap.
constexpr int kGIFloor[2] = {30, 367};
constexpr int kGIWall[2] = {150, 330};
constexpr int kMainGround[2] = {30, 380};

// The solver's output reaches the GI floor and wall through their realtime lightmap: after the first
// frames both are lit beyond what the same scene shows with realtime GI off, while the rest of the
// frame is the same in both runs.
TEST_F(RealtimeGIPlayerTest, TheGIFloorAndWallAreLitByTheSolversOutputOnlyWithRealtimeGI)
{
    std::string withGIOutput, withoutGIOutput;
    const RgbImage withGI = LastFrame(withGIOutput);
    SwitchRealtimeGIOff();
    const RgbImage withoutGI = LastFrame(withoutGIOutput);
    ASSERT_EQ(withGI.width, 960);
    ASSERT_EQ(withoutGI.width, 960);
    EXPECT_EQ(ErrorLines(withGIOutput), std::vector<std::string>()) << withGIOutput;
    EXPECT_EQ(ErrorLines(withoutGIOutput), std::vector<std::string>()) << withoutGIOutput;
    // Both renderers of the GI system give the solver their albedo through their material's meta pass.
    EXPECT_EQ(withGIOutput.find("GI: material does not have Meta pass"), std::string::npos) << withGIOutput;
    const auto at = [](const RgbImage& image, const int (&point)[2]) { return PixelAt(image, point[0], point[1]); };
    for (int channel = 0; channel < 3; ++channel)
    {
        EXPECT_GT(at(withGI, kGIFloor)[channel], at(withoutGI, kGIFloor)[channel] + 40) << "the GI floor, channel " << channel;
        EXPECT_EQ(at(withGI, kMainGround)[channel], at(withoutGI, kMainGround)[channel]) << "the main ground, channel " << channel;
    }
    // The wall reflects the solver's light by its orange albedo: red gains most, blue least.
    const int gained[3] = {at(withGI, kGIWall)[0] - at(withoutGI, kGIWall)[0], at(withGI, kGIWall)[1] - at(withoutGI, kGIWall)[1],
                           at(withGI, kGIWall)[2] - at(withoutGI, kGIWall)[2]};
    EXPECT_GT(gained[0], 40) << "the GI wall's red";
    EXPECT_GT(gained[0], gained[1]);
    EXPECT_GT(gained[1], gained[2]);
}
}
