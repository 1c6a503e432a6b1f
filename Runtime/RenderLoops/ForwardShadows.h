#pragma once
#include <cstdint>

#include "Runtime/Camera/Cameras/ShadowMapCache.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector4f.h"

class Camera;
class ShadowMapJobHeader;
struct ActiveLight;
struct BuiltinShaderState;
struct CullResults;
struct ForwardLightsBlock;
struct ShaderKeywordSet;
struct ShaderPassContext;
class ShaderPropertySheet;

// A shadowed light of a forward stage: the receivers' box, the map's job and, once drawn (or found
// in the camera's cache), what receivers read.
struct ShadowedLightRecord
{
    const ActiveLight* light = nullptr;
    MinMaxAABB receiverBounds;
    ShadowMapJobHeader* header = nullptr;
    ShadowMapCacheEntry data;
    bool hasData = false;
    int32_t shadowType = 0;
};

// The shadow steps of a forward stage: receivers grow their lights' boxes while the objects are
// prepared, the maps' jobs start, the maps are drawn before the objects, and each draw applies the
// shadows of its lights.
class ForwardShadows
{
public:
    ForwardShadows();
    ~ForwardShadows();
    ForwardShadows(const ForwardShadows&) = delete;
    ForwardShadows& operator=(const ForwardShadows&) = delete;

    // On only in the opaque stage with shadows possible for the camera.
    void Begin(const CullResults& results, bool collectReceivers);
    bool IsCollecting() const { return m_Collecting; }
    // A receiving object's lights: the main light (forward base) and its pixel lights when its
    // additive passes receive shadows.
    void AddReceiver(const ForwardLightsBlock& lights, const AABB& bounds, bool additiveShadows);
    // Starts the shadow-map jobs of lights the camera has no shadows for yet.
    void StartJobs(const CullResults& results, Camera& camera);
    // Draws the maps (and the directional screen-space masks), then puts the camera's target back.
    void RenderShadowMaps(Camera& camera, ShaderPassContext& passContext);
    // Null when the light casts no shadow on this stage's receivers.
    const ShadowedLightRecord* Find(const ActiveLight* light) const;
    bool HasShadowedLights() const { return !m_Records.empty(); }
    bool SoftShadowsAllowed() const { return m_SoftAllowed; }
    int32_t GetProjectionMode() const { return m_ProjectionMode; }
    const Vector4f& GetLightShadowData(const ShadowedLightRecord& record) const;

private:
    void Grow(const ActiveLight* light, const AABB& bounds);

    const CullResults* m_Results = nullptr;
    dynamic_array<ShadowedLightRecord> m_Records;
    dynamic_array<Vector4f> m_LightShadowData;
    bool m_Collecting = false;
    bool m_SoftAllowed = false;
    int32_t m_ProjectionMode = 0;
    float m_ShadowDistance = 0.0f;
    float m_SphereRadius = 0.0f;
};

// Whether the camera's render will collect a directional light's shadows in screen space (and so
// needs the camera's depth texture).
bool UsesScreenSpaceShadows(const CullResults& results);

// A light's shadow values for the next draws: matrices, map or mask, fade data and filter offsets,
// with the shadow keywords.
void SetLightShadowBuiltins(const ShadowedLightRecord& record, const ForwardShadows& shadows, BuiltinShaderState& builtins,
                            ShaderKeywordSet& keywords, ShaderPropertySheet& properties);
