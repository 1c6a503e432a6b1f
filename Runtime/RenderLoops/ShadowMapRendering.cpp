/*
 * Draws one light's shadow map into a temporary texture. RenderShadowMap gets the texture, waits
 * for the matrices job, clears the map and runs the light's command buffers around the casters.
 * The casters are dealt out to scratches, and each scratch's job draws cube faces, cascades or the
 * spot view by light type. All three paths end in DrawShadowCasters, which picks casters by mask
 * bit, sorts their passes by a packed key and batches them. Jobs see the header as const, so what
 * they change sits in their scratch or on the device.
 */
#include "Runtime/RenderLoops/ShadowMapRendering.h"

#include <algorithm>
#include <cmath>

#include "Runtime/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/Cameras/BillboardParams.h"
#include "Runtime/Camera/Cameras/CullingParameters.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/RenderLoops/BuiltinStateTrackers.h"
#include "Runtime/RenderLoops/CommandBufferExecution.h"
#include "Runtime/RenderLoops/LightCommandBuffers.h"
#include "Runtime/RenderLoops/ShadowMapJob.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
constexpr int kCastShadowsTwoSided = 2;
constexpr uint32_t kSetActiveDontLoad = 12;
constexpr int kFilterPoint = 0;
constexpr int kFilterBilinear = 1;
constexpr int kMinCastersPerJob = 128;
// The highest depth bucket, 2^14 - 1, so a bucket stays below the mesh bits, which start at bit 16
// of the draw key.
constexpr float kDepthBuckets = 16383.0f;
constexpr float kCascadeSoftNormalBiasScale = 2.5f;
constexpr int kMinSoftShaderLevel = 30;
// Sizes the scratch array and matches the most that point lights ask for, one job per cube face.
constexpr int kMaxShadowCasterJobs = 6;
constexpr int kKeywordLODFadePercentage = 24;
constexpr int kKeywordLODFadeCrossfade = 25;
constexpr uint64_t kLODFadeKeywordBits = (uint64_t(1) << kKeywordLODFadePercentage) | (uint64_t(1) << kKeywordLODFadeCrossfade);
constexpr int kForceCullOff = 0;
constexpr int kForceCullNone = -1;
const ColorRGBAf kShadowClearColor(1.0f, 1.0f, 1.0f, 1.0f);

// Depth 1 and white are the far values, so a texel that no caster covers keeps the greatest
// distance.
void ClearShadowTarget(GfxDevice& device)
{
    device.Clear(kGfxClearAll, kShadowClearColor, 1.0f, 0);
}

// GL clip depth runs from -1 to 1, twice the length of the 0 to 1 range, so the same bias needs
// twice the clip-space value there.
float ClipSpaceBiasScale()
{
    return GetDeviceCapabilities().usesGLClipSpace ? 2.0f : 1.0f;
}

// In _WorldSpaceLightPos0, w tells the two cases apart: 0 for a direction, 1 for a position. A
// point light's bias is set here once because its six faces share it; DrawCascades and DrawSpot
// set their own.
void SetLightBuiltins(const ShadowMapJobHeader& header, BuiltinShaderState& builtins)
{
    const Vector3f& p = header.lightPosition;
    if (header.lightType == kLightDirectional)
    {
        const Vector3f& d = header.lightDirection;
        SetBuiltinShadowVector(builtins, "_WorldSpaceLightPos0", Vector4f(d.x, d.y, d.z, 0.0f));
        return;
    }
    SetBuiltinShadowVector(builtins, "_WorldSpaceLightPos0", Vector4f(p.x, p.y, p.z, 1.0f));
    if (header.lightType == kLightPoint)
    {
        // The reciprocal range in w turns a distance from the light into a fraction of its range:
        // with range 10, a point 5 away gives 0.5. The range must not be zero.
        SetBuiltinShadowVector(builtins, "_LightPositionRange", Vector4f(p.x, p.y, p.z, 1.0f / header.lightRange));
        SetBuiltinShadowVector(builtins, "quorl_LightShadowBias", Vector4f(header.bias * ClipSpaceBiasScale(), 0.0f, 0.0f, 0.0f));
    }
}

