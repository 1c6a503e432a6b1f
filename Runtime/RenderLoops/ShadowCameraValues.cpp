/*
 * Computes the shadow sphere, fade centre and fade coefficients from plain camera values, without
 * touching device state. The distance and radius from the fade centre step are meant to feed the
 * light data step.
 */
#include "Runtime/RenderLoops/ShadowCameraValues.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr float kShadowSphereFactor = 0.4f;
// The fade band is this share of the shadow distance.
constexpr float kShadowFadeBand = 0.2f;
}

float ComputeShadowSphereFactor(bool orthographic, float fieldOfView)
{
    if (orthographic)
        return kShadowSphereFactor;
    return kShadowSphereFactor * std::clamp(1.0f - fieldOfView / 180.0f, 0.0f, 1.0f);
}

bool ComputeShadowSphere(const ShadowCameraView& camera, Vector3f& center, float& radius)
{
    if (camera.projectionMode != kShadowProjectionStableFit)
        return false;
    const float factor = ComputeShadowSphereFactor(camera.orthographic, camera.fieldOfView);
    const float distance = radius;
    // With distance 100 and factor 0.4 the centre lies 40 ahead and the radius is 60, so the
    // sphere ends exactly at 100.
    center = camera.position + camera.forward * (factor * distance);
    radius = (1.0f - factor) * distance;
    return true;
}

Vector4f ComputeShadowFadeCenterAndType(const ShadowCameraView& camera, float qualityShadowDistance, float& shadowDistance,
                                        float& sphereRadius)
{
    shadowDistance = std::min(camera.farClip, qualityShadowDistance);
    sphereRadius = shadowDistance;
    Vector3f center;
    if (ComputeShadowSphere(camera, center, sphereRadius))
        return Vector4f(center.x, center.y, center.z, 1.0f);
    return Vector4f(camera.position.x, camera.position.y, camera.position.z, 0.0f);
}

Vector4f ComputeLightShadowData(float farClip, float strength, float shadowDistance, float sphereRadius)
{
    // A zero shadow distance gives a zero radius and leaves here, before the divisions.
    if (sphereRadius <= 0.0f)
        return Vector4f(1.0f - strength, std::numeric_limits<float>::infinity(), 0.0f, 1.0f);
    const float band = kShadowFadeBand * shadowDistance;
    // The last two values form a ramp, d * z + w: distance 100 and radius 60 give 0.05 and -2,
    // thus 0 at 40 and 1 at 60.
    return Vector4f(1.0f - strength, farClip / shadowDistance, 1.0f / band, -(sphereRadius - band) / band);
}
