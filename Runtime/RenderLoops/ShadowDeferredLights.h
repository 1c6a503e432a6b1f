#pragma once
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/RenderLoops/RenderObjectEntry.h"

class Camera;
class Material;
class RenderLoopContext;
class RenderTexture;
struct ActiveLight;
struct CullResults;
struct ShaderPassContext;

// The union of the world boxes of a deferred loop's objects that receive shadows.
MinMaxAABB ComputeDeferredShadowReceivers(const RenderLoopContext& context, const RenderObjectList& objects);

// One light's shadows while a deferred loop draws it: the map (or a directional light's screen
// mask) it set on the light material, handed back to the temporary pool by Release.
class DeferredLightShadows
{
public:
    DeferredLightShadows() = default;
    ~DeferredLightShadows() { Release(); }
    DeferredLightShadows(const DeferredLightShadows&) = delete;
    DeferredLightShadows& operator=(const DeferredLightShadows&) = delete;

    // Draws the light's shadow map for the receivers and sets the material's and the device's
    // shadow values and the pass context's shadow keywords; without shadows the keywords are cleared.
    void Setup(Camera& camera, const CullResults& results, const ActiveLight& light, const MinMaxAABB& receivers, Material& material,
               ShaderPassContext& passContext);
    void Release();

private:
    RenderTexture* m_Texture = nullptr;
};
