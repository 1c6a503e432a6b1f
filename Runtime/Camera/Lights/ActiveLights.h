#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

class SharedLightData;

// How a light is baked: 0 realtime only, 1 baked and still lit in real time, 2 baked only (never
// an active light).
enum LightBakeClass : int32_t
{
    kLightBakeRealtime = 0,
    kLightBakeMixed = 1,
    kLightBakeBakedOnly = 2,
};

// One light a camera keeps for a render, with what culling learnt about it.
struct ActiveLight
{
    SharedLightData* light = nullptr; // one reference held
    int32_t shadowedIndex = -1;
    bool castsShadows = false;
    bool litOnScreen = false;
    int32_t bakeClass = kLightBakeRealtime;
    uint32_t cullingMask = 0;
    bool crossesNearPlane = false;
    bool crossesFarPlane = false;
    AABB bounds;
    // Viewport units 0..1; directional lights cover the whole view.
    Rectf screenRects[2];
    bool rectPerView = false;
    bool hasCookie = false;
    ShaderTextureInfo cookie;
    int32_t renderMode = 0;
    int32_t type = 0;
    // Index in the camera's gathered spot and point lights.
    int32_t sourceIndex = -1;
    Vector3f position;
    float range = 0.0f;
    float luminance = 0.0f;
    bool faded = false;
    float fade = 1.0f;
};

// A camera's lights for one render, in this order: the main directional light, the other
// directional lights, spot then point lights on screen, spot then point lights off screen.
struct ActiveLights
{
    ActiveLights() = default;
    ActiveLights(const ActiveLights&) = delete;
    ActiveLights& operator=(const ActiveLights&) = delete;
    ~ActiveLights() { Clear(); }

    // Releases the lights' data and empties every list and count.
    void Clear();

    dynamic_array<ActiveLight> lights{kMemTempJobAlloc};
    bool hasMainLight = false;
    uint64_t directionalCount = 0;
    uint64_t onScreenSpotCount = 0;
    uint64_t onScreenPointCount = 0;
    uint64_t offScreenSpotCount = 0;
    uint64_t offScreenPointCount = 0;
    bool hasShadowedDirectional = false;
    // The bounding spheres (x, y, z, radius) of the gathered spot and point lights.
    dynamic_array<Vector4f> spotPointSpheres{kMemTempJobAlloc};
};
