/*
 * Draws one stage, opaque or transparent, of a camera's forward rendering. RunForwardRenderLoop
 * copies the object list into a ForwardShaderRenderLoop, and PrepareObject gives every drawable
 * object a light list and one entry per usable pass. The entries are sorted, and ForwardDrawJob
 * walks them in that order, setting state where it changes and batching what shares it. The loop
 * object holds what the whole stage shares, the scratch what the draw job changes as it goes.
 * Light lists must be complete before the shadow jobs start, and the sort must finish before
 * entries are drawn, so its handle goes to the device with the job.
 */
#include "Runtime/RenderLoops/ForwardShaderRenderLoop.h"

#include <algorithm>
#include <cmath>

#include "Runtime/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/Camera/Lights/ForwardLights.h"
#include "Runtime/Camera/Lights/LightSetup.h"
#include "Runtime/Camera/Probes/LightProbes.h"
#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Camera/Lightmaps/RenderNodeLightmaps.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/RenderLoops/CameraRender.h"
#include "Runtime/RenderLoops/SharedRendererScene.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/RenderLoops/GrabPassTextureCache.h"
#include "Runtime/RenderLoops/BuiltinStateTrackers.h"
#include "Runtime/RenderLoops/ForwardPassSort.h"
#include "Runtime/RenderLoops/ForwardShadows.h"
#include "Runtime/Camera/Probes/LightProbeContext.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/RenderLoops/SceneLightmaps.h"
#include "Runtime/RenderLoops/ShadowSupport.h"
#include "Runtime/RenderLoops/SortRenderEntries.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
// The build's dynamic-batching switch.
constexpr bool kDynamicBatchingBuilt = true;
constexpr int32_t kRenderingPathVertexLit = 0;
constexpr int32_t kOpaqueStartQueue = 0;
// Fades and occlusion values no further apart than this count as equal when SameLights decides
// whether two objects can share light state.
constexpr float kLightFadeTolerance = 1e-6f;

// Undoes the packing in PrepareObject, where the light mode is shifted above the pass index; the
// mask drops the flag bits beyond its eight.
int32_t LightModeOf(const ForwardPassEntry& entry)
{
    return static_cast<int32_t>((entry.flags >> kForwardPassLightModeShift) & 0xff);
}

// Opaque sort mode 1 sorts by distance, 2 does not; by default only the Metal device does.
bool UsesDistanceSort(const Camera& camera)
{
    switch (camera.GetOpaqueSortMode())
    {
    case 1: return true;
    case 2: return false;
    default: return GetMainGfxDevice().GetRenderer() == kGfxRendererMetal;
    }
}

// True as soon as one pass has one of the modes; a sub-shader without passes gives false.
bool HasPassOfLightModes(const Glazework::SubShader& subShader, std::initializer_list<int32_t> modes)
{
    return std::any_of(subShader.passes.begin(), subShader.passes.end(), [&](const Glazework::Pass* pass) {
        return std::find(modes.begin(), modes.end(), pass->GetLightMode()) != modes.end();
    });
}

