#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "tests/Runtime/RenderLoops/RenderLoopScenes.h"

// The demo's lit shaders drawn by the forward loop and the light prepass, checked against the light
// equations: diffuse N.L under a directional light, and a point light's attenuation
// 1 / (1 + 25 (d / range)^2).
namespace litpixels
{
using namespace renderloopscenes;

constexpr int kFrameSize = 64;
constexpr float kCameraZ = -5.0f;
constexpr int kLitShader = 11;
constexpr float kPi = 3.14159265f;

std::string LitShaderObject()
{
    return ShaderObject(kLitShader, "Lit Colour", std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-LitColor.shader");
}

constexpr int kCookieAlpha = 128;
constexpr int kPrePass = 2;

// A uniform cookie of alpha 128 at path ID 80.
std::string HalfCookie()
{
    return R"({"pathID": 80, "class": "Texture2D", "fields": {"m_Name": "Half Cookie", "m_Width": 2, "m_Height": 2, "m_CompleteImageSize": 16,
        "m_TextureFormat": 4, "m_MipCount": 1, "m_ImageCount": 1, "m_TextureDimension": 2,
        "m_TextureSettings": {"m_FilterMode": 0, "m_Aniso": 1, "m_MipBias": 0, "m_WrapMode": 1}, "image data": [)" +
           [] {
               std::string texels;
               for (int i = 0; i < 4; ++i)
                   texels += std::string(i == 0 ? "" : ", ") + "255, 255, 255, " + std::to_string(kCookieAlpha);
               return texels;
           }() +
           "]}}";
}

// No ambient light, so only the lights of the scene show; spot lights without a cookie of their own
// take the half cookie.
std::string DarkRenderSettings()
{
    return R"({"pathID": 90, "class": "RenderSettings", "fields": {"m_Fog": false, "m_AmbientMode": 3, "m_AmbientIntensity": 0,
        "m_SpotCookie": )" + Reference(80) + R"(,
        "m_AmbientSkyColor": {"r": 0, "g": 0, "b": 0, "a": 1}, "m_AmbientEquatorColor": {"r": 0, "g": 0, "b": 0, "a": 1},
        "m_AmbientGroundColor": {"r": 0, "g": 0, "b": 0, "a": 1}}})";
}

// The object with its transform turned by the angle about the y axis.
std::string TurnedAboutY(std::string object, float degrees)
{
    const float half = degrees * kPi / 360.0f;
    const std::string anchor = R"("m_LocalScale")";
    object.insert(object.find(anchor), R"("m_LocalRotation": {"x": 0, "y": )" + std::to_string(std::sin(half)) +
                                           R"(, "z": 0, "w": )" + std::to_string(std::cos(half)) + "}, ");
    return object;
}

// A white directional light travelling along +z, towards the quads and away from the camera.
std::string DirectionalLight()
{
    return R"({"pathID": 100, "class": "GameObject", "fields": {"m_Name": "Sun", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(101) + R"(}, {"first": 108, "second": )" + Reference(102) + R"(}]}},
        {"pathID": 101, "class": "Transform", "fields": {"m_GameObject": )" + Reference(100) +
           R"(, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 102, "class": "Light", "fields": {"m_GameObject": )" + Reference(100) +
           R"(, "m_Enabled": 1, "m_Type": 1, "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}, "m_Intensity": 1}})";
}

constexpr float kTurns[] = {0.0f, 30.0f, 45.0f, 60.0f, 75.0f};
constexpr int kQuadPixels[] = {6, 19, 32, 45, 58};

