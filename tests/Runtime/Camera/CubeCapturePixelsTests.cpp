#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/Runtime/RenderLoops/RenderLoopScenes.h"

// Camera::RenderToCubemap seen through the realtime reflection probe that calls it: six quads of
// their own colours stand around the probe, one across each axis, and each face of the capture
// shows the quad it looks at.
namespace cubecapture
{
using namespace renderloopscenes;

constexpr int kSolidShader = 11;
constexpr float kPi = 3.14159265f;

// The shader draws front faces only, and an unturned quad faces -z: each quad is turned to face the
// origin, about the axis and by the angle given.
struct FaceQuad
{
    const char* name;
    const char* position;
    char axis;
    float degrees;
    Rgb colour;
};

// In the cube's face order: +x, -x, +y, -y, +z, -z.
const FaceQuad kFaceQuads[] = {
    {"Right", R"({"x": 2, "y": 0, "z": 0})", 'y', 90.0f, {255, 0, 0}},   {"Left", R"({"x": -2, "y": 0, "z": 0})", 'y', -90.0f, {0, 255, 255}},
    {"Top", R"({"x": 0, "y": 2, "z": 0})", 'x', -90.0f, {0, 255, 0}},    {"Bottom", R"({"x": 0, "y": -2, "z": 0})", 'x', 90.0f, {255, 0, 255}},
    {"Front", R"({"x": 0, "y": 0, "z": 2})", 'y', 0.0f, {0, 0, 255}},    {"Back", R"({"x": 0, "y": 0, "z": -2})", 'y', 180.0f, {255, 255, 0}},
};

std::string Colour(const Rgb& rgb)
{
    return R"({"r": )" + std::to_string(rgb[0] / 255) + R"(, "g": )" + std::to_string(rgb[1] / 255) + R"(, "b": )" + std::to_string(rgb[2] / 255) +
           R"(, "a": 1})";
}

std::string Turned(std::string object, char axis, float degrees)
{
    const float half = degrees * kPi / 360.0f;
    const std::string sine = std::to_string(std::sin(half));
    const std::string rotation = std::string(R"("m_LocalRotation": {"x": )") + (axis == 'x' ? sine : "0") + R"(, "y": )" +
                                 (axis == 'y' ? sine : "0") + R"(, "z": 0, "w": )" + std::to_string(std::cos(half)) + "}, ";
    object.insert(object.find(R"("m_LocalScale")"), rotation);
    return object;
}

// The six unlit quads and a realtime probe at the origin that captures all
// faces at once every frame, clearing to black.
std::string QuadsAroundAProbe()
{
    std::string scene = R"({"objects": [)" + QuadMesh() + "," +
                        ShaderObject(kSolidShader, "Solid Colour", std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader");
    for (int face = 0; face < 6; ++face)
    {
        const FaceQuad& quad = kFaceQuads[face];
        const int material = 20 + face;
        scene += "," + MaterialObject(material, kSolidShader, Colour(quad.colour).c_str()) + "," +
                 Turned(QuadObject(100 + 10 * face, quad.name, quad.position, material, 1.0f), quad.axis, quad.degrees);
    }
    return scene + R"(,
        {"pathID": 70, "class": "GameObject", "fields": {"m_Name": "Capture", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(71) + R"(}, {"first": 215, "second": )" + Reference(72) + R"(}]}},
        {"pathID": 71, "class": "Transform", "fields": {"m_GameObject": )" + Reference(70) + R"(, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 72, "class": "ReflectionProbe", "fields": {"m_GameObject": )" + Reference(70) +
           R"(, "m_Enabled": 1, "m_Type": 0, "m_Mode": 1, "m_RefreshMode": 1, "m_TimeSlicingMode": 0, "m_Resolution": 16,
            "m_NearClip": 0.3, "m_FarClip": 100, "m_ClearFlags": 2, "m_BackGroundColor": {"r": 0, "g": 0, "b": 0, "a": 1},
            "m_CullingMask": {"m_Bits": 4294967295}, "m_IntensityMultiplier": 1, "m_BoxSize": {"x": 10, "y": 10, "z": 10},
            "m_HDR": false, "m_Importance": 1}}]})";
}

using CubeCapturePixelsTest = AlteredDemoBundleTest;

TEST_F(CubeCapturePixelsTest, EachFaceOfTheCaptureShowsTheQuadAcrossItsAxis)
{
    Replace("level0", QuadsAroundAProbe());
    const ProcessResult result = RunPlayer("--print-probes --frames 4 --bundle '" + bundle.Path() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (int face = 0; face < 6; ++face)
    {
        const Rgb& colour = kFaceQuads[face].colour;
        const std::string line = "reflection probe 'Capture': face " + std::to_string(face) + " centre " + std::to_string(colour[0]) + " " +
                                 std::to_string(colour[1]) + " " + std::to_string(colour[2]) + "\n";
        EXPECT_NE(result.output.find(line), std::string::npos) << kFaceQuads[face].name << " quad\n" << result.output;
    }
}
}
