/*
 * Gathers what the passes of one deferred render share and draws the opaque objects from it. The
 * constructor sorts the objects, takes the surfaces bound at that moment as the camera's target
 * and fills the layer bits, probe lighting and lightmaps, so it has to run before a pass binds a
 * target of its own. DrawObjectPasses then walks the sorted order on each call, and
 * BindCameraTarget returns to the captured surfaces after passes that drew elsewhere.
 */
#include "Runtime/RenderLoops/DeferredLoopState.h"

#include "Runtime/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/RenderLoops/CompareRenderObjects.h"
#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/RenderLoops/BuiltinStateTrackers.h"
#include "Runtime/RenderLoops/DeferredObjects.h"
#include "Runtime/RenderLoops/DeferredRenderStates.h"
#include "Runtime/RenderLoops/DeferredTargets.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
float CurrentShadowDistance()
{
    // Without a quality level the distance is 0, and an object wholly in front of the camera then
    // counts as beyond it.
    const QualitySetting* quality = QualitySettings::CurrentLevel();
    return quality != nullptr ? quality->shadowDistance : 0.0f;
}

bool LightModeReadsProbeLighting(int32_t lightMode)
{
    return lightMode == kPassLightModeDeferred || lightMode == kPassLightModePrePassFinal;
}
}

DeferredLoopState::DeferredLoopState(RenderLoopContext& loopContext, const RenderObjectList& loopObjects)
    : context(&loopContext), objects(&loopObjects),
      order(SortDeferredObjects(loopContext.GetNodes(), loopObjects, UsesDeferredDistanceSort(*loopContext.camera))),
      cameraColor(GetMainGfxDevice().GetActiveRenderColorSurface(0)), cameraDepth(GetMainGfxDevice().GetActiveRenderDepthSurface()),
      cameraTarget(loopContext.camera->GetCurrentTargetTexture()), hdr(loopContext.camera->CalculateUsingHDR()),
      shadowDistance(CurrentShadowDistance())
{
    if (cameraTarget != nullptr)
        cameraTarget->Create();
    // Filled before anything is drawn, because the objects' references and the lights' read masks
    // must agree on which layer owns which bit.
    ComputeLayerStencilBits(layers, GetLayersExcludedByLights());
    lightProbes.Fill(LightmapSettings::GetIfExists(), RenderSettings::Get());
    lightmaps.Acquire(GetGlobalShaderPassContext());
}

uint32_t ComputeObjectStencilReference(const DeferredLoopState& loop, const RenderObjectEntry& entry, const RenderNode& node)
{
    const bool lit = IsLightmapped(node) || IsLitByLightProbes(loop.lightProbes, node);
    const bool beyond = IsBeyondShadowDistance(*loop.context, entry, node, loop.shadowDistance);
    // The device's own reference bits are merged in, so that writing the object's value does not
    // drop them.
    return ObjectStencilReference(lit, beyond, node.layer, loop.layers) | uint32_t(GetMainGfxDevice().GetStencilRefBits());
}

void DrawObjectPasses(const DeferredLoopState& loop, ShaderPassContext& passContext, int32_t lightMode, bool writeStencil)
{
    const RenderNodeQueue& nodes = loop.context->GetNodes();
    BatchRenderer batcher(passContext, nodes, false);
    LightmapSTTracker lightmapST;
    lightmapST.Begin(batcher);
    const bool lighting = LightModeReadsProbeLighting(lightMode);
    SHTracker harmonics;
    if (lighting)
        harmonics.Begin(batcher);
    // Null and -1 match no drawable object, so the first one sets up its state whatever its other
    // values are.
    const SharedMaterialData* lastMaterial = nullptr;
    int32_t lastPass = -1;
    uint32_t lastLightmaps = 0, lastReference = 0;
    for (int32_t index : loop.order)
    {
        const RenderObjectEntry& entry = (*loop.objects)[size_t(index)];
        const int32_t subShader = FindDeferredSubShader(entry, lightMode);
        const RenderNode& node = nodes.GetNode(int(entry.nodeIndex));
        const SharedMaterialData* material = node.materials[entry.materialSlot].sharedData;
        if (subShader < 0 || material == nullptr)
            continue;
        lightmapST.Update(batcher, node);
        if (lighting)
            UpdateObjectProbeSH(harmonics, batcher, loop.lightProbes, node, IsLitByLightProbes(loop.lightProbes, node));
        // The constant 0 keeps the reference from splitting batches when the stencil is not
        // written.
        const uint32_t reference = writeStencil ? ComputeObjectStencilReference(loop, entry, node) : 0;
        const uint32_t lightmaps = LightmapIndexPair(node);
        // An entry with a sub-shader index of its own must also have a parsed shader, as
        // FindDeferredSubShader returns that index without looking at the shader.
        const auto& passes = entry.shader->GetParsedForm()->subShaders[size_t(subShader)]->passes;
        for (size_t pass = 0; pass < passes.size(); ++pass)
        {
            // Such an index is not checked for the light mode either; if no pass matches, the
            // object draws nothing here.
            if (passes[pass]->GetLightMode() != lightMode)
                continue;
            if (material != lastMaterial || int32_t(pass) != lastPass || lightmaps != lastLightmaps || reference != lastReference)
            {
                // Queued draws belong to the state still applied, so they go out before it
                // changes. Three objects with references 192, 192 and 128 and otherwise equal
                // state make two batches.
                batcher.Flush();
                if (lighting)
                    SetupNodeLightmaps(loop.lightmaps.GetNodeData(), node.rendererData.lightmapIndex,
                                       node.rendererData.dynamicLightmapIndex, passContext.keywords, GetMainGfxDevice().GetBuiltinState());
                batcher.ApplyShaderPass(passContext, *material, *entry.shader, subShader, int32_t(pass), true);
                // Follows ApplyShaderPass so that the pass's own stencil state does not replace
                // the object's.
                if (writeStencil)
                    SetObjectStencil(GetMainGfxDevice(), reference);
                lastMaterial = material, lastPass = int32_t(pass), lastLightmaps = lightmaps, lastReference = reference;
            }
            batcher.Add(RenderNodeSubset{int32_t(entry.nodeIndex), entry.subsetIndex});
        }
    }
    // No state change follows the last batch, so it has to be sent out here.
    batcher.Flush();
}

void BindCameraTarget(const DeferredLoopState& loop)
{
    BindWithDepth(loop.cameraTarget, loop.cameraColor, loop.cameraDepth);
}