// Five white quads side by side, each turned further away from the light.
std::string TurnedQuadsScene()
{
    std::string scene = R"({"objects": [)" + QuadMesh() + "," + LitShaderObject() + "," +
                        MaterialObject(13, kLitShader, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," + CameraObjects(1) + "," +
                        DarkRenderSettings() + "," + DirectionalLight();
    for (int i = 0; i < 5; ++i)
    {
        const std::string x = std::to_string((float(kQuadPixels[i]) + 0.5f) / 32.0f - 1.0f);
        const std::string position = R"({"x": )" + x + R"(, "y": 0, "z": 0})";
        scene += "," + TurnedAboutY(QuadObject(20 + 10 * i, "Turned", position.c_str(), 13, 0.15f), kTurns[i]);
    }
    return scene + "]}";
}

constexpr float kLightZ = -0.5f;
constexpr float kLightRange = 2.0f;

// A white quad filling the view at z = 0 and a white point light of range 2 at (0, 0, -0.5).
std::string PointLitFloorScene()
{
    return R"({"objects": [)" + QuadMesh() + "," + LitShaderObject() + "," +
           MaterialObject(13, kLitShader, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," + CameraObjects(1) + "," + DarkRenderSettings() +
           "," + QuadObject(20, "Floor", R"({"x": 0, "y": 0, "z": 0})", 13, 1.0f) + "," +
           PointLight(60, R"({"x": 0, "y": 0, "z": -0.5})", R"({"r": 1, "g": 1, "b": 1, "a": 1})", kLightRange, 0xFFFFFFFFu) + "]}";
}

// The floor of PointLitFloorScene under a white spot light of range 4 and spot angle 60 at
// (0, 0, -1), looking along +z at it, seen in perspective by a camera of the rendering path.
std::string SpotLitFloorScene(int renderingPath)
{
    std::string light = PointLight(60, R"({"x": 0, "y": 0, "z": -1})", R"({"r": 1, "g": 1, "b": 1, "a": 1})", 4.0f, 0xFFFFFFFFu);
    light.replace(light.find(R"("m_Type": 2)"), 11, R"("m_SpotAngle": 60, "m_Type": 0)");
    return R"({"objects": [)" + QuadMesh() + "," + LitShaderObject() + "," +
           MaterialObject(13, kLitShader, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," + CameraObjects(renderingPath, false) + "," +
           DarkRenderSettings() + "," + QuadObject(20, "Floor", R"({"x": 0, "y": 0, "z": 0})", 13, 1.0f) + "," + light + "," + HalfCookie() + "]}";
}

int Expected(float brightness)
{
    return int(std::lround(std::clamp(brightness, 0.0f, 1.0f) * 255.0f));
}

// The white floor at z = 0 under the white point light of range 2 at (0, 0, -0.5), at (x, y).
int PointLitFloor(float x, float y)
{
    return Expected(PointLightShare(x, y, 0.0f, 0.0f, 0.0f, kLightZ, kLightRange));
}

void ExpectGrey(const Frame& frame, int px, int py, int expected, int tolerance)
{
    const Rgb pixel = frame.At(px, py);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(pixel[channel], expected, tolerance) << "pixel " << px << ", " << py << ", channel " << channel;
}

using LitPixelsTest = PixelSceneTest;

TEST_F(LitPixelsTest, ADirectionalLightLightsSurfacesByTheCosineOfTheirTurnFromIt)
{
    Replace("level0", TurnedQuadsScene());
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, kFrameSize);
    for (int i = 0; i < 5; ++i)
    {
        const int expected = Expected(std::cos(kTurns[i] * kPi / 180.0f));
        const Rgb pixel = frame.At(kQuadPixels[i], 32);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(pixel[channel], expected, 2) << "turned " << kTurns[i] << " degrees, channel " << channel;
    }
}

TEST_F(LitPixelsTest, APointLightFadesWithTheSquareOfTheDistanceOverItsRange)
{
    Replace("level0", PointLitFloorScene());
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, kFrameSize);
    for (int px : {32, 48, 60})
        ExpectGrey(frame, px, 31, PointLitFloor((float(px) + 0.5f) / 32.0f - 1.0f, 31.5f / 32.0f - 1.0f), 2);
}

// In the forward loop and in the light prepass alike (whose 8-bit light buffer of 2^-light may be a
// step further off).
TEST_F(LitPixelsTest, ASpotLightWithoutACookieTakesTheScenesDefaultCookie)
{
    struct Path
    {
        int renderingPath;
        int tolerance;
    };
    for (const Path path : {Path{1, 2}, Path{kPrePass, 3}})
    {
        Replace("level0", SpotLitFloorScene(path.renderingPath));
        const Frame frame = RenderOneFrame();
        ASSERT_EQ(frame.width, kFrameSize);
        // The cookie is uniform, so inside the cone only N.L and distance fade the light.
        for (int px : {32, 35})
        {
            const auto [x, y] = SeenAtDepth(px, 32, kFrameSize, -kCameraZ);
            const float distanceSquared = x * x + y * y + 1.0f;
            const float attenuation = 1.0f / (1.0f + 25.0f * distanceSquared / 16.0f);
            const int expected = Expected(float(kCookieAlpha) / 255.0f * attenuation / std::sqrt(distanceSquared));
            const Rgb pixel = frame.At(px, 32);
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(pixel[channel], expected, path.tolerance) << "path " << path.renderingPath << ", pixel " << px << ", channel " << channel;
        }
    }
}

// The ambient colour alone, flat, on a white quad facing the camera: no light in the scene.
std::string FlatAmbientScene(float grey)
{
    const std::string g = std::to_string(grey);
    const std::string colour = R"({"r": )" + g + R"(, "g": )" + g + R"(, "b": )" + g + R"(, "a": 1})";
    return R"({"objects": [)" + QuadMesh() + "," + LitShaderObject() + "," +
           MaterialObject(13, kLitShader, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," + CameraObjects(1) + "," +
           R"({"pathID": 90, "class": "RenderSettings", "fields": {"m_Fog": false, "m_AmbientMode": 3, "m_AmbientIntensity": 1,
        "m_AmbientSkyColor": )" + colour + R"(, "m_AmbientEquatorColor": )" + colour + R"(, "m_AmbientGroundColor": )" + colour + "}}," +
           QuadObject(20, "Floor", R"({"x": 0, "y": 0, "z": 0})", 13, 1.0f) + "]}";
}