// The first sub-shader with a vertex-lit pass for the lightmap state; -1 when none.
int32_t FindVertexLitSubShader(const Glazework::ParsedShader& parsed, bool lightmapped)
{
    for (size_t i = 0; i < parsed.subShaders.size(); ++i)
    {
        const Glazework::SubShader& subShader = *parsed.subShaders[i];
        // A lightmapped object accepts either of the two lightmapped vertex modes here; which of
        // its passes are then drawn is decided later by IsForwardPassUsable.
        const bool fits = lightmapped ? HasPassOfLightModes(subShader, {kPassLightModeVertexLM, kPassLightModeVertexLMRGBM})
                                      : HasPassOfLightModes(subShader, {kPassLightModeVertex});
        if (fits)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Everything one stage draws: the objects, their light lists and the sorted pass entries, with the
// context reference the stage holds while it draws.
struct ForwardShaderRenderLoop
{
    explicit ForwardShaderRenderLoop(RenderLoopContext& loopContext)
        : context(&loopContext), objects(kMemTempJobAlloc), lightListOffsets(kMemTempJobAlloc), lightLists(kMemTempJobAlloc),
          passes(kMemTempJobAlloc), grabs(kMemTempJobAlloc)
    {
        // Pairs with the release in the destructor, so the context stays referenced for as long as
        // the loop exists.
        context->Retain();
    }
    ~ForwardShaderRenderLoop() { context->Release(); }
    // A copy would release the context a second time without having retained it.
    ForwardShaderRenderLoop(const ForwardShaderRenderLoop&) = delete;
    ForwardShaderRenderLoop& operator=(const ForwardShaderRenderLoop&) = delete;

    // Ask only for objects that PrepareObject built a list for; the others have an offset but no
    // block of their own. The block lies inside lightLists, so the reference should not be kept
    // while further lists are being appended.
    const ForwardLightsBlock& LightsOf(int32_t objectIndex) const
    {
        return GetForwardLightsBlock(lightLists, lightListOffsets[size_t(objectIndex)]);
    }

    RenderLoopContext* context;
    SceneLightmaps lightmaps;
    // Points into the cull results and is not owned, so the results must outlive the loop.
    const ActiveLights* activeLights = nullptr;
    LightProbeContext lightProbes;
    std::vector<ProbeVolumeData> probeVolumes;
    RenderObjectList objects;
    // One byte offset into lightLists per object, at the same index as in objects.
    dynamic_array<uint32_t> lightListOffsets;
    dynamic_array<uint8_t> lightLists;
    // Entries name their object by index, so sorting moves the entries alone and leaves objects
    // and light lists where they are.
    dynamic_array<ForwardPassEntry> passes;
    ShaderTextureInfo attenuation;
    ShaderTextureInfo defaultSpotCookie;
    LightFallbackTextures fallbacks;
    ForwardShadows shadows;
    // Grab textures are taken while the passes are listed and filled when drawing reaches them.
    GrabPassTextureCache grabs;
    bool dynamicBatching = false;
    bool vertexLitPath = false;
    // The stage covers the queues from startQueue up to, but not including, endQueue.
    int32_t startQueue = kOpaqueStartQueue;
    int32_t endQueue = kFirstTransparentRenderQueue;
};

// One contiguous range of the sorted passes, drawn with its own copy of the global pass context.
class ForwardShaderRenderLoopScratch : public AsyncRenderJob
{
public:
    ForwardShaderRenderLoopScratch(RenderLoopContext& loopContext, uint32_t first, uint32_t count)
        : passContext(kMemTempAlloc), firstEntry(first), entryCount(count), context(&loopContext)
    {
        // The draw job changes keywords as it goes; working on a copy keeps those changes out of
        // the global context.
        passContext.Assign(GetGlobalShaderPassContext());
        passContext.properties.SetFlag(false);
        context->Retain();
    }
    ~ForwardShaderRenderLoopScratch() override { ReleaseContext(); }
    void Complete() override { ReleaseContext(); }

    ShaderPassContext passContext;
    uint32_t firstEntry;
    uint32_t entryCount;
    // The next callback node to consider and the queue the draws reached.
    int32_t nextCallbackNode = 0;
    // Starts below queue 0, so that even a first entry in queue 0 counts as a rise and lets the
    // callback nodes up to it run.
    int32_t reachedQueue = -1;
    // The scratch with this set also calls the callback nodes left over after its last entry.
    bool isLast = true;

private:
    // Reached from both Complete and the destructor. Clearing the pointer makes the second call do
    // nothing, so the reference is given back once.
    void ReleaseContext()
    {
        if (context != nullptr)
            context->Release();
        context = nullptr;
    }

    RenderLoopContext* context;
};

ForwardLightsSettings MakeLightsSettings(const Glazework::SubShader& subShader, bool lightmapped, bool vertexLit,
                                         int32_t pixelLightLimit, const LightProbeContext& lightProbes)
{
    ForwardLightsSettings settings;
    settings.pixelLightLimit = pixelLightLimit;
    settings.ambientHarmonics = lightProbes.ambientHarmonics;
    settings.lightProbes = &lightProbes;
    settings.flags = (lightmapped ? kForwardLightsLightmapped : 0) | (vertexLit ? kForwardLightsVertexLit : 0);
    // Only the forward path is limited by the passes the sub-shader has: without an additive pass
    // there is nothing to draw additional pixel lights with, and without a base or additive pass
    // no light is needed at all. A vertex-lit object keeps its lights whatever these tests would
    // say.
    if (!vertexLit)
    {
        if (!subShader.hasForwardAdd)
            settings.flags |= kForwardLightsNoAdditionalPixelLights;
        if (!HasPassOfLightModes(subShader, {kPassLightModeForwardBase, kPassLightModeForwardAdd}))
            settings.flags |= kForwardLightsNoLights;
    }
    return settings;
}

// The object's sub-shader (written back into the entry) and whether it draws vertex-lit; null
// when the object cannot be drawn.
const Glazework::SubShader* ChooseSubShader(RenderObjectEntry& object, bool vertexLitPath, bool lightmapped, bool& vertexLit)
{
    // Becomes true only when the vertex-lit search below runs; an object that arrives with a
    // sub-shader index keeps that index and leaves this false.
    vertexLit = false;
    const Glazework::ParsedShader* parsed = object.shader != nullptr ? object.shader->GetParsedForm() : nullptr;
    if (parsed == nullptr || parsed->subShaders.empty())
        return nullptr;
    if (object.subShaderIndex < 0)
    {
        int32_t index = object.shader->GetActiveSubShaderIndex();
        // The vertex-lit search is also the fallback on the forward path, for a shader that
        // reports no active sub-shader.
        if (vertexLitPath || index < 0)
        {
            index = FindVertexLitSubShader(*parsed, lightmapped);
            vertexLit = true;
        }
        if (index < 0)
            return nullptr;
        object.subShaderIndex = static_cast<int16_t>(index);
    }
    // An index that came with the entry has not been compared with the parsed shader yet, so it is
    // checked before it is used.
    if (size_t(object.subShaderIndex) >= parsed->subShaders.size())
        return nullptr;
    return parsed->subShaders[size_t(object.subShaderIndex)];
}

bool ReceivesShadows(const RenderNode& node)
{
    return (node.rendererData.flags.Get() & RendererFlags::kReceiveShadows) != 0;
}

// The shadows of one of the object's lights for its next draw, or none.
void ApplyLightShadows(const ForwardShaderRenderLoop& loop, ForwardShaderRenderLoopScratch& scratch, BatchRenderer& batcher,
                       const ActiveLight* light, bool receives)
{
    // There is no record either when the node does not receive shadows or when the light has none.
    // The keywords are then cleared, as those of the previous draw would otherwise stay on.
    const ShadowedLightRecord* record = receives ? loop.shadows.Find(light) : nullptr;
    if (record != nullptr)
        SetLightShadowBuiltins(*record, loop.shadows, scratch.device->GetBuiltinState(), scratch.passContext.keywords, batcher.GetPropertySheet());
    else
        ClearShadowKeywords(scratch.passContext.keywords);
}

// Builds the object's light list and appends an entry for every usable pass of its sub-shader; an
// object without a sub-shader to draw with gets neither.
void PrepareObject(ForwardShaderRenderLoop& loop, int objectIndex, const PerObjectLightLists& candidates, bool softVegetation,
                   int32_t pixelLightLimit)
{
    // A reference into the loop's own copy: the sub-shader index that ChooseSubShader writes here
    // is the one the draw job reads later.
    RenderObjectEntry& object = loop.objects[size_t(objectIndex)];
    const RenderNode& node = loop.context->GetNodes().GetNode(static_cast<int>(object.nodeIndex));
    const bool lightmapped = node.rendererData.lightmapIndex < kLightmapIndexNotBaked;
    // Written before the early return because the offsets were resized without being initialized.
    // An object that cannot be drawn gets the place where the next list will start, but no pass
    // entry that would read it.
    loop.lightListOffsets[size_t(objectIndex)] = uint32_t(loop.lightLists.size());
    bool vertexLit = false;
    const Glazework::SubShader* subShader = ChooseSubShader(object, loop.vertexLitPath, lightmapped, vertexLit);
    if (subShader == nullptr)
        return;
    int candidateCount = 0;
    const ForwardLightEntry* lights = candidates.GetNodeLights(static_cast<int>(object.nodeIndex), candidateCount);
    AssignForwardLights(loop.lightLists, lights, candidateCount, *loop.activeLights, node, false,
                        MakeLightsSettings(*subShader, lightmapped, vertexLit, pixelLightLimit, loop.lightProbes));
    // Needs the light list built just above, since the receiver is registered with the lights that
    // reach it.
    if (loop.shadows.IsCollecting() && ReceivesShadows(node))
        loop.shadows.AddReceiver(loop.LightsOf(objectIndex), node.rendererData.worldBounds, subShader->forwardAddShadows);

    // Whether additive passes are usable depends on the pixel light count, which is another reason
    // for building the light list before the passes are listed.
    const ForwardPassUse use{softVegetation, lightmapped, false, vertexLit, loop.LightsOf(objectIndex).pixelLightCount > 0};
    const auto usable = [&](const Glazework::Pass* pass) { return IsForwardPassUsable(use, pass->GetPassFlags(), pass->GetLightMode()); };
    // Counted ahead of the listing because the first entry must already say whether others follow.
    // Two is enough to know that, so counting stops there.
    int usableCount = 0;
    for (int i = 0; i < subShader->GetPassCount() && usableCount < 2; ++i)
        usableCount += usable(subShader->passes[size_t(i)]) ? 1 : 0;
    // The first usable pass gets the mark, not pass 0: if pass 0 is unusable and passes 1 and 2
    // are usable, the entry for pass 1 is the object's first and both entries say that the object
    // has more passes.
    bool first = true;
    for (int i = 0; i < subShader->GetPassCount(); ++i)
    {
        Glazework::Pass* pass = subShader->passes[size_t(i)];
        if (!usable(pass))
            continue;
        uint32_t flags = uint32_t(i) | (uint32_t(pass->GetLightMode()) << kForwardPassLightModeShift);
        flags |= first ? kForwardPassFirstOfObject : 0u;
        flags |= usableCount >= 2 ? kForwardPassObjectHasMorePasses : 0u;
        // Prepare runs for grab passes alone, and the flag is set only when it returns true.
        if (pass->GetKind() == Glazework::kPassGrab && loop.grabs.Prepare(*pass, *loop.context->camera))
            flags |= kForwardPassPreparedGrab;
        loop.passes.push_back(ForwardPassEntry{pass, objectIndex, flags});
        first = false;
    }
}

void CallCallbackNode(const RenderNodeQueue& nodes, int index)
{
    static const VertexChannelBinding kNoPass{};
    const RenderNode& node = nodes.GetNode(index);
    // A node without a draw function is passed over; the others get an empty channel binding, as
    // no shader pass has been applied for them.
    if (node.draw != nullptr)
        node.draw(nodes, index, kNoPass, 0);
}

// Calls the callback nodes (projectors) from the scratch's next one while their queue is at most
// the given one, each once; those below the stage's start queue are passed over.
void CallCallbackNodesUpTo(const ForwardShaderRenderLoop& loop, ForwardShaderRenderLoopScratch& scratch, int32_t queue)
{
    const RenderNodeQueue& nodes = loop.context->GetNodes();
    // The position lives in the scratch, so the next call goes on where this one stopped and no
    // node is called twice.
    for (; scratch.nextCallbackNode < nodes.GetSize(); ++scratch.nextCallbackNode)
    {
        const RenderNode& node = nodes.GetNode(scratch.nextCallbackNode);
        if (node.kind != RenderNode::kKindProjector)
            continue;
        // Stops instead of skipping, which relies on projector nodes lying in ascending layer
        // order. With a start queue of 0, layers 1000, 2450 and 3000 and a queue of 2450, the
        // first two are called and the position stays on the third.
        if (node.layer > queue)
            break;
        if (node.layer >= loop.startQueue)
            CallCallbackNode(nodes, scratch.nextCallbackNode);
    }
}

// After the last entry: every callback node of the stage not reached yet, in node order.
void CallRemainingCallbackNodes(const ForwardShaderRenderLoop& loop, ForwardShaderRenderLoopScratch& scratch)
{
    const RenderNodeQueue& nodes = loop.context->GetNodes();
    for (; scratch.nextCallbackNode < nodes.GetSize(); ++scratch.nextCallbackNode)
    {
        const RenderNode& node = nodes.GetNode(scratch.nextCallbackNode);
        // No early stop here: each remaining node is tested against both ends of the stage, so a
        // projector of the transparent queues is left alone by the opaque stage.
        if (node.kind == RenderNode::kKindProjector && node.layer >= loop.startQueue && node.layer < loop.endQueue)
            CallCallbackNode(nodes, scratch.nextCallbackNode);
    }
}

// What decides whether consecutive objects draw with the same state.
struct DrawKey
{
    const SharedMaterialData* material = nullptr;
    const Shader* shader = nullptr;
    int32_t subShader = -1;
    int32_t pass = -1;
    uint32_t lightmaps = 0;
    bool receivesShadows = false;

    bool operator==(const DrawKey& other) const
    {
        return material == other.material && shader == other.shader && subShader == other.subShader && pass == other.pass &&
               lightmaps == other.lightmaps && receivesShadows == other.receivesShadows;
    }
};

bool SameLights(const ForwardLightsBlock* a, const ForwardLightsBlock* b)
{
    // The usual case for several passes of one object, which share one block.
    if (a == b)
        return true;
    // The counts must match before the lists are compared, because the comparison at the end uses
    // the length of the first list for both.
    if (a == nullptr || b == nullptr || a->mainLight != b->mainLight || a->pixelLightCount != b->pixelLightCount ||
        a->vertexLightCount != b->vertexLightCount)
        return false;
    if (std::fabs(a->lastPixelLightFade - b->lastPixelLightFade) > kLightFadeTolerance ||
        std::fabs(a->lastVertexLightFade - b->lastVertexLightFade) > kLightFadeTolerance ||
        std::fabs(a->mainLightOcclusion - b->mainLightOcclusion) > kLightFadeTolerance)
        return false;
    // Compares the light pointers of pixel and vertex lights in order, so the same lights in
    // another order count as different. Harmonics are not compared, since the draw job hands them
    // to their tracker for each entry.
    return std::equal(a->GetLights(), a->GetLights() + a->pixelLightCount + a->vertexLightCount, b->GetLights());
}

LightPassTarget MakeLightTarget(ForwardShaderRenderLoopScratch& scratch, BatchRenderer& batcher)
{
    return LightPassTarget{scratch.device->GetBuiltinState(), scratch.passContext.keywords, batcher.GetPropertySheet()};
}

// Each pixel light of the object is drawn alone with the additive pass, scissored to the light's
// rectangle on screen unless it is directional.
void DrawAdditiveLights(const ForwardShaderRenderLoop& loop, ForwardShaderRenderLoopScratch& scratch, BatchRenderer& batcher,
                        const RenderObjectEntry& object, const SharedMaterialData& material, int32_t passIndex,
                        const ForwardLightsBlock& lights)
{
    GfxDevice& device = *scratch.device;
    const GfxRectInt viewport = device.GetViewport();
    const Rectf viewportRect{float(viewport.x), float(viewport.y), float(viewport.width), float(viewport.height)};
    // Kept so that ClearLightScissor can go back to the caller's scissor after each light that
    // narrowed it.
    const bool scissored = device.IsScissorEnabled();
    const GfxRectInt scissor = device.GetScissorRect();
    const RenderNodeSubset subset{static_cast<int32_t>(object.nodeIndex), object.subsetIndex};
    for (int i = 0; i < lights.pixelLightCount; ++i)
    {
        const ActiveLight& light = *lights.GetLights()[i];
        // Only the last pixel light is faded: of three, the first two get 1 and the third gets
        // lastPixelLightFade.
        const float fade = i == lights.pixelLightCount - 1 ? lights.lastPixelLightFade : 1.0f;
        // Nodes still waiting in the batch belong to the previous state and must be drawn before
        // this light's values replace it.
        batcher.Flush();
        SetupLightForPass(*light.light, MakeLightTarget(scratch, batcher), light.hasCookie ? &light.cookie : nullptr, loop.fallbacks, fade);
        ApplyLightShadows(loop, scratch, batcher, &light, ReceivesShadows(loop.context->GetNodes().GetNode(static_cast<int>(object.nodeIndex))));
        const bool directional = light.type == kLightDirectional;
        // A directional light has no limited area on screen, so it keeps the scissor as it is.
        if (!directional)
            SetLightScissorRect(light.screenRects, viewportRect, 0, device);
        // Drawn at once instead of being added to the batch, because the next turn of the loop
        // overwrites the light values.
        batcher.DrawNodeNow(scratch.passContext, material, *object.shader, object.subShaderIndex, passIndex, subset, 0);
        if (!directional)
            ClearLightScissor(scissored, scissor, device);
    }
}

void SetupPassLights(const ForwardShaderRenderLoop& loop, ForwardShaderRenderLoopScratch& scratch, BatchRenderer& batcher,
                     int32_t lightMode, const ForwardLightsBlock& lights, bool receivesShadows)
{
    switch (lightMode)
    {
    case kPassLightModeVertex:
    case kPassLightModeVertexLM:
    case kPassLightModeVertexLMRGBM:
        // Vertex lights are set up under an identity world matrix, not under one left by an
        // earlier draw.
        scratch.device->SetWorldMatrix(Matrix4x4f::Identity());
        SetupVertexLitLights(lights.vertexLightCount, lights.GetVertexLights(), scratch.device->GetBuiltinState(),
                             scratch.passContext.keywords);
        break;
    case kPassLightModeForwardBase:
        SetupForwardBaseLights(lights, MakeLightTarget(scratch, batcher), loop.fallbacks);
        // A base pass takes shadows from the main light alone; shadows of the other pixel lights
        // are applied in DrawAdditiveLights.
        ApplyLightShadows(loop, scratch, batcher, lights.mainLight, receivesShadows);
        break;
    // Passes of other modes get no light setup here. Additive passes do not come this way, as the
    // draw job hands them to DrawAdditiveLights.
    default: break;
    }
}

// Draws the scratch's range of the sorted entries. The job carries the state that changes while
// drawing, and the user data is the loop shared by the whole stage.
void ForwardDrawJob(AsyncRenderJob* job, void* userData)
{
    auto& scratch = *static_cast<ForwardShaderRenderLoopScratch*>(job);
    ForwardShaderRenderLoop& loop = *static_cast<ForwardShaderRenderLoop*>(userData);
    GfxDevice& device = *scratch.device;
    const bool scissored = device.IsScissorEnabled();
    const GfxRectInt scissor = device.GetScissorRect();
    const RenderNodeQueue& nodes = loop.context->GetNodes();
    BatchRenderer batcher(scratch.passContext, nodes, loop.dynamicBatching);
    batcher.SetGrabPassCache(&loop.grabs);
    LightmapSTTracker lightmapST;
    LODFadeTracker lodFade;
    SHTracker harmonics;
    ReflectionProbeTracker reflections;
    ProbeVolumeTracker volumes;
    const ReflectionProbesContext& probes = loop.context->scene->GetReflectionProbes();
    // Every tracker has to begin before its first update, so that its built-ins start from known
    // values and not from those of an earlier loop.
    lightmapST.Begin(batcher);
    lodFade.Begin(batcher);
    harmonics.Begin(batcher);
    reflections.Begin(batcher, probes.defaultBlend);
    volumes.Begin(batcher);
    // Given to the harmonics tracker for every pass that is not a base pass, so ambient light is
    // not added again by additive passes.
    const SphericalHarmonicsL2 noHarmonics;
    ReflectionProbeBlend blend;

    // The default key has no material, and entries without a material are skipped, so the first
    // entry drawn always differs from it and sets up its state.
    DrawKey lastKey;
    const ForwardLightsBlock* lastLights = nullptr;
    int32_t lastLightMode = -1;
    for (uint32_t i = scratch.firstEntry; i < scratch.firstEntry + scratch.entryCount; ++i)
    {
        const ForwardPassEntry& entry = loop.passes[i];
        const RenderObjectEntry& object = loop.objects[size_t(entry.objectIndex)];
        const RenderNode& node = nodes.GetNode(static_cast<int>(object.nodeIndex));
        const SharedMaterialData* material = node.materials[object.materialSlot].sharedData;
        // Leaves before the last key and lights are updated, so the next entry is still compared
        // with the last one really handled.
        if (material == nullptr)
            continue;
        // A higher queue first draws what is pending, then calls the callback nodes up to it, so
        // these land between the queues. For queues 2000, 2000, 2450 this happens at the first and
        // third entry. The renderer sort key ranks above the queue, so the queue may also fall
        // again; the highest one reached is kept and nothing is repeated.
        if (object.queue > scratch.reachedQueue)
        {
            batcher.Flush();
            CallCallbackNodesUpTo(loop, scratch, object.queue);
            scratch.reachedQueue = object.queue;
        }
        const int32_t lightMode = LightModeOf(entry);
        const int32_t passIndex = PassIndexOf(entry);
        const ForwardLightsBlock& lights = loop.LightsOf(entry.objectIndex);
        const DrawKey key{material, object.shader, object.subShaderIndex, passIndex, LightmapIndexPair(node), ReceivesShadows(node)};
        // An additive entry always counts as a change, and so does the entry after it:
        // DrawAdditiveLights replaces lights, shadow keywords and the shader pass, so an equal key
        // would no longer mean that the state is still set.
        const bool stateChanged = lightMode == kPassLightModeForwardAdd || lastLightMode == kPassLightModeForwardAdd ||
                                  !(key == lastKey) || !SameLights(&lights, lastLights);
        lastKey = key, lastLights = &lights, lastLightMode = lightMode;

        // The node's own values are updated ahead of both draw paths below, so additive passes see
        // them too.
        lightmapST.Update(batcher, node);
        lodFade.Update(batcher, node.lodFade);
        harmonics.Update(batcher, lightMode == kPassLightModeForwardBase ? lights.harmonics : noHarmonics);
        ReflectionProbes::GetNodeReflectionData(probes, node, blend);
        reflections.Update(batcher, blend);
        if (!loop.probeVolumes.empty())
            volumes.Update(batcher, node.proxyVolumeIndex, loop.probeVolumes);
        if (lightMode == kPassLightModeForwardAdd)
        {
            DrawAdditiveLights(loop, scratch, batcher, object, *material, passIndex, lights);
            continue;
        }
        if (stateChanged)
        {
            // The order matters: the pending batch is drawn with the old state first, then lights
            // and lightmaps set their keywords, and only then is the pass applied, with the pass
            // context that holds those keywords.
            batcher.Flush();
            SetupPassLights(loop, scratch, batcher, lightMode, lights, key.receivesShadows);
            SetupNodeLightmaps(loop.lightmaps.GetNodeData(), node.rendererData.lightmapIndex, node.rendererData.dynamicLightmapIndex,
                               scratch.passContext.keywords, device.GetBuiltinState());
            batcher.ApplyShaderPass(scratch.passContext, *material, *object.shader, object.subShaderIndex, passIndex, false);
        }
        // A batch is drawn with its first node's per-renderer properties: other properties start a new one.
        if (batcher.GetPendingCount() > 0 && node.propertySheetHashes[0] != batcher.GetBatchSheetHash())
            batcher.Flush();
        // An entry that shares its state with the one before only joins the batch, so a run of
        // equal objects applies the shader pass once.
        batcher.Add(RenderNodeSubset{static_cast<int32_t>(object.nodeIndex), object.subsetIndex});
    }
    // The last batch must be drawn before the shadow keywords and the scissor are reset, as it
    // still depends on them.
    batcher.Flush();
    ClearShadowKeywords(scratch.passContext.keywords);
    ClearLightScissor(scissored, scissor, device);
    if (scratch.isLast)
        CallRemainingCallbackNodes(loop, scratch);
}

}

bool IsForwardPassUsable(const ForwardPassUse& use, int32_t passFlags, int32_t lightMode)
{
    // Tested ahead of the light mode, so with soft vegetation off even an Always pass with this
    // flag is dropped.
    if ((passFlags & Glazework::kPassFlagSoftVegetation) != 0 && !use.softVegetation)
        return false;
    // A vertex-lit object takes Always passes and exactly one vertex mode: Vertex when not
    // lightmapped, otherwise VertexLM or VertexLMRGBM depending on the encoding.
    if (use.vertexLitFallback)
    {
        switch (lightMode)
        {
        case kPassLightModeAlways: return true;
        case kPassLightModeVertex: return !use.lightmapped;
        case kPassLightModeVertexLM: return use.lightmapped && !use.rgbmLightmaps;
        case kPassLightModeVertexLMRGBM: return use.lightmapped && use.rgbmLightmaps;
        default: return false;
        }
    }
    switch (lightMode)
    {
    case kPassLightModeAlways:
    case kPassLightModeForwardBase: return true;
    // Without pixel lights an additive pass would have nothing to draw, so it is not listed.
    case kPassLightModeForwardAdd: return use.hasPixelLights;
    default: return false;
    }
}

void RunForwardRenderLoop(RenderLoopContext& context, const RenderObjectList& list, const CullResults& results, bool opaqueStage,
                          bool disableDynamicBatching, bool clearCamera, uint32_t)
{
    ForwardShaderRenderLoop loop(context);
    const QualitySetting* quality = QualitySettings::CurrentLevel();
    loop.vertexLitPath = results.parameters.renderingPath == kRenderingPathVertexLit;
    // A quality level with 4 pixel lights gives 4 on the forward path and 0 on the vertex-lit
    // path; without a quality level the limit is 0 as well.
    const int32_t pixelLightLimit = loop.vertexLitPath || quality == nullptr ? 0 : quality->pixelLightCount;
    const bool softVegetation = quality != nullptr && quality->softVegetation;
    loop.activeLights = &results.activeLights;
    loop.lightProbes.Fill(LightmapSettings::GetIfExists(), RenderSettings::Get());
    if (const LightProbeProxyVolumeManager* volumes = LightProbeProxyVolumeManager::Get(); volumes != nullptr && loop.lightProbes.HasProbes())
        loop.probeVolumes = volumes->GetVolumeData();
    // Copied because PrepareObject writes the chosen sub-shader into the entries, while the
    // caller's list is constant.
    loop.objects.assign(list.begin(), list.end());
    loop.lightListOffsets.resize_uninitialized(loop.objects.size());
    loop.passes.reserve(loop.objects.size());
    // Lights without a cookie fall back on the attenuation texture (point lights) and the scene's
    // default spot cookie (spot lights).
    loop.fallbacks = ResolveLightFallbackTextures(loop.attenuation, loop.defaultSpotCookie);
    PerObjectLightLists& candidates = context.scene->GetLightLists();
    // The per-object lists must be finished before PrepareObject reads the candidates from them.
    candidates.Wait();
    // Receivers are collected only in the opaque stage of the forward path.
    loop.shadows.Begin(results, opaqueStage && !loop.vertexLitPath);
    for (int i = 0; i < static_cast<int>(loop.objects.size()); ++i)
        PrepareObject(loop, i, candidates, softVegetation, pixelLightLimit);
    // Comes after the loop, when every receiver has been added.
    loop.shadows.StartJobs(results, *context.camera);

    // The comparison holds a pointer to this local, which in turn refers to the loop's objects, so
    // neither may change or go away until the sort is done.
    const ForwardSortData sortData{context.GetNodes(), loop.objects, UsesDistanceSort(*context.camera)};
    JobSetHandle sorted = opaqueStage ? SortRenderEntries(loop.passes.data(), loop.passes.size(), OpaquePassLess{&sortData})
                                      : SortRenderEntries(loop.passes.data(), loop.passes.size(), TransparentPassLess{&sortData});

    GfxDevice& device = GetMainGfxDevice();
    loop.shadows.RenderShadowMaps(*context.camera, GetGlobalShaderPassContext());
    loop.lightmaps.Acquire(GetGlobalShaderPassContext());
    // Set after the shadow maps, which are rendered from other points of view, so that the stage
    // draws with the camera's own.
    device.SetViewMatrix(context.worldToCamera);
    // The transparent stage must not clear, as it draws over what the opaque stage left.
    if (opaqueStage && clearCamera)
        ClearCamera(*context.camera, false);
    loop.dynamicBatching = kDynamicBatchingBuilt && !disableDynamicBatching;
    loop.startQueue = opaqueStage ? kOpaqueStartQueue : kFirstTransparentRenderQueue;
    loop.endQueue = opaqueStage ? kFirstTransparentRenderQueue : kRenderQueueEnd;

    // One scratch draws every entry: the draw jobs run one after the other on this thread anyway.
    ForwardShaderRenderLoopScratch scratch(context, 0, static_cast<uint32_t>(loop.passes.size()));
    // Callback nodes lie behind the ordinary ones, from GetNodeCount() up to GetSize(), so the
    // search starts there.
    scratch.nextCallbackNode = context.GetNodes().GetNodeCount();
    AsyncRenderJob* jobs[] = {&scratch};
    // The sort handle goes along because the job reads the entries in sorted order. The job is run
    // even when there are no entries, and then still calls the stage's callback nodes.
    device.ExecuteAsyncRenderJobs(1, &ForwardDrawJob, jobs, &loop, &sorted);
    // Callback nodes and draws may have changed the view matrix, so the camera's is set once more
    // for whatever follows.
    device.SetViewMatrix(context.worldToCamera);
}
