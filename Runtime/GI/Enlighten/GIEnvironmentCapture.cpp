#include "Runtime/GI/Enlighten/GIEnvironmentCapture.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ResolvedReference.h"
#include "Runtime/GI/Enlighten/GIInputHashes.h"
#include "Runtime/Graphics/Image/ImageBuffer.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/Material.h"

namespace
{
constexpr int32_t kCubeFaces = 6;

uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Linear from a float read back from a linear-space target: back to gamma, scaled, to linear.
float LinearTargetToLinear(float value, float intensity)
{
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
    const ColorRGBAf* faces[kCubeFaces] = { &equator, &equator, &sky, &ground, &equator, &equator };
    ImageBuffer image(resolution, resolution, kTexFormatARGB32);
    for (int32_t face = 0; face < kCubeFaces; ++face)
    {
        const uint8_t argb[4] = { ToByte(faces[face]->a), ToByte(faces[face]->r), ToByte(faces[face]->g), ToByte(faces[face]->b) };
        for (int32_t y = 0; y < resolution; ++y)
        {
            for (int32_t x = 0; x < resolution; ++x)
                std::memcpy(image.View().Row(y) + x * 4, argb, 4);
        }
        ConvertEnvironmentFace(EnvironmentFaceTarget { destination, resolution, 1.0f }, image, face);
    }
    return true;
}

// Rendering a skybox needs the camera's skybox drawing, which this build does not have yet: a
// skybox environment counts as a failed capture, and the kit is told there is no environment.
bool CaptureSkybox(const RenderSettings&, Material&, int32_t, float*)
{
    return false;
}

void FillFlat(const RenderSettings& settings, int32_t resolution, float* destination)
{
    const ColorRGBAf sky = GetAmbientSkyColorLinear(settings);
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
        if (Material* skybox = ResolveReference(settings.GetSkyboxMaterial()))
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
    const int32_t width = std::min(image.width, target.resolution);
    const int32_t height = std::min(image.height, target.resolution);
    const bool linearTarget = IsLinearColorSpace();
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
                if (image.format == kTexFormatARGB32)
                    rgb[c] = GammaToLinearSpace(target.intensity * row[x * 4 + 1 + c] / 255.0f);
                else
                {
                    float value;
                    std::memcpy(&value, row + (x * 4 + 1 + c) * sizeof(float), sizeof(float));
                    rgb[c] = linearTarget ? LinearTargetToLinear(value, target.intensity) : GammaToLinearSpace(target.intensity * value);
                }
            }
            WriteTexel(texel, rgb[0], rgb[1], rgb[2]);
        }
    }
}
