#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "tests/TestSupport/PixelScenes.h"

// Scene pieces of the render-loop pixel tests: shaders from files, coloured materials and the
// camera the loops draw for.
namespace renderloopscenes
{
using namespace pixelscenes;

inline std::string ShaderObject(int pathID, const char* name, const std::string& file)
{
    return R"({"pathID": )" + std::to_string(pathID) + R"(, "class": "Shader", "fields": {"m_Name": ")" + name +
           R"(", "m_Script": {"file": ")" + file + R"("}}})";
}

// A material of the shader with the colour; a custom queue of -1 keeps the shader's.
inline std::string MaterialObject(int pathID, int shader, const char* color, int customQueue = -1)
{
    return R"({"pathID": )" + std::to_string(pathID) + R"(, "class": "Material", "fields": {"m_Name": "Material )" +
           std::to_string(pathID) + R"(", "m_Shader": )" + Reference(shader) + R"(, "m_CustomRenderQueue": )" +
           std::to_string(customQueue) + R"(, "m_SavedProperties": {"m_Colors": [{"first": {"name": "_Color"}, "second": )" + color +
           "}]}}}";
}

// A camera at z = -5 on the rendering path, clearing to black: orthographic of size 1, or in
// perspective with a vertical field of view of 60 degrees.
inline std::string CameraObjects(int renderingPath, bool orthographic = true)
{
    return R"({"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Camera", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(2) + R"(}, {"first": 20, "second": )" + Reference(3) + R"(}]}},
        {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": )" + Reference(1) +
           R"(, "m_LocalPosition": {"x": 0, "y": 0, "z": -5}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 3, "class": "Camera", "fields": {"m_GameObject": )" + Reference(1) +
           R"(, "m_Enabled": 1, "m_ClearFlags": 2, "m_BackGroundColor": {"r": 0, "g": 0, "b": 0, "a": 1},
            "m_NormalizedViewPortRect": {"x": 0, "y": 0, "width": 1, "height": 1}, "orthographic": )" +
           (orthographic ? "true" : "false") + R"(, "orthographic size": 1, "field of view": 60,
            "near clip plane": 0.3, "far clip plane": 1000, "m_RenderingPath": )" + std::to_string(renderingPath) + "}}";
}

inline std::string PointLight(int firstPathID, const char* position, const char* color, float range, uint32_t cullingMask)
{
    const std::string id = std::to_string(firstPathID);
    return R"({"pathID": )" + id + R"(, "class": "GameObject", "fields": {"m_Name": "Light )" + id +
           R"(", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" + Reference(firstPathID + 1) +
           R"(}, {"first": 108, "second": )" + Reference(firstPathID + 2) + R"(}]}},
        {"pathID": )" + std::to_string(firstPathID + 1) + R"(, "class": "Transform", "fields": {"m_GameObject": )" +
           Reference(firstPathID) + R"(, "m_LocalPosition": )" + position + R"(, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": )" + std::to_string(firstPathID + 2) + R"(, "class": "Light", "fields": {"m_GameObject": )" + Reference(firstPathID) +
           R"(, "m_Enabled": 1, "m_Type": 2, "m_Color": )" + color + R"(, "m_Intensity": 1, "m_Range": )" + std::to_string(range) +
           R"(, "m_CullingMask": {"m_Bits": )" + std::to_string(cullingMask) + "}}}";
}

inline std::string OnLayer(std::string object, int layer)
{
    const std::string active = R"("m_IsActive": true, )";
    object.insert(object.find(active) + active.size(), R"("m_Layer": )" + std::to_string(layer) + ", ");
    return object;
}

constexpr uint32_t kAllLayersButLayer8 = 0xFFFFFEFFu;

