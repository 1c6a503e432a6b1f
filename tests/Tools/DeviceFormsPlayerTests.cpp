#include <gtest/gtest.h>

#include <cstdlib>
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
                               "GUIText",  "Scripting", "Textures", "Skinning",  "Bundles",         "Services", "Arena",
                               "Inputs",   "Network",  "Readback", "Index"};

const char* const kDeviceForms[] = {"-force-metal", "-force-gfx-st", "-force-gfx-direct", "-force-metal -force-gfx-mt"};

// At most 0.5 % of the pixels may differ by more than the rounding of a blend (2 of 255). The
// Metal-shaped device stores its rows upside down, so a texture coordinate falling exactly on a
// texel's edge may round to the other texel, and its shadow maps keep 32-bit float depth where
// OpenGL ES keeps 16 bits, so the acne dots of a surface grazed by the sun differ; a wrong texture,
// shader or shadow placement changes far more.
constexpr int kScreenWidth = 240, kScreenHeight = 160;
constexpr int kRounding = 2;
constexpr int kMostDifferingPixels = kScreenWidth * kScreenHeight / 200;

GalleryShots RunScene(const std::string& scene, const std::string& form)
{
    return RunGalleryScene(scene, 5, 40, 41, "--screen " + std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + " " + form);
}

void ExpectSamePicture(const RgbImage& expected, const RgbImage& actual, const std::string& what)
{
    ASSERT_GT(expected.width, 0) << what;
    ASSERT_EQ(actual.width, expected.width) << what;
    ASSERT_EQ(actual.height, expected.height) << what;
    int differing = 0;
    for (size_t i = 0; i + 2 < expected.pixels.size(); i += 3)
    {
        const auto channelOff = [&](size_t c) { return std::abs(int(expected.pixels[i + c]) - int(actual.pixels[i + c])) > kRounding; };
        differing += channelOff(0) || channelOff(1) || channelOff(2) ? 1 : 0;
    }
    EXPECT_LE(differing, kMostDifferingPixels) << what;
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
