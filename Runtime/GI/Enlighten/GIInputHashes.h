#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Hash/Hash128.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector4f.h"

class Light;
class Material;
class RenderSettings;
struct Vector3f;

// What realtime GI takes from the scene's lighting, and 128-bit hashes of it: the GI runtime
// compares each frame's hashes with the last ones it sent and tells the kit only what changed.
// Every hash feeds bytes one after another into one pair of SpookyHash seeds; the zero hash means
// "nothing". Main thread only.

// The ambient colours scaled by the ambient intensity (all four channels), and their linear forms
// (red, green and blue then taken from gamma to linear; alpha only scaled).
ColorRGBAf GetAmbientSkyColor(const RenderSettings& settings);
ColorRGBAf GetAmbientEquatorColor(const RenderSettings& settings);
ColorRGBAf GetAmbientGroundColor(const RenderSettings& settings);
ColorRGBAf GetAmbientSkyColorLinear(const RenderSettings& settings);
ColorRGBAf GetAmbientEquatorColorLinear(const RenderSettings& settings);
ColorRGBAf GetAmbientGroundColorLinear(const RenderSettings& settings);

// The ambient lighting: zero at intensity 0 or below, else by ambient mode.
Hash128 ComputeEnvironmentHash(const RenderSettings& settings);
// The skybox material under the sun's direction, with the colour space and ambient intensity.
Hash128 ComputeSkyboxHash(const RenderSettings& settings, Material& skybox);
Hash128 ComputeSkyMaterialHash(const RenderSettings& settings, Material& material);
// Saved properties (textures by name and tiling only, in any order), lightmap flags and keywords;
// zero for no material.
Hash128 ComputeMaterialHash(const Material* material);
// Everything of a light that its GI contribution depends on; a directional light's position does
// not count.
Hash128 ComputeLightHash(const Light& light);

// The direction the render settings' sun shines in: its transform applied to (0, 0, -1), or
// (0, 0, -1) without a sun.
Vector3f GetSunDirection(const RenderSettings& settings);

// Bake mask bits: a light takes part when all of its bake bits are in the mask (area lights count
// as baked only, 2).
constexpr uint32_t kGIRealtimeBakeMask = 4;
// Appends the enabled lights of active game objects in the scene whose bake bits fit the mask;
// the number appended.
size_t GatherGILights(dynamic_array<Light*>& lights, uint32_t bakeMask);

// (x, y, z, w) from a 3-vector.
Vector4f MakeVector4(const Vector3f& xyz, float w);
// A float as hashes take it: (int)(v x 1000 + 0.5).
int32_t QuantizeForHash(float value);