// A perspective camera on the deferred path. Left: a white quad of the deferred shader on layer
// 0; right: one on layer 8; above: a red quad whose shader has only a forward pass. One point
// light of range 10 holds the camera (drawn from inside, no marking); the other, of range 3 in
// front of the quads, leaves layer 8 out (layer bit; the cube bounding its volume reaches the near
// plane, so it is drawn from inside too). Seen at 64 x 64,
// the quads' centres are at pixels (19, 32), (45, 32) and (32, 54).
inline std::string DeferredLightsScene(int renderingPath, const char* deferredShaderFixture, bool withLights)
{
    const std::string fixtures = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/Runtime/RenderLoops/Fixtures/";
    const std::string solid = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader";
    std::string scene = R"({"objects": [)" + QuadMesh() + "," + ShaderObject(11, "Deferred Colour", fixtures + deferredShaderFixture) + "," +
                        ShaderObject(12, "Solid Colour", solid) + "," + MaterialObject(13, 11, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," +
                        MaterialObject(14, 12, R"({"r": 1, "g": 0, "b": 0, "a": 1})") + "," + CameraObjects(renderingPath, false) + "," +
                        QuadObject(20, "Layer 0", R"({"x": -1.2, "y": 0, "z": 0})", 13, 0.8f) + "," +
                        OnLayer(QuadObject(30, "Layer 8", R"({"x": 1.2, "y": 0, "z": 0})", 13, 0.8f), 8) + "," +
                        QuadObject(40, "Forward Only", R"({"x": 0, "y": 2, "z": 0})", 14, 0.5f);
    if (withLights)
        scene += "," + PointLight(60, R"({"x": 0, "y": 0, "z": -1})", R"({"r": 0.5, "g": 1, "b": 1, "a": 1})", 10.0f, 0xFFFFFFFFu) + "," +
                 PointLight(70, R"({"x": 0, "y": 0, "z": -1})", R"({"r": 1, "g": 0.5, "b": 1, "a": 1})", 3.0f, kAllLayersButLayer8);
    return scene + "]}";
}

// A text file of the source tree, by its path from the tree's root.
inline std::string ReadSourceFile(const std::string& relativePath)
{
    std::ifstream in(std::string(QUORL_TEST_SOURCE_DIR) + "/" + relativePath);
    std::stringstream read;
    read << in.rdbuf();
    return read.str();
}

// The shader text with the demo's shadow caster pass added as its sub-shader's last pass.
inline std::string WithDemoShadowCasterPass(const std::string& shader)
{
    const std::string demo = ReadSourceFile("Tools/DemoBundle/Demo-ShadowedColor.shader");
    const size_t caster = demo.rfind(" Pass {", demo.find(R"(Tags { "LightMode" = "ShadowCaster" })"));
    const std::string pass = demo.substr(caster, demo.rfind("}\nFallback") - caster);
    const size_t end = shader.rfind("}\nFallback");
    return shader.substr(0, end) + pass + shader.substr(end);
}

// A directional light with hard shadows of strength 1, turned by the quaternion. The plane meets the
// light at a slant: a bias of 0.3 keeps it from shadowing itself and is well below the caster's
// distance along the light (1.22).
inline std::string ShadowedLight(int firstPathID, const char* rotation)
{
    const std::string id = std::to_string(firstPathID);
    return R"({"pathID": )" + id + R"(, "class": "GameObject", "fields": {"m_Name": "Light )" + id +
           R"(", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" + Reference(firstPathID + 1) +
           R"(}, {"first": 108, "second": )" + Reference(firstPathID + 2) + R"(}]}},
        {"pathID": )" + std::to_string(firstPathID + 1) + R"(, "class": "Transform", "fields": {"m_GameObject": )" +
           Reference(firstPathID) + R"(, "m_LocalRotation": )" + rotation +
           R"(, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": )" + std::to_string(firstPathID + 2) + R"(, "class": "Light", "fields": {"m_GameObject": )" + Reference(firstPathID) +
           R"(, "m_Enabled": 1, "m_Type": 1, "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}, "m_Intensity": 1,
           "m_Shadows": {"m_Type": 1, "m_Strength": 1, "m_Bias": 0.3, "m_NormalBias": 0}}})";
}

// Turned 35 degrees about y: the light travels along (0.57, 0, 0.82), so the caster of
// CasterOnPlane shadows the plane over x -0.5 .. 0.5 (pixels 106 to 150 at 256 x 256), right of
// the caster itself (pixels 62 to 117 at depth 4), and leaves the rest of the plane lit.
constexpr const char* kLightTurned35DegreesAboutY = R"({"x": 0, "y": 0.3007058, "z": 0, "w": 0.9537170})";
// What that light gives a surface facing the camera in the light prepass, whose light buffer holds N.L:
// cos 35 degrees, as an 8-bit channel.
constexpr int kLitByLightTurned35 = 209;

// Where the ray through the centre of pixel (px, py) of a square frame of the given size meets the
// plane at depth d from the perspective camera of CameraObjects (vertical field of view 60 degrees).
inline std::pair<float, float> SeenAtDepth(int px, int py, int frameSize, float depth)
{
    const float reach = std::tan(30.0f * 3.14159265f / 180.0f) * depth;
    const float half = float(frameSize) / 2.0f;
    return {((float(px) + 0.5f) / half - 1.0f) * reach, ((float(py) + 0.5f) / half - 1.0f) * reach};
}

// A white point light's share of a surface facing the camera (normal (0, 0, -1)) at the point: N.L times
// the distance fade 1 / (1 + 25 q), q the squared distance over the squared range (below 0.64 here).
inline float PointLightShare(float x, float y, float z, float lightX, float lightY, float lightZ, float range)
{
    const float dx = lightX - x, dy = lightY - y, dz = lightZ - z;
    const float squared = dx * dx + dy * dy + dz * dz;
    return -dz / std::sqrt(squared) / (1.0f + 25.0f * squared / (range * range));
}