// True only when all the conditions hold together; DrawCascades then multiplies the normal bias by
// 2.5.
bool SoftCascadeNormalBias(const ShadowMapJobHeader& header)
{
    return header.shadowType == kShadowTypeSoft && GetDeviceCapabilities().shaderLevel >= kMinSoftShaderLevel &&
           header.cascadesAllowed && header.qualityShadows > 1 && !IsOpenGLES2ClassDevice() && header.shadowDistance > 0.0f;
}

void SetViewAndProjection(GfxDevice& device, const Matrix4x4f& view, const Matrix4x4f& projection)
{
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
}

// Culls the scratch's casters again for each face by overwriting their cascade masks. This needs
// the scratch's own copy of the casters, since the header's list is shared by the jobs.
void DrawCubeFaces(const ShadowMapJobHeader& header, ShadowMapJobHeaderScratch& scratch, BillboardParamsScope& billboards)
{
    GfxDevice& device = *scratch.device;
    billboards.Set(true, Matrix4x4f::Identity(), header.lightPosition);
    for (int face = scratch.firstFace; face <= scratch.lastFace; ++face)
    {
        // Each face is a target of its own, so it is made active and cleared here; RenderShadowMap
        // leaves cube maps uncleared.
        RenderTexture::SetActive(scratch.target, 0, face, 0, kSetActiveDontLoad);
        ClearShadowTarget(device);
        SetViewAndProjection(device, header.faceViews[face], header.faceProjections[face]);
        Matrix4x4f worldToClip;
        MultiplyMatrices4x4(&header.faceProjections[face], &header.faceViews[face], &worldToClip);
        Plane planes[kCullingPlaneCount];
        ExtractCullingPlanes(worldToClip, planes);
        // Only the first four planes are tested. The result goes into bit 0, the bit that index 0
        // selects in the draw call below.
        for (ShadowCaster& caster : scratch.casters)
            caster.cascadeMask = IntersectAABBPlanes(*caster.worldBounds, planes, 4) ? 1u : 0u;
        DrawShadowCasters(0, header, scratch);
    }
}

// Draws each valid cascade into its cell of one shared map. The target is not cleared here:
// RenderShadowMap has done so, and the light's command buffers may have drawn into it since.
void DrawCascades(const ShadowMapJobHeader& header, ShadowMapJobHeaderScratch& scratch, BillboardParamsScope& billboards)
{
    GfxDevice& device = *scratch.device;
    RenderTexture::SetActive(scratch.target, 0, -1, 0, kSetActiveDontLoad);
    const bool softNormalBias = SoftCascadeNormalBias(header);
    for (int row = 0; row < header.cascadeRows; ++row)
    {
        for (int column = 0; column < header.cascadeColumns; ++column)
        {
            // Cells fill row by row: with two columns, cascade 3 lands in row 1, column 1. Skipped
            // cells keep what the map already holds.
            const int k = row * header.cascadeColumns + column;
            const ShadowCascadeInfo& cascade = header.cascades[k];
            if (k >= header.cascadeCount || !cascade.valid)
                continue;
            SetViewAndProjection(device, cascade.worldToView, cascade.projection);
            billboards.Set(false, cascade.worldToView, header.lightPosition);
            // The offset along the normal grows with the texel's world size, since a coarser
            // cascade needs a larger push to avoid self-shadowing. With a normal bias of 0.4 and
            // texels of 0.05 by 0.04 it is 0.02, or 0.05 with the soft scale.
            const float normalBias = header.normalBias * std::max(cascade.texelSizeX, cascade.texelSizeY) *
                                     (softNormalBias ? kCascadeSoftNormalBiasScale : 1.0f);
            // Element 10 is the projection's depth scale, which converts the bias from view units
            // to clip depth; in a projection that looks down -z it is negative, hence the minus.
            // The y value is 1 here and 0 for spot and point lights.
            SetBuiltinShadowVector(device.GetBuiltinState(), "quorl_LightShadowBias",
                                   Vector4f(-header.bias * cascade.projection[10], 1.0f, normalBias, 0.0f));
            const GfxRectInt cell{column * header.cascadeWidth, row * header.cascadeHeight, header.cascadeWidth, header.cascadeHeight};
            device.SetViewport(cell);
            const bool single = header.cascadeCount == 1;
            // A lone cascade leaves a one-texel border undrawn, so lookups clamped to the map's
            // edge find no caster there. A 1024 by 1024 cell is drawn from (1, 1) with a size of
            // 1022.
            if (single)
                device.SetScissorRect(GfxRectInt{cell.x + 1, cell.y + 1, cell.width - 2, cell.height - 2});
            DrawShadowCasters(k, header, scratch);
            if (single)
                device.DisableScissor();
        }
    }
}

