/*
 * Fills six cube faces with linear float texels from the ambient settings, choosing by ambient
 * mode between a rendered skybox, three colours and one flat colour. The skybox and three-colour
 * paths build one face image at a time and pass it through ConvertEnvironmentFace, which applies
 * intensity and converts to linear; the flat path writes colours that are already linear and
 * scaled. Intensity must be applied once on each path. Rendering the skybox changes device state,
 * so that path brackets its drawing with a save and a restore and opens a frame when none is open.
 */
#include "Runtime/GI/Enlighten/GIEnvironmentCapture.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Camera/Cameras/BuiltinStateValues.h"
#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/RenderLoops/SavedDeviceState.h"
#include "Runtime/GI/Enlighten/GIInputHashes.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/RenderLoops/SkyboxRendering.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr int32_t kCubeFaces = 6;

uint8_t ToByte(float value)
{
    // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5, then 128. Colours pushed
    // above 1 by the intensity are cut to 255.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Linear from a float read back from a linear-space target: back to gamma, scaled, to linear.
float LinearTargetToLinear(float value, float intensity)
{
    // Scaling in gamma space matches what the byte path does. A linear 0.214 is about 0.5 in
    // gamma, so intensity 2 gives 1.0, where scaling the linear value would give 0.428.
    return GammaToLinearSpace(LinearToGammaSpace(value) * intensity);
}

void WriteTexel(float* texel, float r, float g, float b)
{
    texel[0] = r;
    texel[1] = g;
    texel[2] = b;
    texel[3] = 1.0f;
}

bool CaptureTrilight(const RenderSettings& settings, int32_t resolution, float* destination)
{
    const ColorRGBAf sky = GetAmbientSkyColor(settings);
    const ColorRGBAf equator = GetAmbientEquatorColor(settings);
    const ColorRGBAf ground = GetAmbientGroundColor(settings);
    // Follows the face order +X, -X, +Y, -Y, +Z, -Z: sky at index 2, ground at index 3, equator on
    // the four sides.
    const ColorRGBAf* faces[kCubeFaces] = { &equator, &equator, &sky, &ground, &equator, &equator };
    ImageBuffer image(resolution, resolution, kTexFormatARGB32);
    for (int32_t face = 0; face < kCubeFaces; ++face)
    {
        // Alpha comes first because ConvertEnvironmentFace reads colour from the second byte of
        // each texel. The alpha itself is dropped there and written as 1.
        const uint8_t argb[4] = { ToByte(faces[face]->a), ToByte(faces[face]->r), ToByte(faces[face]->g), ToByte(faces[face]->b) };
        for (int32_t y = 0; y < resolution; ++y)
        {
            for (int32_t x = 0; x < resolution; ++x)
                std::memcpy(image.View().Row(y) + x * 4, argb, 4);
        }
        // The intensity is 1 here because the ambient colour getters have already multiplied it
        // in.
        ConvertEnvironmentFace(EnvironmentFaceTarget { destination, resolution, 1.0f }, image, face);
    }
    return true;
}

// Rows of the view matrix of each cube face and the six-sided skybox pass seen through it.
struct EnvironmentFaceView
{
    float rows[3][3];
    int32_t skyboxPass;
};
// The index is the face's place in the destination. The third row is the negated face direction,
// so what lies along +X gets view z -1, in front of a camera looking down -z. On the four side
// faces the second row turns world up into view down.
constexpr EnvironmentFaceView kEnvironmentFaceViews[kCubeFaces] = {
    {{{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, 2},
    {{{0, 0, 1}, {0, -1, 0}, {1, 0, 0}}, 3},
    {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, 4},
    {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, 5},
    {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, 0},
    {{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, 1},
};

Matrix4x4f FaceViewMatrix(const EnvironmentFaceView& face)
{
    Matrix4x4f view = Matrix4x4f::Identity();
    for (int row = 0; row < 3; ++row)
    {
        // The matrix is stored by columns while the table is written by rows: row 0, column 2 goes
        // to element 8. The translation stays zero, which keeps the camera at the origin.
        for (int column = 0; column < 3; ++column)
            view[column * 4 + row] = face.rows[row][column];
    }
    return view;
}

// A small temporary target: half floats when the device renders to them, else bytes.
struct EnvironmentTarget
{
    RenderTexture* texture = nullptr;
    TextureFormat readFormat = kTexFormatARGB32;
};

EnvironmentTarget GetEnvironmentTarget(int32_t resolution)
{
    TempRenderTexturePool& pool = GetRenderBufferManager();
    // Half floats keep sky values above 1, which bytes would cut. They are read back as full
    // floats, hence the different read format. If the pool has no such target, the byte target
    // below is tried.
    if (GetDeviceCapabilities().renderTextureFormatSupported[kRTFormatARGBHalf])
    {
        if (RenderTexture* texture = pool.GetTempBuffer(resolution, resolution, kDepthFormat24, kRTFormatARGBHalf, 0,
                                                         TempRenderTexturePool::kReadWriteLinear, 0, 1))
            return {texture, kTexFormatARGBFloat};
    }
    // The texture may still be null here; CaptureSkybox checks for that before drawing.
    return {pool.GetTempBuffer(resolution, resolution, kDepthFormat24, kRTFormatARGB32, 0, TempRenderTexturePool::kReadWriteLinear, 0, 1),
            kTexFormatARGB32};
}

void SetEnvironmentSunDirection(const RenderSettings& settings, GfxDevice& device)
{
    Vector4f direction(0.0f, 0.0f, -1.0f, 0.0f);
    if (const Light* sun = settings.GetSun())
    {
        // The shader value points towards the light, so the light's forward is negated; w = 0
        // marks a direction rather than a position. Without a sun the default (0, 0, -1) is used.
        const Vector3f towards = sun->GetSharedData().GetForward() * -1.0f;
        direction = Vector4f(towards.x, towards.y, towards.z, 0.0f);
    }
    SetBuiltinVector(device.GetBuiltinState(), "_WorldSpaceLightPos0", direction);
}

void RenderEnvironmentFaces(const RenderSettings& settings, Material& skybox, const EnvironmentTarget& target, int32_t resolution,
                            float* destination)
{
    GfxDevice& device = GetMainGfxDevice();
    Matrix4x4f projection;
    // A 90-degree square view covers exactly one cube face, so the six faces meet without gaps or
    // overlap.
    projection.SetPerspective(90.0f, 1.0f, 0.1f, 10.0f);
    device.SetProjectionMatrix(projection);
    device.SetWorldMatrix(Matrix4x4f::Identity());
    SetEnvironmentSunDirection(settings, device);
    const bool sixSided = IsSixSidedSkybox(skybox);
    ImageBuffer image(resolution, resolution, target.readFormat);
    const EnvironmentFaceTarget faceTarget {destination, resolution, settings.GetAmbientIntensity()};
    for (int32_t face = 0; face < kCubeFaces; ++face)
    {
        device.SetViewMatrix(FaceViewMatrix(kEnvironmentFaceViews[face]));
        // All faces share one target, so colour and depth of the previous face must go before the
        // next is drawn.
        device.Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
        // A six-sided skybox has one pass per side, so only the side in view is drawn; other
        // skyboxes draw the whole sphere for each face.
        if (sixSided)
            DrawSkyboxFace(skybox, kEnvironmentFaceViews[face].skyboxPass);
        else
            DrawSkySphere(skybox);
        PixelImageView view = image.View();
        device.ReadbackImage(view, 0, 0, resolution, resolution, 0, 0);
        // Read back bottom row first.
        FlipImageVertical(view);
        ConvertEnvironmentFace(faceTarget, view, face);
    }
}

// The skybox drawn into each cube face through a 90-degree camera at the origin and read back.
bool CaptureSkybox(const RenderSettings& settings, Material& skybox, int32_t resolution, float* destination)
{
    // Leaving here, or for want of a target below, keeps the destination untouched.
    if (!HasMainGfxDevice() || !GetDeviceCapabilities().hasRenderToTexture)
        return false;
    GfxDevice& device = GetMainGfxDevice();
    // Only a frame begun here is ended here. Each exit after this point has to keep that pairing,
    // or the caller's frame would be closed early or this one left open.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();
    const EnvironmentTarget target = device.IsValidState() ? GetEnvironmentTarget(resolution) : EnvironmentTarget {};
    if (target.texture == nullptr)
    {
        if (beganFrame)
            device.EndFrame();
        return false;
    }
    // State is saved before the target is made active and before the matrices and sun direction
    // change. The backface mode is kept separately.
    SavedDeviceState saved;
    SaveDeviceState(saved, GetGlobalShaderPassContext());
    RenderTexture::SetActive(target.texture);
    const bool invertedWinding = device.GetUserBackfaceMode();
    device.SetUserBackfaceMode(true);
    RenderEnvironmentFaces(settings, skybox, target, resolution, destination);
    // Undone in reverse order: winding, device state, then the target goes back to the pool, and
    // the frame ends last.
    device.SetUserBackfaceMode(invertedWinding);
    RestoreDeviceState(saved, GetGlobalShaderPassContext());
    GetRenderBufferManager().ReleaseTempBuffer(target.texture);
    if (beganFrame)
        device.EndFrame();
    return true;
}

void FillFlat(const RenderSettings& settings, int32_t resolution, float* destination)
{
    const ColorRGBAf sky = GetAmbientSkyColorLinear(settings);
    // The first factor is widened before multiplying, so the product is not computed in 32 bits.
    // Resolution 16 gives 1536 texels, or 6144 floats.
    const size_t texels = static_cast<size_t>(resolution) * resolution * kCubeFaces;
    for (size_t i = 0; i < texels; ++i)
        WriteTexel(destination + i * 4, sky.r, sky.g, sky.b);
}
}

bool CaptureEnvironment(const RenderSettings& settings, int32_t resolution, float* destination)
{
    if (destination == nullptr || resolution <= 0)
        return false;
    const int32_t mode = settings.GetAmbientMode();
    if (mode == RenderSettings::kAmbientSkybox)
    {
        // Skybox mode without a material falls through to the flat colour. With a material, a
        // failed capture returns false and no flat colour replaces it.
        if (Material* skybox = settings.GetSkyboxMaterial().Get())
            return CaptureSkybox(settings, *skybox, resolution, destination);
    }
    if (mode == RenderSettings::kAmbientTrilight)
        return CaptureTrilight(settings, resolution, destination);
    FillFlat(settings, resolution, destination);
    return true;
}

void ConvertEnvironmentFace(const EnvironmentFaceTarget& target, const PixelImageView& image, int32_t face)
{
    if (!image.HasData() || (image.format != kTexFormatARGB32 && image.format != kTexFormatARGBFloat))
        return;
    // The smaller size wins: a larger image cannot write past the face, and a smaller one leaves
    // the remaining texels as they were.
    const int32_t width = std::min(image.width, target.resolution);
    const int32_t height = std::min(image.height, target.resolution);
    const bool linearTarget = IsLinearColorSpace();
    // Four floats a texel: at resolution 16, face 2 starts at float 2 x 16 x 16 x 4 = 2048.
    float* faceTexels = target.destination + static_cast<size_t>(face) * target.resolution * target.resolution * 4;
    for (int32_t y = 0; y < height; ++y)
    {
        const uint8_t* row = image.Row(y);
        for (int32_t x = 0; x < width; ++x)
        {
            float* texel = faceTexels + (static_cast<size_t>(y) * target.resolution + x) * 4;
            float rgb[3];
            for (int c = 0; c < 3; ++c)
            {
                // Bytes are taken as gamma values in either colour space, and intensity is
                // multiplied in before the conversion to linear.
                if (image.format == kTexFormatARGB32)
                    rgb[c] = GammaToLinearSpace(target.intensity * row[x * 4 + 1 + c] / 255.0f);
                else
                {
                    float value;
                    // Copied out because the row is addressed as bytes; channel 0 is alpha, so red
                    // is float 4x + 1.
                    std::memcpy(&value, row + (x * 4 + 1 + c) * sizeof(float), sizeof(float));
                    // In linear colour space the float target holds linear values, which need the
                    // trip through gamma; otherwise they are gamma values already, like the bytes.
                    rgb[c] = linearTarget ? LinearTargetToLinear(value, target.intensity) : GammaToLinearSpace(target.intensity * value);
                }
            }
            WriteTexel(texel, rgb[0], rgb[1], rgb[2]);
        }
    }
}
