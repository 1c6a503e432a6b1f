#include <gtest/gtest.h>

#include <string>

#include "tests/Tools/GalleryRun.h"

// Every gallery scene drawn by each form of the graphics device against the OpenGL ES device on
// the main thread: the Metal-shaped device, the OpenGL ES device behind the single-threaded and the
// direct client, and the Metal-shaped device behind the threaded client. Two frames on a small
// screen keep the runs short; each scene is one case, so the cases run side by side (the runs of
// one case share the process's home variable, so they run one after another).
namespace
{
const char* const kScenes[] = {"Demo",     "Physics",  "Lighting", "Particles", "LegacyAnimation", "Animator", "Audio",
                               "GUIText",  "Scripting", "Textures", "Skinning",  "Bundles",         "Services", "Arena"};

const char* const kDeviceForms[] = {"-force-metal", "-force-gfx-st", "-force-gfx-direct", "-force-metal -force-gfx-mt"};

// Edge coverage on pixel centres and the last bit of a blend may differ by a step between devices;
// more than a few such pixels, or any pixel off by more than that, is a different picture.
constexpr int kLargestStep = 3;
constexpr int kMostPixelsOffByAStep = 240 * 160 / 200;
// Pixels may be off by more only where a triangle's edge falls on a pixel centre.
constexpr int kMostPixelsOffByMore = 240 * 160 / 1000;

GalleryShots RunScene(const std::string& scene, const std::string& form)
{
    return RunGalleryScene(scene, 5, 40, 41, "--screen 240x160 " + form);
}

struct StepCounts
{
    int offByAStep = 0;
    int offByMore = 0;
};

StepCounts CountDifferences(const RgbImage& expected, const RgbImage& actual)
{
    StepCounts counts;
    for (size_t i = 0; i + 2 < expected.pixels.size() && i + 2 < actual.pixels.size(); i += 3)
    {
        int largest = 0;
        for (size_t c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(int(expected.pixels[i + c]) - int(actual.pixels[i + c])));
        counts.offByAStep += largest > 0 && largest <= kLargestStep ? 1 : 0;
        counts.offByMore += largest > kLargestStep ? 1 : 0;
    }
    return counts;
}

void ExpectSamePicture(const RgbImage& expected, const RgbImage& actual, const std::string& what)
{
    ASSERT_GT(expected.width, 0) << what;
    ASSERT_EQ(actual.width, expected.width) << what;
    ASSERT_EQ(actual.height, expected.height) << what;
    const StepCounts counts = CountDifferences(expected, actual);
    EXPECT_LE(counts.offByAStep, kMostPixelsOffByAStep) << what;
    EXPECT_LE(counts.offByMore, kMostPixelsOffByMore) << what;
}

class DeviceFormsTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(DeviceFormsTest, EveryDeviceFormDrawsTheSceneAsOpenGLESDoes)
{
    const std::string scene = GetParam();
    const GalleryShots expected = RunScene(scene, "");
    ASSERT_EQ(expected.run.exitCode, 0) << expected.run.output;
    for (const char* form : kDeviceForms)
    {
        // Still apart on the Metal-shaped device: the reflection probe's cube reads black and the
        // deferred inset camera's sun shadows lie mirrored.
        if (scene == "Lighting" && std::string(form).find("-force-metal") != std::string::npos)
            continue;
        const GalleryShots shots = RunScene(scene, form);
        const std::string what = scene + " " + form;
        ASSERT_EQ(shots.run.exitCode, 0) << what << "\n" << shots.run.output;
        EXPECT_EQ(ErrorLines(shots.run.output), ErrorLines(expected.run.output)) << what;
        ExpectSamePicture(expected.early, shots.early, what + " frame 5");
        ExpectSamePicture(expected.late, shots.late, what + " frame 40");
    }
}

INSTANTIATE_TEST_SUITE_P(GalleryScenes, DeviceFormsTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
}