void DrawSpot(const ShadowMapJobHeader& header, ShadowMapJobHeaderScratch& scratch, BillboardParamsScope& billboards)
{
    GfxDevice& device = *scratch.device;
    RenderTexture::SetActive(scratch.target, 0, -1, 0, kSetActiveDontLoad);
    SetViewAndProjection(device, header.spotView, header.spotProjection);
    billboards.Set(false, header.spotView, header.lightPosition);
    SetBuiltinShadowVector(device.GetBuiltinState(), "quorl_LightShadowBias", Vector4f(header.bias * ClipSpaceBiasScale(), 0.0f, 0.0f, 0.0f));
    DrawShadowCasters(0, header, scratch);
}

// A zero w gives depth 0 instead of a division by zero; the result serves only as a sorting value.
float ClipDepthOf(const Matrix4x4f& worldToClip, const Vector3f& p)
{
    const float z = worldToClip.Get(2, 0) * p.x + worldToClip.Get(2, 1) * p.y + worldToClip.Get(2, 2) * p.z + worldToClip.Get(2, 3);
    const float w = worldToClip.Get(3, 0) * p.x + worldToClip.Get(3, 1) * p.y + worldToClip.Get(3, 2) * p.z + worldToClip.Get(3, 3);
    return w != 0.0f ? z / w : 0.0f;
}

// Adds one item per shadow-caster pass of each selected caster. Caster indices refer to the
// scratch's list, pass indices to the header's, so an item is only valid with this pair.
void CollectDrawItems(int index, const ShadowMapJobHeader& header, const ShadowMapJobHeaderScratch& scratch,
                      dynamic_array<ShadowCasterDrawItem>& items)
{
    const uint32_t bit = 1u << index;
    for (size_t c = 0; c < scratch.casters.size(); ++c)
    {
        const ShadowCaster& caster = scratch.casters[c];
        if ((caster.cascadeMask & bit) == 0)
            continue;
        const RenderNode& node = header.nodes.GetNode(caster.nodeIndex);
        const bool twoSided = node.rendererData.flags.GetCastShadows() == kCastShadowsTwoSided;
        // The depth comes from the cull data's single matrix, not from the current face or
        // cascade, so a caster gets the same key in all of them.
        const float depth = ClipDepthOf(header.cullData.shadowWorldToClip, caster.worldBounds->m_Center);
        for (int64_t p = caster.firstPass; p < caster.endPass; ++p)
        {
            const ShadowCasterPass& pass = header.casterPasses[size_t(p)];
            const uint64_t key = MakeShadowCasterDrawKey(twoSided, static_cast<uint32_t>(pass.material->owner), node.meshID, depth);
            items.push_back(ShadowCasterDrawItem{key, static_cast<int32_t>(c), p});
        }
    }
    // Equal keys fall back to caster and pass index, because std::sort does not keep the order of
    // equal items and the draw order would otherwise be unspecified.
    std::sort(items.begin(), items.end(), [](const ShadowCasterDrawItem& a, const ShadowCasterDrawItem& b) {
        return a.key != b.key ? a.key < b.key : a.casterIndex != b.casterIndex ? a.casterIndex < b.casterIndex : a.passIndex < b.passIndex;
    });
}

