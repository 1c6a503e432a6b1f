/*
 * Draws a list of renderers into a temporary render target with their materials' meta passes and
 * turns the result into a block of RGBA texels in memory. RenderAlbedo and RenderEmission share
 * one path: RenderMetaPassToImage sets up the device, draws and reads back, and PostProcessGIImage
 * then writes the caller's destination. The kind and the meta flags travel down the whole path;
 * they choose the target's colour handling, the shader globals and which materials take part.
 * Those globals live in the global shader pass context and must be set before the materials'
 * passes are applied. A material without a meta pass is replaced by the default material.
 */
#include "Runtime/GI/Enlighten/GIAlbedoRendering.h"

#include <utility>

#include "Runtime/Camera/Cameras/BuiltinStateValues.h"
#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GI/Enlighten/GIImagePostProcess.h"
#include "Runtime/GI/Enlighten/GIObjectLookups.h"
#include "Runtime/RenderLoops/DrawUtil.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/GfxDevice/Properties/DynamicPropertySheet.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
// Meta output is clamped just below 1 so that it never reads as a saturated texel.
constexpr float kMaxMetaOutputValue = 0.97f;

// The shader properties the meta passes read, held as FastPropertyName so the draws can address
// them by index.
struct MetaPropertyNames
{
    FastPropertyName vertexControl { "quorl_MetaVertexControl" };
    FastPropertyName fragmentControl { "quorl_MetaFragmentControl" };
    FastPropertyName oneOverOutputBoost { "quorl_OneOverOutputBoost" };
    FastPropertyName maxOutputValue { "quorl_MaxOutputValue" };
    FastPropertyName useLinearSpace { "quorl_UseLinearSpace" };
    FastPropertyName lightmapST { "quorl_LightmapST" };
    FastPropertyName dynamicLightmapST { "quorl_DynamicLightmapST" };
};

// Constructed on the first call instead of during static initialisation, and then shared by all
// later draws.
const MetaPropertyNames& Names()
{
    static const MetaPropertyNames names;
    return names;
}

// Without settings the boost is 1, which leaves its reciprocal neutral as well.
float AlbedoBoost()
{
    const LightmapSettings* settings = LightmapSettings::GetIfExists();
    return settings != nullptr ? settings->GetGISettings().m_AlbedoBoost : 1.0f;
}

// Fills the globals for one round of draws. The albedo kind switches albedo on even if its flag is
// missing, while emission depends on its flag alone. An emission render with only the emission
// flag gives a fragment control of (0, 1, 0, 0); an albedo render with only the albedo flag gives
// (1, 0, 0, 0).
void SetMetaGlobals(uint32_t metaFlags, GIMetaKind kind)
{
    ShaderPropertySheet& globals = GetGlobalShaderPassContext().properties;
    const float albedo = (metaFlags & kGIMetaFlagAlbedo) != 0 || kind == kGIMetaAlbedo ? 1.0f : 0.0f;
    const float emission = (metaFlags & kGIMetaFlagEmission) != 0 ? 1.0f : 0.0f;
    globals.SetVector(Names().vertexControl.index, Vector4f(0.0f, 1.0f, 0.0f, 0.0f));
    globals.SetVector(Names().fragmentControl.index, Vector4f(albedo, emission, 0.0f, 0.0f));
    // The shader gets the reciprocal, so a boost of 4 is handed over as 0.25.
    globals.SetFloat(Names().oneOverOutputBoost.index, 1.0f / AlbedoBoost());
    globals.SetFloat(Names().maxOutputValue.index, kMaxMetaOutputValue);
    globals.SetFloat(Names().useLinearSpace.index, IsLinearColorSpace() ? 1.0f : 0.0f);
}

// The exclusion bit wins over the emissive bit: lightmap flags of 1 draw emission, while 5 (1 + 4)
// and 4 do not. Without the emission meta flag the answer is no for every material.
bool DrawsEmissionOf(const Material& material, uint32_t metaFlags)
{
    const uint32_t flags = material.GetLightmapFlags();
    return (metaFlags & kGIMetaFlagEmission) != 0 && (flags & kMaterialRealtimeEmissive) != 0 && (flags & kMaterialEmissionExcluded) == 0;
}