// The light prepass's sums at a point (x, y) of the white quads of DeferredLightsScene: N.L times
// the distance fade of each light at (0, 0, -1), the light of every layer tinted (0.5, 1, 1) with
// range 10, the other (secondLight) tinted (1, 0.5, 1) with range 3 and not on layer 8.
inline Rgb PrePassLitLayerQuad(float x, float y, bool secondLight)
{
    const float first = PointLightShare(x, y, 0.0f, 0.0f, 0.0f, -1.0f, 10.0f);
    const float second = secondLight ? PointLightShare(x, y, 0.0f, 0.0f, 0.0f, -1.0f, 3.0f) : 0.0f;
    const auto channel = [](float light) { return int(std::lround(std::min(light, 1.0f) * 255.0f)); };
    return {channel(0.5f * first + second), channel(first + 0.5f * second), channel(first + second)};
}


// A perspective camera on the rendering path at z = -5 looking at a white plane (half-size 2) at
// z = 0, and a green caster (half-size 0.5) at (-0.7, 0, -1) in front of it, both of the shader
// object (path ID 11). Seen at 256 x 256, pixel x of a point at depth d from the camera is
// 128 + x / (d tan 30) * 128.
inline std::string CasterOnPlane(const std::string& shaderObject, int renderingPath, const std::string& light)
{
    return R"({"objects": [)" + QuadMesh() + "," + shaderObject + "," + MaterialObject(13, 11, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," +
           MaterialObject(14, 11, R"({"r": 0, "g": 1, "b": 0, "a": 1})") + "," + CameraObjects(renderingPath, false) + "," +
           QuadObject(20, "Plane", R"({"x": 0, "y": 0, "z": 0})", 13, 2.0f) + "," +
           QuadObject(30, "Caster", R"({"x": -0.7, "y": 0, "z": -1})", 14, 0.5f) + "," + light + "]}";
}

// A light of the type (0 spot, 2 point) at (0, 0, -3) looking along +z, with hard shadows of
// strength 1.
inline std::string LocalShadowedLight(int firstPathID, int type)
{
    const std::string id = std::to_string(firstPathID);
    return R"({"pathID": )" + id + R"(, "class": "GameObject", "fields": {"m_Name": "Light )" + id +
           R"(", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" + Reference(firstPathID + 1) +
           R"(}, {"first": 108, "second": )" + Reference(firstPathID + 2) + R"(}]}},
        {"pathID": )" + std::to_string(firstPathID + 1) + R"(, "class": "Transform", "fields": {"m_GameObject": )" +
           Reference(firstPathID) + R"(, "m_LocalPosition": {"x": 0, "y": 0, "z": -3}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": )" + std::to_string(firstPathID + 2) + R"(, "class": "Light", "fields": {"m_GameObject": )" + Reference(firstPathID) +
           R"(, "m_Enabled": 1, "m_Type": )" + std::to_string(type) + R"(, "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}, "m_Intensity": 1,
           "m_Range": 10, "m_SpotAngle": 90, "m_Shadows": {"m_Type": 1, "m_Strength": 1, "m_Bias": 0.05, "m_NormalBias": 0}}})";
}

// A grey plane (half-size 2) at z = 0 and a green caster (half-size 0.25) at (-0.4, 0, -1.5), both
// of the shader object (path ID 11), under the light of the type, seen by the perspective camera
// on the rendering path at z = -5. From the light the caster's shadow spans x -1.3 .. -0.3 and
// y -0.5 .. 0.5 on the plane: pixels 70 to 115 and 106 to 150 at 256 x 256; the caster itself
// covers pixels 87 to 118, so 71 to 86 show the shadow.
inline std::string LocalLightOverCasterAndPlane(const std::string& shaderObject, int renderingPath, int lightType)
{
    return R"({"objects": [)" + QuadMesh() + "," + shaderObject + "," + MaterialObject(13, 11, R"({"r": 0.5, "g": 0.5, "b": 0.5, "a": 1})") + "," +
           MaterialObject(14, 11, R"({"r": 0, "g": 0.5, "b": 0, "a": 1})") + "," + CameraObjects(renderingPath, false) + "," +
           QuadObject(20, "Plane", R"({"x": 0, "y": 0, "z": 0})", 13, 2.0f) + "," +
           QuadObject(30, "Caster", R"({"x": -0.4, "y": 0, "z": -1.5})", 14, 0.25f) + "," + LocalShadowedLight(60, lightType) + "]}";
}

inline void ExpectNearRgb(const Rgb& actual, const Rgb& expected, const char* what)
{
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 2) << what << ", channel " << channel;
}
}