// The scene's probe holds the ambient colour as linear light, which this shader converts back for
// the gamma-space frame: the surface shows the colour itself (unconverted it read the linear 0.21).
TEST_F(LitPixelsTest, AFlatAmbientLightsASurfaceWithItsColourAlone)
{
    constexpr float kGrey = 0.5f;
    Replace("level0", FlatAmbientScene(kGrey));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, kFrameSize);
    const Rgb pixel = frame.At(32, 32);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(pixel[channel], Expected(kGrey), 2) << "channel " << channel;
}

// Fog of the given mode in front of two black quads, one near and one far: white fog, so a pixel
// shows the fog's share of it, the same in gamma and in linear space.
struct FogCase
{
    const char* name;
    int mode;
    float density, start, end;
    float (*visibility)(float distance, const FogCase& fog);
};

std::string FoggedQuadsScene(const FogCase& fog)
{
    std::string settings = DarkRenderSettings();
    settings.replace(settings.find(R"("m_Fog": false)"), 14,
                     R"("m_Fog": true, "m_FogMode": )" + std::to_string(fog.mode) + R"(, "m_FogDensity": )" + std::to_string(fog.density) +
                         R"(, "m_LinearFogStart": )" + std::to_string(fog.start) + R"(, "m_LinearFogEnd": )" + std::to_string(fog.end) +
                         R"(, "m_FogColor": {"r": 1, "g": 1, "b": 1, "a": 1})");
    return R"({"objects": [)" + QuadMesh() + "," + LitShaderObject() + "," +
           MaterialObject(13, kLitShader, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," + CameraObjects(1) + "," + settings + "," +
           QuadObject(20, "Near", R"({"x": -0.5, "y": 0, "z": 0})", 13) + "," + QuadObject(30, "Far", R"({"x": 0.5, "y": 0, "z": 10})", 13) +
           "," + HalfCookie() + "]}";
}

TEST_F(LitPixelsTest, FogHidesASurfaceByItsDistanceFromTheCamera)
{
    const FogCase cases[] = {
        {"linear", 1, 0.0f, 0.0f, 20.0f, [](float d, const FogCase& f) { return std::clamp((f.end - d) / (f.end - f.start), 0.0f, 1.0f); }},
        {"exponential", 2, 0.1f, 0.0f, 0.0f, [](float d, const FogCase& f) { return std::exp(-f.density * d); }},
        {"exponential squared", 3, 0.1f, 0.0f, 0.0f, [](float d, const FogCase& f) { return std::exp(-f.density * f.density * d * d); }},
    };
    for (const FogCase& fog : cases)
    {
        Replace("level0", FoggedQuadsScene(fog));
        const Frame frame = RenderOneFrame();
        ASSERT_EQ(frame.width, kFrameSize);
        // The orthographic camera at z = -5 looks along +z; the quads stand at z = 0 and z = 10.
        for (const auto& [px, z] : {std::pair{16, 0.0f}, std::pair{48, 10.0f}})
        {
            const float x = (float(px) + 0.5f) / 32.0f - 1.0f, y = 32.5f / 32.0f - 1.0f;
            const float distance = std::sqrt(x * x + y * y + (z + 5.0f) * (z + 5.0f));
            const int expected = Expected(1.0f - fog.visibility(distance, fog));
            const Rgb pixel = frame.At(px, 32);
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(pixel[channel], expected, 2) << fog.name << " fog, pixel " << px << ", channel " << channel;
        }
    }
}
}

