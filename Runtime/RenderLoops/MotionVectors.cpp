/*
 * Builds the motion texture in two layers: a full-screen pass writes the motion that comes from
 * the camera, then the objects that need motion of their own are drawn over it. The target is
 * bound first, because the camera pass depends on which depth buffer it got; the object entries
 * are then collected, sorted and drawn, and the camera's target and viewport are put back. Entries
 * refer to context.opaqueObjects by index, so that list must not change between collecting and
 * drawing. The built-in material's shared data stays referenced until the draws are flushed.
 */
#include "Runtime/RenderLoops/MotionVectors.h"

#include <cmath>

#include "Runtime/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/Effects/BuiltinShaderMaterial.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/RenderLoops/CompareRenderObjects.h"
#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/RenderLoops/DeferredLighting.h"
#include "Runtime/RenderLoops/ForwardPassSort.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/RenderLoops/SortRenderEntries.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
constexpr int32_t kMotionShaderPasses = 3;
// Camera motion with the camera target's depth, or with the motion texture's own depth buffer.
constexpr int32_t kCameraMotionSharedDepthPass = 1;
constexpr int32_t kCameraMotionOwnDepthPass = 2;
// Renderers whose motion comes from last frame's skinned vertices are drawn even when they stand still.
constexpr uint32_t kForcedMotionBit = 1u << 9;
constexpr float kUnmovedTolerance = 1e-5f;
constexpr float kMotionDepthBias = -0.001f;

// One object draw: the pass to use and a copy of last frame's world matrix. The material pointer
// is borrowed, either from the built-in data that RenderMotionVectors keeps referenced or from the
// render node, so entries must not outlive the frame's nodes.
struct MotionVectorEntry
{
    const SharedMaterialData* material;
    const Shader* shader;
    int32_t subShaderIndex;
    int32_t passIndex;
    int32_t objectIndex;
    Matrix4x4f previousWorld;
};

struct MotionPassNames
{
    int32_t hasLastPositionData = FastPropertyName::GetOrCreateID("_HasLastPositionData");
    int32_t previousM = FastPropertyName::GetOrCreateID("_PreviousM");
    int32_t previousVP = FastPropertyName::GetOrCreateID("_PreviousVP");
    int32_t depthBias = FastPropertyName::GetOrCreateID("_MotionVectorDepthBias");
    int32_t texture = FastPropertyName::GetOrCreateID("_CameraMotionVectorsTexture");
};

const MotionPassNames& MotionPassPropertyNames()
{
    // The names are looked up once, on the first call, and the ids are reused afterwards.
    static const MotionPassNames names;
    return names;
}

// The first "MOTIONVECTORS" pass of the shader's active sub-shader; -1 when it has none.
int32_t FindMotionVectorPass(const Shader& shader)
{
    const Glazework::ParsedShader* parsed = shader.GetParsedForm();
    const int32_t active = shader.GetActiveSubShaderIndex();
    if (parsed == nullptr || active < 0 || size_t(active) >= parsed->subShaders.size())
        return -1;
    const Glazework::SubShader& subShader = *parsed->subShaders[size_t(active)];
    for (int32_t i = 0; i < subShader.GetPassCount(); ++i)
        if (subShader.passes[size_t(i)]->GetLightMode() == kPassLightModeMotionVectors)
            return i;
    return -1;
}

bool SameWithin(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance)
{
    // The tolerance is absolute and applies to each element on its own: with 1e-5, a translation
    // that changes by 0.000005 counts as unmoved and one that changes by 0.00002 as moved.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m_Data[i] - b.m_Data[i]) > tolerance)
            return false;
    return true;
}

Material* GetMotionVectorMaterial()
{
    static PPtr<Material> material;
    Shader* shader = GetBuiltinShader(kBuiltinShaderMotionVectors);
    // The pass count is checked because the camera passes are addressed by the fixed indices 1 and
    // 2, which exist only when the shader has at least three passes.
    if (shader == nullptr || !shader->IsSupported() || GetActivePassCount(*shader) < kMotionShaderPasses)
        return nullptr;
    return GetBuiltinShaderMaterial(kBuiltinShaderMotionVectors, material, kMotionShaderPasses, Object::kHideAndDontSave);
}

