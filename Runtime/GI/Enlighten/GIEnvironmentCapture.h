#pragma once
#include <cstdint>

struct PixelImageView;
class RenderSettings;

// The environment (sky) realtime GI lights the scene with, as a small cube of linear RGBA float
// texels: six faces (+X, -X, +Y, -Y, +Z, -Z) of resolution x resolution texels, row by row. It
// comes from the render settings' ambient lighting: the skybox material rendered into the six
// faces, a three-colour gradient, or one flat colour. Main thread only.

// Fills the destination; false, without a message, for a null destination or a failed skybox
// capture.
bool CaptureEnvironment(const RenderSettings& settings, int32_t resolution, float* destination);

struct EnvironmentFaceTarget
{
    float* destination;
    int32_t resolution;
    float intensity;
};
// Converts one read-back face (ARGB32 or ARGB float; other formats write nothing) into linear
// texels with alpha 1 at face x resolution² texels into the destination.
void ConvertEnvironmentFace(const EnvironmentFaceTarget& target, const PixelImageView& image, int32_t face);
