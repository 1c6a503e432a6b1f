/*
 * Turns the culled nodes into an opaque and a transparent object list, then draws one camera from
 * them. The camera's sort data is set up first, because building the lists reads it; the rendering
 * path then decides whether a deferred loop or the forward loop takes the opaque list. Skybox,
 * motion vectors, opaque image filters and transparent objects follow in that order on every path,
 * with the camera's command buffer events run around most stages. The render loop context carries
 * the lists and the sort data between the steps.
 */
#include "Runtime/RenderLoops/RunCameraRenderLoop.h"

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Camera/Cameras/ReplacementSubShader.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/RenderLoops/CameraDepthTexturesFromObjects.h"
#include "Runtime/RenderLoops/CameraRender.h"
#include "Runtime/RenderLoops/CommandBufferExecution.h"
#include "Runtime/RenderLoops/DeferredShadingRenderLoop.h"
#include "Runtime/RenderLoops/DepthPass.h"
#include "Runtime/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/RenderLoops/MotionVectors.h"
#include "Runtime/RenderLoops/PrePassRenderLoop.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
constexpr uint32_t kCastShadowsOnly = 3;

// Restores the device's wireframe state however the render ends.
class WireframeRestorer
{
public:
    // Reads the state at construction, so it must be created before anything in the render changes
    // wireframe.
    explicit WireframeRestorer(GfxDevice& device) : m_Device(device), m_Wireframe(device.GetWireframe()) {}
    ~WireframeRestorer() { m_Device.SetWireframe(m_Wireframe); }
    // Not copyable: each copy would write the saved state back at the end of its own lifetime.
    WireframeRestorer(const WireframeRestorer&) = delete;
    WireframeRestorer& operator=(const WireframeRestorer&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Wireframe;
};

// Picks the queue in three steps: a custom queue of 0 or more wins, then the queue of a valid
// sub-shader, then the shader's own. An index of -1, used when there is no replacement shader,
// therefore ends at the shader's own queue.
int32_t QueueOf(const RenderNodeMaterial& material, const Shader& shader, int32_t subShaderIndex)
{
    if (material.customRenderQueue >= 0)
        return material.customRenderQueue;
    const Glazework::ParsedShader* parsed = shader.GetParsedForm();
    if (parsed == nullptr)
        return 0;
    const bool validSubShader = subShaderIndex >= 0 && size_t(subShaderIndex) < parsed->subShaders.size();
    return validSubShader ? parsed->GetRenderQueue(subShaderIndex) : parsed->renderQueue;
}

void AppendNodeObjects(RenderLoopContext& context, const CullResults& results, uint32_t nodeIndex)
{
    const RenderNode& node = context.GetNodes().GetNode(static_cast<int>(nodeIndex));
    if (node.rendererData.flags.GetCastShadows() == kCastShadowsOnly)
        return;
    const Vector3f center = node.rendererData.worldBounds.m_Center;
    const float viewDepth = ViewSpaceDepth(context.worldToCamera, center);
    // The perspective value is the negated squared distance, which saves a square root and keeps
    // the order: a centre offset by (3, 0, 4) gives -25, a nearer one a value closer to 0.
    const float sortDistance = context.sortByViewDepth ? viewDepth : -SqrMagnitude(center - context.cameraPosition);
    for (int slot = 0; slot < node.materialCount; ++slot)
    {
        const RenderNodeMaterial& material = node.materials[slot];
        if (material.sharedData == nullptr)
            continue;
        Shader* shader = results.replacementShader != nullptr ? results.replacementShader : material.sharedData->shader;
        if (shader == nullptr)
            continue;
        // Stays -1 unless a replacement shader is in use; with one, slots that match no sub-shader
        // are left out of both lists.
        int32_t subShader = -1;
        if (results.replacementShader != nullptr)
        {
            subShader = FindReplacementSubShader(*material.sharedData, *results.replacementShader, results.replacementTag);
            if (subShader < 0)
                continue;
        }
        // Narrowed to 16 bits so that it fits the low half of the entry's last field, below the
        // mesh ID: mesh 5 with subset 2 gives 5 * 65536 + 2 = 327682.
        const uint16_t subset = static_cast<uint16_t>(node.subsetIndices != nullptr ? node.subsetIndices[slot] : uint32_t(slot));
        const int32_t queue = QueueOf(material, *shader, subShader);
        const RenderObjectEntry entry{shader, material.sharedData->owner, nodeIndex, static_cast<int16_t>(queue), subset,
                                      static_cast<int16_t>(subShader), static_cast<uint16_t>(slot), sortDistance, -viewDepth,
                                      (node.meshID << 16) | subset};
        (queue <= kLastOpaqueRenderQueue ? context.opaqueObjects : context.transparentObjects).push_back(entry);
    }
}

// The forward loop's opaque stage between the camera's events 10 and 11.
void RunOpaqueStage(CameraRenderLoopState& state, const RenderObjectList& objects, const CullResults& results, bool clear)
{
    RunCameraEvent(state, kCameraEventBeforeForwardOpaque);
    RunForwardRenderLoop(*state.context, objects, results, true, false, clear, 0);
    RunCameraEvent(state, kCameraEventAfterForwardOpaque);
}
}

