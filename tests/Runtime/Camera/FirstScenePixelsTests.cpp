#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PixelScenes.h"

// A named namespace: the unity batch sees these helpers beside the engine's own names.
namespace firstscene
{
using namespace pixelscenes;

constexpr int kFrameSize = 64;

std::string Material(int pathID, const char* name, const char* color)
{
    return R"({"pathID": )" + std::to_string(pathID) + R"(, "class": "Material", "fields": {"m_Name": ")" + name +
           R"(", "m_Shader": )" + Reference(11) + R"(, "m_SavedProperties": {"m_Colors": [{"first": {"name": "_Color"}, "second": )" +
           color + "}]}}}";
}

// An orthographic camera of size 1 at z = -5 clearing to red in the viewport rectangle, a green
// quad left of the centre and another above it (one batch, merged into one draw), a blue one right
// of the centre and a fourth one above the view.
std::string FirstScene(const char* viewport = R"({"x": 0, "y": 0, "width": 1, "height": 1})")
{
    const std::string shader = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader";
    return R"({"objects": [)" + QuadMesh() + R"(,
        {"pathID": 11, "class": "Shader", "fields": {"m_Name": "Solid Colour", "m_Script": {"file": ")" + shader + R"("}}},
        )" + Material(12, "Green", R"({"r": 0, "g": 1, "b": 0, "a": 1})") + "," +
           Material(13, "Blue", R"({"r": 0, "g": 0, "b": 1, "a": 1})") + R"(,
        {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Camera", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(2) + R"(}, {"first": 20, "second": )" + Reference(3) + R"(}]}},
        {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": )" + Reference(1) +
           R"(, "m_LocalPosition": {"x": 0, "y": 0, "z": -5}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 3, "class": "Camera", "fields": {"m_GameObject": )" + Reference(1) +
           R"(, "m_Enabled": 1, "m_ClearFlags": 2, "m_BackGroundColor": {"r": 1, "g": 0, "b": 0, "a": 1},
            "m_NormalizedViewPortRect": )" + std::string(viewport) + R"(, "orthographic": true, "orthographic size": 1,
            "near clip plane": 0.3, "far clip plane": 1000}},
        )" + QuadObject(20, "Green Quad", R"({"x": -0.5, "y": 0, "z": 0})", 12) + "," +
           QuadObject(30, "Blue Quad", R"({"x": 0.5, "y": 0, "z": 0})", 13) + "," +
           QuadObject(40, "Unseen Quad", R"({"x": 0, "y": 5, "z": 0})", 12) + "," +
           QuadObject(50, "Upper Green Quad", R"({"x": -0.5, "y": 0.6, "z": 0})", 12) + "]}";
}

using FirstScenePixelsTest = PixelSceneTest;

TEST_F(FirstScenePixelsTest, TheCameraClearsToRedAndDrawsEachQuadInItsMaterialsColour)
{
    Replace("level0", FirstScene());
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, kFrameSize);
    ASSERT_EQ(frame.height, kFrameSize);
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    // The view spans -1..1 on both axes: the quads cover x in [-0.75, -0.25] and [0.25, 0.75].
    EXPECT_EQ(frame.At(16, 32), green);
    EXPECT_EQ(frame.At(48, 32), blue);
    EXPECT_EQ(frame.At(16, 51), green) << "the batched quad, moved to world space on the CPU";
    for (const auto& [x, y] : {std::pair{32, 32}, {2, 2}, {61, 61}, {16, 41}, {16, 62}, {48, 50}, {48, 10}})
        EXPECT_EQ(frame.At(x, y), red) << x << ", " << y;
}

TEST_F(FirstScenePixelsTest, ACameraOnTheRightHalfClearsOnlyItsHalf)
{
    Replace("level0", FirstScene(R"({"x": 0.5, "y": 0, "width": 0.5, "height": 1})"));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, kFrameSize);
    const Rgb red{255, 0, 0};
    for (const auto& [x, y] : {std::pair{40, 5}, {60, 60}})
        EXPECT_EQ(frame.At(x, y), red) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{5, 5}, {28, 60}})
        EXPECT_NE(frame.At(x, y), red) << x << ", " << y;
}
}