// Draws each material slot of one renderer with the slot's own meta pass, or with the default
// material's pass where there is none. A slot that cannot be drawn is skipped and the others go
// on.
void DrawRendererMaterials(MeshRenderer& renderer, const GIRendererEntry& entry, GIMetaKind kind, uint32_t metaFlags,
                           Material* defaultMaterial, int32_t defaultPass)
{
    Mesh* mesh = renderer.GetCachedMesh();
    if (mesh == nullptr || renderer.GetMaterialCount() == 0)
        return;
    GfxDevice& device = GetMainGfxDevice();
    SetBuiltinVector(device.GetBuiltinState(), "quorl_LightmapST", entry.lightmapScaleOffset);
    SetBuiltinVector(device.GetBuiltinState(), "quorl_DynamicLightmapST", entry.lightmapScaleOffset);
    DynamicPropertySheet perDraw(kMemTempAlloc);
    perDraw.QueueProperty(ShaderPropertySheet::kRangeVector, Names().lightmapST.index, &entry.lightmapScaleOffset, sizeof(Vector4f));
    perDraw.QueueProperty(ShaderPropertySheet::kRangeVector, Names().dynamicLightmapST.index, &entry.lightmapScaleOffset, sizeof(Vector4f));
    // The queued values are merged into the sheet before the loop, because the one sheet serves
    // every slot's draw.
    perDraw.MergePendingProperties();
    for (int i = 0; i < renderer.GetMaterialCount(); ++i)
    {
        Material* material = PPtr<Material>(renderer.GetMaterialID(i)).Get();
        const int32_t ownPass = material != nullptr ? FindMetaPassIndex(*material) : -1;
        // Material and pass index are switched together, since a pass index means something only
        // for the material it was found in.
        Material* drawn = ownPass >= 0 ? material : defaultMaterial;
        const int32_t pass = ownPass >= 0 ? ownPass : defaultPass;
        // The same slot can print this more than once per image, because RenderMetaPassToImage
        // draws the renderers twice.
        if (drawn == nullptr || pass < 0)
        {
            PrintConsole("GI: material does not have Meta pass, and could not find default material. Object will not be affecting GI.\n");
            continue;
        }
        // Decided by the slot's own material, not by the one being drawn. A slot with a missing
        // material is therefore drawn with the default for albedo but left out for emission; a
        // realtime-emissive material lacking a meta pass still goes through the default material.
        if (kind == kGIMetaEmission && (material == nullptr || !DrawsEmissionOf(*material, metaFlags)))
            continue;
        const Shader* shader = drawn->GetShaderOrDefault();
        const int32_t subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
        // The sub-shader has to be the active one, because FindMetaPassIndex counted the passes
        // there. No binding means the pass could not be applied, so there is nothing to draw with.
        const VertexChannelBinding* binding = drawn->ApplyPass(pass, GetGlobalShaderPassContext(), subShader);
        if (binding == nullptr)
            continue;
        device.SetShaderPropertiesCopied(perDraw);
        DrawMesh(*binding, *mesh, renderer.GetSubsetIndex(i), renderer.GetCachedAdditionalStreamsMesh());
    }
}

// The full-size image lives only inside this call. If rendering fails, the destination keeps its
// former contents.
bool RenderAndPostProcess(GIMetaKind kind, int32_t width, int32_t height, const dynamic_array<GIRendererEntry>& renderers,
                          uint8_t* destination, int32_t downsampleCount, int32_t dilationPasses, uint32_t metaFlags, bool postProcess,
                          const ChartIndexMap* chartIndexMap)
{
    ImageBuffer image;
    if (!RenderMetaPassToImage(kind, width, height, renderers, metaFlags, image))
        return false;
    if (postProcess)
        PostProcessGIImage(image.View(), destination, downsampleCount, dilationPasses, chartIndexMap);
    return true;
}

// ARGB bytes to RGBA, in place.
void ReorderToRGBA(ImageBuffer& image)
{
    for (int32_t y = 0; y < image.GetHeight(); ++y)
    {
        // The pointer is fetched anew for every row, so the loop does not assume that rows follow
        // each other without padding.
        uint8_t* texel = image.View().Row(y);
        for (int32_t x = 0; x < image.GetWidth(); ++x, texel += 4)
        {
            // Alpha is saved first because the next line overwrites its byte: {255, 10, 20, 30}
            // becomes {10, 20, 30, 255}.
            const uint8_t alpha = texel[0];
            texel[0] = texel[1];
            texel[1] = texel[2];
            texel[2] = texel[3];
            texel[3] = alpha;
        }
    }
}
}

int32_t FindMetaPassIndex(const Material& material)
{
    const Shader* shader = material.GetShaderOrDefault();
    const Glazework::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    if (parsed == nullptr)
        return -1;
    const int32_t active = shader->GetActiveSubShaderIndex();
    // The sign is tested before the cast to an unsigned index.
    if (active < 0 || static_cast<size_t>(active) >= parsed->subShaders.size())
        return -1;
    const Glazework::SubShader& subShader = *parsed->subShaders[static_cast<size_t>(active)];
    // Searching from the end makes the last match win: with meta passes at 1 and 3 the result is
    // 3.
    for (int32_t pass = subShader.GetPassCount() - 1; pass >= 0; --pass)
    {
        if (subShader.passes[static_cast<size_t>(pass)]->GetLightMode() == kPassLightModeMeta)
            return pass;
    }
    return -1;
}