// The opaque objects to draw: those with motion vectors on that have their own pass, moved, or
// are forced; the others keep the camera's motion.
void CollectMotionVectorEntries(const RenderLoopContext& context, const SharedMaterialData& builtin, int32_t builtinPass,
                                dynamic_array<MotionVectorEntry>& entries)
{
    const RenderNodeQueue& nodes = context.GetNodes();
    for (size_t i = 0; i < context.opaqueObjects.size(); ++i)
    {
        const RenderObjectEntry& object = context.opaqueObjects[i];
        const RenderNode& node = nodes.GetNode(static_cast<int>(object.nodeIndex));
        const uint32_t flags = node.rendererData.flags.Get();
        if ((flags & RendererFlags::kMotionVectors) == 0)
            continue;
        // A shader with its own motion pass is drawn even when the matrices match, since comparing
        // matrices can't show motion that the shader produces itself.
        const int32_t ownPass = object.shader != nullptr ? FindMotionVectorPass(*object.shader) : -1;
        const bool forced = (flags & kForcedMotionBit) != 0;
        if (!forced && ownPass < 0 && SameWithin(node.rendererData.previousWorldMatrix, node.rendererData.worldMatrix, kUnmovedTolerance))
            continue;
        // Starts out as a draw with the built-in pass; an object with its own pass replaces the
        // material, shader, sub-shader and pass together, because a pass index means something
        // only within its sub-shader.
        MotionVectorEntry entry{&builtin, builtin.shader, builtin.shader->GetActiveSubShaderIndex(), builtinPass, int32_t(i),
                                node.rendererData.previousWorldMatrix};
        if (ownPass >= 0)
        {
            entry.material = node.materials[object.materialSlot].sharedData;
            entry.shader = object.shader;
            entry.subShaderIndex = object.shader->GetActiveSubShaderIndex();
            entry.passIndex = ownPass;
        }
        // The node's material slot may have no shared data; such an object is left out and keeps
        // the camera's motion.
        if (entry.material != nullptr)
            entries.push_back(entry);
    }
}

// Sorts by coarse distance before mesh, so objects in the same distance bucket are grouped by mesh
// and the exact distance decides only after that. The object index comes last: it differs for each
// entry, so no two entries tie and the order doesn't depend on the sort algorithm.
struct MotionVectorEntryLess
{
    const RenderLoopContext* context;
    bool operator()(const MotionVectorEntry& first, const MotionVectorEntry& second) const
    {
        using namespace forwardsort;
        const RenderObjectEntry& a = context->opaqueObjects[size_t(first.objectIndex)];
        const RenderObjectEntry& b = context->opaqueObjects[size_t(second.objectIndex)];
        const RenderNode& na = context->GetNodes().GetNode(static_cast<int>(a.nodeIndex));
        const RenderNode& nb = context->GetNodes().GetNode(static_cast<int>(b.nodeIndex));
        return LessByKeys(Ascending(na.rendererData.sortKey, nb.rendererData.sortKey), Ascending(a.queue, b.queue),
                          Ascending(CoarseDistanceBucket(a.sortDistance), CoarseDistanceBucket(b.sortDistance)),
                          Descending(a.meshKey, b.meshKey), Descending(a.sortDistance, b.sortDistance),
                          Descending(na.proxyVolumeIndex, nb.proxyVolumeIndex), Ascending(first.objectIndex, second.objectIndex));
    }
};

void DrawMotionVectorEntries(const RenderLoopContext& context, const dynamic_array<MotionVectorEntry>& entries,
                             const Matrix4x4f& previousViewProjection, ShaderPassContext& passContext)
{
    const RenderNodeQueue& nodes = context.GetNodes();
    BatchRenderer batcher(passContext, nodes, false);
    const MotionPassNames& names = MotionPassPropertyNames();
    for (const MotionVectorEntry& entry : entries)
    {
        const RenderObjectEntry& object = context.opaqueObjects[size_t(entry.objectIndex)];
        const RenderNode& node = nodes.GetNode(static_cast<int>(object.nodeIndex));
        const bool forced = (node.rendererData.flags.Get() & kForcedMotionBit) != 0;
        // These values are set again before each draw because the previous matrix and the forced
        // flag differ from object to object.
        ShaderPropertySheet& sheet = batcher.GetPropertySheet();
        sheet.SetFloat(names.hasLastPositionData, forced ? 1.0f : 0.0f);
        sheet.SetFloat(names.depthBias, kMotionDepthBias);
        sheet.SetMatrix(names.previousVP, previousViewProjection);
        sheet.SetMatrix(names.previousM, entry.previousWorld);
        // Forced renderers also ask for the alternate draw callback, in step with the
        // _HasLastPositionData value of 1 set above.
        batcher.DrawNodeNow(passContext, *entry.material, *entry.shader, entry.subShaderIndex, entry.passIndex,
                            RenderNodeSubset{int32_t(object.nodeIndex), int32_t(object.subsetIndex)},
                            forced ? BatchRenderer::kDrawWithAlternateCallback : 0);
    }
    // Flushed here, while the motion texture is still bound and the built-in shared data is still
    // referenced by the caller.
    batcher.Flush();
}