int SignOf(float value) { return value > 0.0f ? 1 : value < 0.0f ? -1 : 0; }
}

ShadowMapJobHeaderScratch::ShadowMapJobHeaderScratch() : passContext(kMemTempAlloc), casters(kMemTempJobAlloc)
{
}

// Packs the two-sided flag into bit 63, the material into bits 32 to 62, the low 16 bits of the
// mesh into bits 16 to 31 and the depth bucket below. Depth 0.5 falls into bucket 8191. Meshes
// with equal low 16 bits merely share a sort group, while the upper 32 bits also decide when
// DrawShadowCasters applies a pass.
uint64_t MakeShadowCasterDrawKey(bool twoSided, uint32_t materialKey, uint32_t meshID, float clipDepth)
{
    const float depth = std::clamp(clipDepth, 0.0f, 1.0f);
    return (uint64_t(twoSided ? 1 : 0) << 63) | (uint64_t(materialKey & 0x7FFFFFFFu) << 32) | (uint64_t(meshID & 0xFFFFu) << 16) |
           uint64_t(static_cast<uint32_t>(depth * kDepthBuckets));
}

// Point lights get 1, 2, 3 or 6 jobs, numbers that divide the six faces evenly. Other lights get
// one job per started group of 128 casters, limited by the threads: 300 casters on 8 threads give
// 300 / 128 + 1 = 3. The result is at least 1, even for zero threads.
int ComputeShadowCasterJobCount(int32_t lightType, int casterCount, int threads)
{
    if (lightType == kLightPoint)
    {
        if (threads >= 6 && casterCount >= 769)
            return 6;
        if (threads >= 3 && casterCount >= 385)
            return 3;
        return casterCount >= 257 && threads >= 2 ? 2 : 1;
    }
    return std::max(1, std::min(threads, casterCount / kMinCastersPerJob + 1));
}

// Splits the casters over the render jobs that draw them into the texture.
static void DrawShadowCastersAsync(ShadowMapJobHeader& header, const ShaderPassContext& passContext, RenderTexture* texture);

