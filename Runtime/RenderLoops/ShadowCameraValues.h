#pragma once
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"

// The camera as the shadow values every shadowed light shares read it.
struct ShadowCameraView
{
    Vector3f position;
    // Unit vector the camera looks along.
    Vector3f forward;
    bool orthographic = false;
    float fieldOfView = 60.0f;
    float farClip = 1000.0f;
    // The quality level's projection: 0 close fit, 1 stable fit.
    int projectionMode = 0;
};

constexpr int kShadowProjectionCloseFit = 0;
constexpr int kShadowProjectionStableFit = 1;

// How far along the shadow distance the stable-fit sphere's centre sits: 0.4 for an orthographic
// camera, less the wider a perspective camera's field of view.
float ComputeShadowSphereFactor(bool orthographic, float fieldOfView);
// The stable-fit sphere around the visible part of the shadow distance (radius in: the distance);
// false without stable fit, changing nothing.
bool ComputeShadowSphere(const ShadowCameraView& camera, Vector3f& center, float& radius);
// The "quorl_ShadowFadeCenterAndType" vector: the sphere centre with w 1 in stable fit, else the
// camera position with w 0. Also the shadow distance and the sphere radius (the distance without a sphere).
Vector4f ComputeShadowFadeCenterAndType(const ShadowCameraView& camera, float qualityShadowDistance, float& shadowDistance,
                                        float& sphereRadius);
// The "_LightShadowData" vector: shadows fade out over a fifth of the shadow distance ending at the radius.
Vector4f ComputeLightShadowData(float farClip, float strength, float shadowDistance, float sphereRadius);
