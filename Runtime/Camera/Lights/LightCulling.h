#pragma once
#include <cstdint>

#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3f.h"

class Camera;
class LightManager;
struct SceneCullingParameters;

// What light culling reads of the camera.
struct LightCullingCamera
{
    const Plane* cullingPlanes = nullptr;
    int32_t cullingPlaneCount = 0;
    Matrix4x4f viewProjection = Matrix4x4f::Identity();
    Vector3f position;
    // Unit vector the camera looks along.
    Vector3f viewDirection;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float shadowDistance = 0.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
};

// A light's rectangle on screen in viewport units; valid when it has an area.
struct LightScreenRect
{
    Rectf rect;
    bool valid = false;
};

// Fills the camera's active lights from the light manager's list: drops the lights that cannot
// light what the camera sees, puts the main directional light first and culls spot and point lights
// against the camera on jobs, keeping those just outside the view with a fade.
void CullLights(const LightManager& manager, const LightCullingCamera& camera, ActiveLights& out);

// The camera's view as light culling reads it, with the planes culling filled in.
LightCullingCamera MakeLightCullingCamera(Camera& camera, const SceneCullingParameters& parameters);

// Whether a camera seeing these layers gathers the light at all.
bool IsLightGathered(const SharedLightData& light, uint32_t cameraCullingMask);
LightBakeClass GetLightBakeClass(const SharedLightData& light);
// How strongly a directional light claims to be the main light: its luminance, 16 times when it
// casts shadows.
float GetMainLightScore(const SharedLightData& light);
// The screen rectangle of a spot or point light: its cube or cone pyramid clipped at the near
// plane and projected.
LightScreenRect ComputeLightScreenRect(const SharedLightData& light, const LightCullingCamera& camera);