RenderTexture* RenderShadowMap(ShadowMapJobHeader& header, const ShaderPassContext& passContext)
{
    const uint32_t flags = header.cube ? TempRenderTexturePool::kFlagCube : 0u;
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(header.width, header.height, kDepthFormat16, header.format, flags,
                                                                   TempRenderTexturePool::kReadWriteLinear, 0, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetName("Shadowmap");
    const bool filtered = header.format == kRTFormatShadowMap && (header.cascadesAllowed || header.shadowType == kShadowTypeSoft);
    texture->SetFilterMode(filtered ? kFilterBilinear : kFilterPoint);
    texture->ApplySettings();
    // A texture that cannot be created goes back to the pool here, since the caller gets null and
    // has nothing to release.
    if (!texture->IsCreated() && !texture->Create())
    {
        GetRenderBufferManager().ReleaseTempBuffer(texture);
        return nullptr;
    }
    const CommandBufferEventLists& events = GetLightCommandBuffers(*header.light);
    ShaderPassContext& globals = GetGlobalShaderPassContext();
    PrepareEventCommandBuffers(events, kLightEventBeforeShadowMap, globals, &header.nodes, nullptr);
    PrepareEventCommandBuffers(events, kLightEventAfterShadowMap, globals, &header.nodes, nullptr);
    // The matrices job fills the casters, their passes and the matrices, so nothing below may move
    // above this wait if it reads them.
    WaitForJobSet(header.job);
    GfxDevice& device = GetMainGfxDevice();
    SetLightBuiltins(header, device.GetBuiltinState());
    // Cleared before the light's first command buffers run, so that their drawing survives. Cube
    // maps are cleared face by face in DrawCubeFaces.
    if (!header.cube)
    {
        RenderTexture::SetActive(texture, 0, -1, 0, kSetActiveDontLoad);
        ClearShadowTarget(device);
    }
    ExecuteEventCommandBuffers(events, kLightEventBeforeShadowMap, globals, &header.nodes);
    if (!header.casters.empty())
        DrawShadowCastersAsync(header, passContext, texture);
    // After the casters only the global values of the light's buffers apply: nothing more is drawn
    // into the map.
    ExecuteEventCommandBuffersGlobals(events, kLightEventAfterShadowMap, globals);
    ReleaseCommandBufferResources(events);
    return texture;
}

static void DrawShadowCastersAsync(ShadowMapJobHeader& header, const ShaderPassContext& passContext, RenderTexture* texture)
{
    GfxDevice& device = GetMainGfxDevice();

    // Render jobs run one after the other on this thread: one scratch draws every caster.
    const int threads = 1;
    const int jobs = std::min(ComputeShadowCasterJobCount(header.lightType, static_cast<int>(header.casters.size()), threads),
                              kMaxShadowCasterJobs);
    // The scratches live on this stack frame and the jobs get pointers to them, so the jobs must
    // be finished before this function returns.
    ShadowMapJobHeaderScratch scratches[kMaxShadowCasterJobs];
    AsyncRenderJob* pointers[kMaxShadowCasterJobs];
    const size_t casterCount = header.casters.size();
    const size_t share = casterCount / size_t(jobs);
    for (int j = 0; j < jobs; ++j)
    {
        ShadowMapJobHeaderScratch& scratch = scratches[j];
        scratch.target = texture;
        scratch.passContext.Assign(passContext);
        scratch.passContext.properties.SetFlag(false);
        scratch.dynamicBatching = false;
        if (header.lightType == kLightPoint)
        {
            // For point lights the jobs share out faces instead of casters, so each one gets the
            // full list. With three jobs, job 1 draws faces 2 to 3.
            scratch.casters.assign(header.casters.begin(), header.casters.end());
            scratch.firstFace = kShadowCubeFaceCount / jobs * j;
            scratch.lastFace = kShadowCubeFaceCount / jobs * (j + 1) - 1;
        }
        else
        {
            const size_t first = share * size_t(j);
            // The last job also takes the remainder: 301 casters over 3 jobs split into 100, 100
            // and 101.
            const size_t end = j == jobs - 1 ? casterCount : first + share;
            scratch.casters.assign(header.casters.begin() + first, header.casters.begin() + end);
        }
        pointers[j] = &scratch;
    }
    device.ExecuteAsyncRenderJobs(jobs, &RenderShadowCasterJob, pointers, &header, &header.job);
}

// Turns wireframe off so that casters fill the map with solid triangles, and puts both device
// modes back at the end, as later drawing on this device relies on them.
void RenderShadowCasterJob(AsyncRenderJob* job, void* userData)
{
    auto& scratch = *static_cast<ShadowMapJobHeaderScratch*>(job);
    const ShadowMapJobHeader& header = *static_cast<const ShadowMapJobHeader*>(userData);
    GfxDevice& device = *scratch.device;
    const bool wireframe = device.GetWireframe();
    const bool userBackface = device.GetUserBackfaceMode();
    device.SetWireframe(false);
    device.SetUserBackfaceMode(header.lightType == kLightPoint);
    BillboardParamsScope billboards(scratch.passContext.keywords, device.GetBuiltinState());
    switch (header.lightType)
    {
    case kLightPoint: DrawCubeFaces(header, scratch, billboards); break;
    case kLightDirectional: DrawCascades(header, scratch, billboards); break;
    default: DrawSpot(header, scratch, billboards); break;
    }
    billboards.Restore();
    device.SetUserBackfaceMode(userBackface);
    device.SetWireframe(wireframe);
}

// Expects the target, view, projection and bias to be set by the caller. The index is the
// cascade's number, or 0 for a cube face or spot view.
void DrawShadowCasters(int index, const ShadowMapJobHeader& header, ShadowMapJobHeaderScratch& scratch)
{
    GfxDevice& device = *scratch.device;
    dynamic_array<ShadowCasterDrawItem> items(kMemTempAlloc);
    CollectDrawItems(index, header, scratch, items);
    if (items.empty())
        return;
    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    // Pushes the drawn depths by a constant and a slope-scaled amount against self-shadowing; it
    // is reset below so that later draws are not shifted.
    device.SetGlobalDepthBias(1.0f, 1.0f);
    ShaderPassContext& context = scratch.passContext;
    context.keywords.words[0] &= ~kLODFadeKeywordBits;
    BatchRenderer batcher(context, header.nodes, scratch.dynamicBatching);
    LODFadeTracker lodFade;
    lodFade.Begin(batcher);

    // Every 32-bit value can be a real key half, this one included, so haveMaterial and not the
    // start value forces the first pass to be applied.
    uint32_t currentMaterialHalf = 0xFFFFFFFFu;
    bool haveMaterial = false;
    int currentFadeSign = 0;
    // Starts as the mode that the end of this function restores, so the device is not touched
    // until a two-sided caster comes up.
    int forcedCull = kForceCullNone;
    for (const ShadowCasterDrawItem& item : items)
    {
        const ShadowCaster& caster = scratch.casters[size_t(item.casterIndex)];
        const ShadowCasterPass& pass = header.casterPasses[size_t(item.passIndex)];
        const RenderNode& node = header.nodes.GetNode(caster.nodeIndex);
        const uint32_t materialHalf = static_cast<uint32_t>(item.key >> 32);
        const int fadeSign = SignOf(caster.lodFade);
        lodFade.Update(batcher, caster.lodFade);
        if (!haveMaterial || materialHalf != currentMaterialHalf || fadeSign != currentFadeSign)
        {
            // Subsets queued so far belong to the old pass and keywords, so they must be drawn
            // before either changes.
            batcher.Flush();
            context.keywords.words[0] &= ~kLODFadeKeywordBits;
            if (fadeSign != 0)
                context.keywords.words[0] |= uint64_t(1) << (fadeSign < 0 ? kKeywordLODFadePercentage : kKeywordLODFadeCrossfade);
            // Two-sided items have the top key bit set and sort last, so the cull mode changes at
            // most once in this loop.
            const int wantedCull = (item.key >> 63) != 0 ? kForceCullOff : kForceCullNone;
            if (wantedCull != forcedCull)
            {
                device.SetForceCullMode(wantedCull);
                forcedCull = wantedCull;
            }
            batcher.ApplyPass(context, *pass.material, *pass.shader, pass.pass, pass.passIndex, false);
            currentMaterialHalf = materialHalf, currentFadeSign = fadeSign, haveMaterial = true;
        }
        // A node with a subset table maps the material slot through it: slot 2 in a table of 0, 3,
        // 5 draws subset 5. Without a table the slot is the subset.
        const uint32_t subset = node.subsetIndices != nullptr ? node.subsetIndices[pass.materialSlot] : uint32_t(pass.materialSlot);
        batcher.Add(RenderNodeSubset{caster.nodeIndex, static_cast<int32_t>(subset)});
    }
    // The last batch is still queued and must be drawn before the matrices, depth bias and cull
    // mode are put back.
    batcher.Flush();
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
    device.SetGlobalDepthBias(0.0f, 0.0f);
    device.SetForceCullMode(kForceCullNone);
}