// The motion texture: the size and depth buffer of the camera's intermediate target when it has
// no multisampling, else the camera's pixel size with a depth buffer of its own. Bound, and the
// camera-motion pass that goes with the depth returned.
RenderTexture* BeginMotionTexture(CameraRenderLoopState& state, Camera& camera, int32_t& cameraPass)
{
    RenderTexture* target = RenderTexture::GetCreatedOrNull(camera.GetCurrentTargetTexture());
    // Depth can be shared only with a single-sampled target, because the motion texture is
    // single-sampled and surfaces bound together must agree. A target with 4 samples fails the
    // test, and the motion texture then gets its own 24-bit depth.
    const bool shareDepth = target != nullptr && target->GetAntiAliasing() < 2 && target->GetDepthSurface() != nullptr;
    const Rectf pixels = camera.GetPixelViewportRect();
    // A shared depth buffer forces the full size of the target, even when the camera draws into
    // only part of it. Otherwise the viewport size is used with its fraction cut off, so 1279.5
    // becomes 1279.
    const int32_t width = shareDepth ? target->GetDataWidth() : int32_t(pixels.width);
    const int32_t height = shareDepth ? target->GetDataHeight() : int32_t(pixels.height);
    RenderTexture* motion = GetRenderBufferManager().GetTempBuffer(width, height, shareDepth ? kDepthFormatNone : kDepthFormat24,
                                                                   kRTFormatRGHalf, 0, TempRenderTexturePool::kReadWriteLinear, 0, 1);
    // Returns before anything is bound, so on failure the caller has no target or viewport to
    // restore.
    if (motion == nullptr || !motion->Create())
        return nullptr;
    motion->SetName("Camera MotionVectors");
    SetBuiltinRenderTexture(state, kBuiltinSlotMotionVectors, motion);
    RenderSurfaceRef* color = motion->GetColorSurface();
    RenderTexture::SetActiveSurfaces(1, &color, shareDepth ? target->GetDepthSurface() : motion->GetDepthSurface(), &motion, 0, -1, 0, 0);
    // A shared depth buffer must keep its contents, since it holds the scene depth drawn so far.
    // The texture's own buffer comes from a pool with unknown contents, so it is cleared to the
    // far value of 1.
    if (!shareDepth)
        GetMainGfxDevice().Clear(kGfxClearDepth, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
    cameraPass = shareDepth ? kCameraMotionSharedDepthPass : kCameraMotionOwnDepthPass;
    return motion;
}
}

void RenderMotionVectors(RenderLoopContext& context)
{
    Material* material = GetMotionVectorMaterial();
    const int32_t builtinPass = material != nullptr ? FindMotionVectorPass(*material->GetShader()) : -1;
    // Leaving here or at the next check changes no device state and leaves no reference to give
    // back.
    if (builtinPass < 0)
        return;
    // This reference is given back at the end of the function, whether or not the motion texture
    // could be made.
    SharedMaterialData* builtin = material->AcquireSharedData();
    if (builtin == nullptr)
        return;
    Camera& camera = *context.camera;
    const Matrix4x4f previousViewProjection = camera.GetPreviousViewProjection();
    int32_t cameraPass = kCameraMotionOwnDepthPass;
    ShaderPassContext& passContext = GetGlobalShaderPassContext();
    GfxDevice& device = GetMainGfxDevice();
    // The camera may draw into part of its target; the stages after this one draw there again.
    const GfxRectInt cameraViewport = device.GetViewport();
    if (RenderTexture* motion = BeginMotionTexture(*context.state, camera, cameraPass))
    {
        material->SetMatrix(MotionPassPropertyNames().previousVP, previousViewProjection);
        // When the pass can't be applied, only the full-screen layer is skipped; the objects are
        // still drawn. The quad's distance lies just beyond the far plane: 1001 for a far plane of
        // 1000.
        if (const VertexChannelBinding* pass = material->ApplyPass(cameraPass, passContext))
            DrawLightQuad(camera, *pass, Rectf(0.0f, 0.0f, 1.0f, 1.0f), camera.GetFar() * 1.001f);
        dynamic_array<MotionVectorEntry> entries(kMemTempJobAlloc);
        CollectMotionVectorEntries(context, *builtin, builtinPass, entries);
        // The sort must finish before drawing starts, and its comparison reads the context through
        // a pointer.
        SortRenderEntriesAndWait(entries.data(), entries.size(), MotionVectorEntryLess{&context});
        // Set after the full-screen quad so that the objects are drawn with the camera's view.
        device.SetViewMatrix(context.worldToCamera);
        DrawMotionVectorEntries(context, entries, previousViewProjection, passContext);
        RenderTexture::SetActive(camera.GetCurrentTargetTexture());
        // Restored after the target is bound, as binding a target can reset the viewport to its
        // full size.
        device.SetViewport(cameraViewport);
        // Published only after the camera's target is bound again, so that later shaders don't
        // sample a texture that is still being drawn into.
        passContext.properties.SetTexture(MotionPassPropertyNames().texture, motion);
    }
    builtin->Release();
}