// The light prepass draws perspective cameras only: a white plane of half-size 2 at z = 0 facing the
// camera at z = -5, seen with a vertical field of view of 60 degrees.
namespace litpixels
{

std::string PrePassPlaneScene(const std::string& settings, const std::string& lights)
{
    return R"({"objects": [)" + QuadMesh() + "," + LitShaderObject() + "," +
           MaterialObject(13, kLitShader, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," + CameraObjects(kPrePass, false) + "," + settings +
           "," + QuadObject(20, "Plane", R"({"x": 0, "y": 0, "z": 0})", 13, 2.0f) + "," + HalfCookie() + (lights.empty() ? "" : ",") + lights +
           "]}";
}

// A white directional light turned by the angle about y from travelling along +z.
std::string TurnedDirectionalLight(float degrees)
{
    const float half = degrees * kPi / 360.0f;
    const std::string rotation = R"({"x": 0, "y": )" + std::to_string(std::sin(half)) + R"(, "z": 0, "w": )" + std::to_string(std::cos(half)) + "}";
    std::string light = ShadowedLight(60, rotation.c_str());
    light.replace(light.find(R"("m_Shadows": {"m_Type": 1)"), 25, R"("m_Shadows": {"m_Type": 0)");
    return light;
}

TEST_F(LitPixelsTest, InTheLightPrepassADirectionalLightLightsThePlaneByTheCosineOfItsTurn)
{
    for (float turn : {0.0f, 45.0f, 60.0f})
    {
        Replace("level0", PrePassPlaneScene(DarkRenderSettings(), TurnedDirectionalLight(turn)));
        const Frame frame = RenderOneFrame();
        ASSERT_EQ(frame.width, kFrameSize);
        const int expected = Expected(std::cos(turn * kPi / 180.0f));
        for (const auto& [px, py] : {std::pair{32, 32}, std::pair{12, 50}})
        {
            const Rgb pixel = frame.At(px, py);
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(pixel[channel], expected, 2) << "turned " << turn << ", pixel " << px << ", " << py << ", channel " << channel;
        }
    }
}

// An HDR camera's light buffer holds the lights' linear sum in a floating-point target (cleared to
// black, each light added): the final pass reads it as it is, and the plane shows the same cosine.
TEST_F(LitPixelsTest, InTheLightPrepassOfAnHdrCameraTheLinearLightBufferLightsThePlaneByTheCosine)
{
    for (float turn : {0.0f, 60.0f})
    {
        std::string scene = PrePassPlaneScene(DarkRenderSettings(), TurnedDirectionalLight(turn));
        const std::string path = R"("m_RenderingPath": )";
        scene.insert(scene.find(path), R"("m_HDR": true, )");
        Replace("level0", scene);
        const Frame frame = RenderOneFrame();
        ASSERT_EQ(frame.width, kFrameSize);
        const int expected = Expected(std::cos(turn * kPi / 180.0f));
        for (const auto& [px, py] : {std::pair{32, 32}, std::pair{12, 50}})
        {
            const Rgb pixel = frame.At(px, py);
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(pixel[channel], expected, 2) << "turned " << turn << ", pixel " << px << ", " << py << ", channel " << channel;
        }
    }
}

// The light buffer holds 2^-light in 8 bits, so the sum read back may be a step further off.
TEST_F(LitPixelsTest, InTheLightPrepassAPointLightFadesWithTheSquareOfTheDistanceOverItsRange)
{
    Replace("level0", PrePassPlaneScene(DarkRenderSettings(), PointLight(60, R"({"x": 0, "y": 0, "z": -0.5})",
                                                                           R"({"r": 1, "g": 1, "b": 1, "a": 1})", kLightRange, 0xFFFFFFFFu)));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, kFrameSize);
    for (int px : {32, 38, 44})
    {
        const auto [x, y] = SeenAtDepth(px, 31, kFrameSize, -kCameraZ);
        ExpectGrey(frame, px, 31, PointLitFloor(x, y), 3);
    }
}

// Without lights the prepass's empty light buffer adds nothing, so the ambient light alone shows.
TEST_F(LitPixelsTest, InTheLightPrepassAFlatAmbientAloneLightsAPlaneWithoutLights)
{
    constexpr float kGrey = 0.5f;
    const std::string g = std::to_string(kGrey);
    const std::string colour = R"({"r": )" + g + R"(, "g": )" + g + R"(, "b": )" + g + R"(, "a": 1})";
    std::string settings = DarkRenderSettings();
    settings.replace(settings.find(R"("m_AmbientIntensity": 0)"), 23, R"("m_AmbientIntensity": 1)");
    for (const char* name : {"m_AmbientSkyColor", "m_AmbientEquatorColor", "m_AmbientGroundColor"})
    {
        const std::string black = std::string("\"") + name + R"(": {"r": 0, "g": 0, "b": 0, "a": 1})";
        settings.replace(settings.find(black), black.size(), std::string("\"") + name + "\": " + colour);
    }
    Replace("level0", PrePassPlaneScene(settings, ""));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, kFrameSize);
    const int expected = Expected(kGrey);
    const Rgb pixel = frame.At(32, 32);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(pixel[channel], expected, 2) << "channel " << channel;
}
}
namespace litpixels
{
constexpr int kReflectiveShader = 12;

// The object with its renderer blending the reflection probes it stands in.
std::string UsingReflectionProbes(std::string object)
{
    const std::string renderer = R"("class": "MeshRenderer", "fields": {)";
    object.insert(object.find(renderer) + renderer.size(), R"("m_ReflectionProbeUsage": 1, )");
    return object;
}

// A black, fully reflective quad facing the camera inside a realtime probe that refreshes every
// frame, all faces at once: its capture, blur and copy take three frames. The probe stands in the
// quad's plane, so it sees the quad edge-on and captures its background colour on every face: the
// quad shows that colour and nothing of its own.
std::string ReflectiveQuadScene(const char* probeColour)
{
    std::string material = MaterialObject(14, kReflectiveShader, R"({"r": 0, "g": 0, "b": 0, "a": 1})");
    material.insert(material.rfind("]"), R"(, {"first": {"name": "_ReflectColor"}, "second": {"r": 1, "g": 1, "b": 1, "a": 1}})");
    return R"({"objects": [)" + QuadMesh() + "," +
           ShaderObject(kReflectiveShader, "Lit Reflective", std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-LitReflective.shader") +
           "," + material + "," + CameraObjects(1) + "," + DarkRenderSettings() + "," + HalfCookie() + "," +
           UsingReflectionProbes(QuadObject(20, "Mirror", R"({"x": 0, "y": 0, "z": 0})", 14, 0.5f)) + R"(,
        {"pathID": 70, "class": "GameObject", "fields": {"m_Name": "Probe", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(71) + R"(}, {"first": 215, "second": )" + Reference(72) + R"(}]}},
        {"pathID": 71, "class": "Transform", "fields": {"m_GameObject": )" + Reference(70) +
           R"(, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 72, "class": "ReflectionProbe", "fields": {"m_GameObject": )" + Reference(70) +
           R"(, "m_Enabled": 1, "m_Type": 0, "m_Mode": 1, "m_RefreshMode": 1, "m_TimeSlicingMode": 0, "m_Resolution": 16,
            "m_NearClip": 0.3, "m_FarClip": 100, "m_ClearFlags": 2, "m_BackGroundColor": )" + probeColour + R"(,
            "m_CullingMask": {"m_Bits": 4294967295}, "m_IntensityMultiplier": 1, "m_BoxSize": {"x": 10, "y": 10, "z": 10},
            "m_HDR": false, "m_Importance": 1}}]})";
}

TEST_F(LitPixelsTest, AReflectiveSurfaceShowsItsProbesColour)
{
    Replace("level0", ReflectiveQuadScene(R"({"r": 0.2, "g": 0.6, "b": 0.4, "a": 1})"));
    // The cameras of a frame see the probes as they were before the frame's probe update.
    const Frame frame = RenderFrames(5);
    ASSERT_EQ(frame.width, kFrameSize);
    ExpectNearRgb(frame.At(32, 32), {51, 153, 102}, "the mirror, showing the probe's capture");
    ExpectNearRgb(frame.At(4, 4), {0, 0, 0}, "the background beside the mirror");
}
}
