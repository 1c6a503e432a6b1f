#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/ShaderPassContext.h"

class RenderTexture;
class ShadowMapJobHeader;
struct ShadowCaster;

// One job's share of a shadow map's casters: a copy of the global pass context, its casters and,
// for point lights, the cube faces it draws.
class ShadowMapJobHeaderScratch : public AsyncRenderJob
{
public:
    ShadowMapJobHeaderScratch();
    void Complete() override {}

    RenderTexture* target = nullptr;
    ShaderPassContext passContext;
    dynamic_array<ShadowCaster> casters;
    bool dynamicBatching = false;
    int32_t firstFace = 0;
    int32_t lastFace = 5;
};

// A caster draw in sort order: two-sided bit, material, mesh, depth bucket (high to low).
struct ShadowCasterDrawItem
{
    uint64_t key;
    int32_t casterIndex;
    int64_t passIndex;
};
uint64_t MakeShadowCasterDrawKey(bool twoSided, uint32_t materialKey, uint32_t meshID, float clipDepth);

// How many jobs draw a map: point lights by faces, other lights by casters.
int ComputeShadowCasterJobCount(int32_t lightType, int casterCount, int threads);

// Draws the light's shadow map once its matrices job is done; null when the texture cannot be made.
// The texture comes from the temporary pool and goes back there with the frame's shadow maps.
RenderTexture* RenderShadowMap(ShadowMapJobHeader& header, const ShaderPassContext& passContext);
// The job function: one scratch's faces, cascades or spot view.
void RenderShadowCasterJob(AsyncRenderJob* job, void* header);
// Draws the casters whose mask has the cascade's (or face's) bit with their shadow-caster passes.
void DrawShadowCasters(int index, const ShadowMapJobHeader& header, ShadowMapJobHeaderScratch& scratch);