// Looks up the default material and its pass once for the whole list, then sets the globals before
// the first draw. It draws into whatever target and matrices the caller has made current.
void RenderRenderersMetaPass(uint32_t metaFlags, const dynamic_array<GIRendererEntry>& renderers, GIMetaKind kind)
{
    Material* defaultMaterial = Material::GetDefaultMaterial();
    const int32_t defaultPass = defaultMaterial != nullptr ? FindMetaPassIndex(*defaultMaterial) : -1;
    SetMetaGlobals(metaFlags, kind);
    for (const GIRendererEntry& entry : renderers)
    {
        // An instance ID that yields no mesh renderer is passed over, leaving its area of the
        // target undrawn.
        if (MeshRenderer* renderer = FindMeshRendererByInstanceID(entry.instanceID))
            DrawRendererMaterials(*renderer, entry, kind, metaFlags, defaultMaterial, defaultPass);
    }
}

// Takes a temporary target, draws the renderers filled and then as lines, reads the pixels back
// and reorders them. The image is resized before the target is requested, so it may have changed
// even when false is returned.
bool RenderMetaPassToImage(GIMetaKind kind, int32_t width, int32_t height, const dynamic_array<GIRendererEntry>& renderers,
                           uint32_t metaFlags, ImageBuffer& image)
{
    image.Reformat(width, height, kTexFormatARGB32, true);
    // Emission always goes to a linear target, while albedo follows the project's colour space.
    // The device's sRGB write state is matched to the target below.
    const int32_t readWrite = kind == kGIMetaEmission ? TempRenderTexturePool::kReadWriteLinear : TempRenderTexturePool::kReadWriteFollowColorSpace;
    RenderTexture* target = GetRenderBufferManager().GetTempBuffer(width, height, 0, kRTFormatARGB32, 0, readWrite, 0, 1);
    if (target == nullptr)
        return false;
    GfxDevice& device = GetMainGfxDevice();
    // A frame is opened only when none is running, and only that one is closed again, so a call
    // from inside a frame leaves the caller's frame open.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();
    const bool sRGBWrite = device.GetSRGBWrite();
    device.SetSRGBWrite(target->GetSRGB());
    RenderTexture::SetActive(target);
    // Clearing alpha to 0 as well is what lets undrawn texels be told from black ones.
    device.Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
    bool readBack = false;
    {
        // The inner block bounds the matrix changes: the saved matrices are put back at its end,
        // before the target is released.
        ScopedDeviceMatrices savedMatrices(device);
        Matrix4x4f projection;
        // Maps the square from 0 to 1 onto the whole target, the same range that normalised UVs
        // cover.
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(Matrix4x4f::Identity());
        device.SetWorldMatrix(Matrix4x4f::Identity());
        RenderRenderersMetaPass(metaFlags, renderers, kind);
        // Drawn again as lines: thin triangles still cover every texel they cross (devices
        // without wireframe draw the same triangles again).
        const bool wireframe = device.GetWireframe();
        device.SetWireframe(true);
        RenderRenderersMetaPass(metaFlags, renderers, kind);
        device.SetWireframe(wireframe);
        PixelImageView view = image.View();
        // Has to happen before the target goes back to the pool, where its contents could be
        // replaced.
        readBack = device.ReadbackImage(view, 0, 0, width, height, 0, 0);
    }
    GetRenderBufferManager().ReleaseTempBuffer(target);
    if (beganFrame)
        device.EndFrame();
    ReorderToRGBA(image);
    device.SetSRGBWrite(sRGBWrite);
    RenderTexture::SetActive(nullptr);
    return readBack;
}

bool RenderAlbedo(int32_t width, int32_t height, const dynamic_array<GIRendererEntry>& renderers, uint8_t* destination,
                  int32_t downsampleCount, int32_t dilationPasses, uint32_t metaFlags, bool postProcess, const ChartIndexMap* chartIndexMap)
{
    // The device's existence is tested first, because the second test already uses the device.
    if (!HasMainGfxDevice() || GetMainGfxDevice().GetRenderer() == kGfxRendererNone)
    {
        ErrorString("Error: Global Illumination requires a graphics device to render albedo.");
        return false;
    }
    return RenderAndPostProcess(kGIMetaAlbedo, width, height, renderers, destination, downsampleCount, dilationPasses, metaFlags, postProcess,
                                chartIndexMap);
}

// Has no device test of its own. RefreshSystemMaterials calls it only after RenderAlbedo has
// succeeded, and another caller needs to make sure of a usable device likewise.
bool RenderEmission(int32_t width, int32_t height, const dynamic_array<GIRendererEntry>& renderers, uint8_t* destination,
                    int32_t downsampleCount, int32_t dilationPasses, uint32_t metaFlags, bool postProcess, const ChartIndexMap* chartIndexMap)
{
    return RenderAndPostProcess(kGIMetaEmission, width, height, renderers, destination, downsampleCount, dilationPasses, metaFlags,
                                postProcess, chartIndexMap);
}