void SetupCameraSortData(RenderLoopContext& context)
{
    Camera& camera = *context.camera;
    context.worldToCamera = camera.GetWorldToCameraMatrix();
    context.cameraPosition = camera.GetWorldPosition();
    context.sortByViewDepth = camera.GetOrthographic();
}

void BuildRenderObjectLists(RenderLoopContext& context, const CullResults& results)
{
    // Entries are appended and the lists are not emptied here, so calling this twice on one
    // context lists every slot twice.
    const int count = context.GetNodes().GetSize();
    for (int i = 0; i < count; ++i)
        AppendNodeObjects(context, results, static_cast<uint32_t>(i));
}

void RunCameraRenderLoop(CameraRenderLoopState& state, int32_t renderingPath, const CullResults& results, ShadowMapCache&)
{
    RenderLoopContext& context = *state.context;
    GfxDevice& device = GetMainGfxDevice();
    // Declared before any drawing, so its destructor restores wireframe after the last stage.
    WireframeRestorer wireframe(device);
    // Must precede the list building, which computes each entry's depth and distance from these
    // values.
    SetupCameraSortData(context);
    BuildRenderObjectLists(context, results);
    device.SetSRGBWrite(IsLinearColorSpace());
    ShaderPassContext& passContext = GetGlobalShaderPassContext();
    // Only the deferred branch fills this; the forward path passes it to the last depth texture
    // call as constructed.
    DeferredLoopOutputs outputs;
    if (renderingPath == Camera::kRenderPathDeferredLighting || renderingPath == Camera::kRenderPathDeferredShading)
    {
        // The deferred loops draw what they can and hand the rest to the forward loop, into the
        // target they cleared; the depth already holds those objects, the depth-normals not yet.
        RenderObjectList forwardObjects(kMemTempJobAlloc);
        if (renderingPath == Camera::kRenderPathDeferredLighting)
            DoPrePassRenderLoop(context, context.opaqueObjects, forwardObjects, results, outputs);
        else
            DoDeferredRenderLoop(context, context.opaqueObjects, forwardObjects, results, outputs);
        RunOpaqueStage(state, forwardObjects, results, false);
        RenderIntoCameraDepthTextures(context, outputs.depthPassTarget, outputs.depthNormals, forwardObjects, outputs.depthIsCopy, true,
                                      passContext);
    }
    else
    {
        // Nothing has been drawn on this path yet, so here the forward loop does the clearing.
        RunOpaqueStage(state, context.opaqueObjects, results, true);
    }
    RunCameraEvent(state, kCameraEventBeforeSkybox);
    RenderCameraSkybox(*context.camera);
    RunCameraEvent(state, kCameraEventAfterSkybox);
    const uint32_t motionVectors = Camera::kDepthTextureDepth | Camera::kDepthTextureMotionVectors;
    // Both bits have to be set: a camera that asks for motion vectors without the depth texture
    // fails the comparison and gets none.
    if ((context.camera->GetDepthTextureMode() & motionVectors) == motionVectors)
        RenderMotionVectors(context);
    RunCameraEvent(state, kCameraEventBeforeImageEffectsOpaque);
    RunCameraImageFilters(*context.camera, passContext, true);
    RunCameraEvent(state, kCameraEventAfterImageEffectsOpaque);
    RunCameraEvent(state, kCameraEventBeforeForwardAlpha);
    // Runs without a clear, so that transparent objects blend over the opaque objects, the skybox
    // and the filtered image.
    RunForwardRenderLoop(context, context.transparentObjects, results, false, false, false, 0);
    RunCameraEvent(state, kCameraEventAfterForwardAlpha);
    RenderIntoCameraDepthTextures(context, outputs.depthPassTarget, outputs.depthNormals, context.transparentObjects, outputs.depthIsCopy,
                                  false, passContext);
}
