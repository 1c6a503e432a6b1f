#pragma once
#include "Platform/GIKit/UpdateManager.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/GI/Enlighten/HashKeyedSet.h"

class Light;

// The engine's lights as the GI kit's light records: which lights reach the kit, their colour
// linearised and scaled by the bounce intensity, their spot cones and their distance falloff.

// r, g, b: channel x intensity x bounce intensity, then gamma to linear; alpha only scaled.
ColorRGBAf ComputeGIBounceColour(const ColorRGBAf& colour, float intensity, float bounceIntensity);
// The rotation applied to (0, 0, 1).
Vector3f ComputeGIForwardAxis(const Quaternionf& rotation);
// A spot angle in degrees as the kit's full cone angles in radians: the outer cone is the spot
// angle, the inner one narrower by the engine's fixed penumbra.
float ComputeGISpotOuterAngle(float spotAngleDegrees);
float ComputeGISpotInnerAngle(float spotAngleDegrees);
// The engine's attenuation at a squared distance over the range (1 / (25x + 1), faded to 0 from
// x = 0.64 to 1), and the kit's falloff table filled with it.
float ComputeGIFalloffAttenuation(float squaredDistance);
void FillGIFalloffTable(GIKit::LightFalloffTable& table);

// Builds the light's kit record and enqueues it under the record's hash; false, sending nothing,
// without an update manager, for a light type the kit has no record for (area lights) or a bounce
// intensity of 0.
bool UpdateLight(const GILightRecord& record, const Light& light, const GIKit::LightFalloffTable& falloff,
                 GIKit::MultithreadCpuUpdateManager* updateManager);
