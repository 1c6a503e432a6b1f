/*
 * Draws a source texture over a target as a full-screen quad, once for each material or shader
 * pass requested. Each drawing route checks the pass number, then shares one path that binds the
 * target, sets a unit orthographic projection and draws the passes that apply. The copy blit uses
 * a lazily created material, or grabs the active target when it has a destination but no source.
 * The image filter chain state is shared with callers through a reference and influences which
 * depth surface a destination gets.
 */
#include "Runtime/Camera/Cameras/GraphicsBlit.h"

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/Camera/Settings/HiddenShaders.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
constexpr int32_t kBlitHideAndDontSave = 61;
constexpr float kQuadDepth = 0.1f;
// A usage value of textures whose image fills only part of their GPU texture.
constexpr int32_t kPartialImageUsage = 6;

// Held by reference: the object system owns the material, and shutdown only forgets it.
PPtr<Material> s_BlitCopyMaterial;
// One state for the whole process: whoever runs the filter chain writes it through
// GetImageFilterChainState, and GetBlitTargetSurfaces reads it.
ImageFilterChainState s_ChainState;

const InitCleanupRegistration s_ForgetCopyMaterial(nullptr, [](void*) { s_BlitCopyMaterial = PPtr<Material>(); });

int32_t MainTexName()
{
    static const int32_t s_Name = FastPropertyName::GetOrCreateID("_MainTex");
    return s_Name;
}

// The part of the source the quad samples: all of it, or the image inside a larger GPU texture.
Vector2f SampledExtent(const Texture* source)
{
    // An image of 100 x 50 in a GPU texture of 128 x 64 gives (0.78125, 0.78125), so the quad
    // never reaches the unused border. The size checks also keep the divisions below from dividing
    // by zero.
    if (source == nullptr || source->GetLightmapFormat() != kPartialImageUsage || source->GetGPUWidth() <= 0 ||
        source->GetGPUHeight() <= 0)
        return Vector2f(1.0f, 1.0f);
    return Vector2f(float(source->GetDataWidth()) / float(source->GetGPUWidth()),
                    float(source->GetDataHeight()) / float(source->GetGPUHeight()));
}

void DrawFullScreenQuad(GfxDevice& device, const VertexChannelBinding* binding, const Vector2f& extent, bool flipped)
{
    const float left = 0.0f, right = extent.x;
    float low = 0.0f, high = extent.y;
    // Swapping the v range turns the image over while the vertices, and so the winding, stay the
    // same. With extent.y = 1 the bottom edge then samples v = 1 and the top edge v = 0.
    if (flipped)
        std::swap(low, high);
    device.ImmediateBegin(kPrimitiveQuads, binding);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Each row is x, y, u, v. The positions span the unit square that the projection covers, so
    // the quad fills the viewport whatever the extent.
    const float corners[4][4] = {{0, 0, left, low}, {0, 1, left, high}, {1, 1, right, high}, {1, 0, right, low}};
    for (const auto& corner : corners)
    {
        device.ImmediateTexCoordAll(corner[2], corner[3], 0.0f);
        device.ImmediateVertex(corner[0], corner[1], kQuadDepth);
    }
    device.ImmediateEnd();
}

// Binds the destination when the caller asks, or when the active target is multisampled and
// has to be resolved on the switch.
void BindBlitTarget(RenderTexture* destination, bool forceTarget, int cubeFace)
{
    const RenderTexture* active = RenderTexture::GetActive(0);
    const bool multisampled = active != nullptr && active->GetAntiAliasing() > 1;
    // Without a forced target, a single-sampled active target stays bound and the quad goes there;
    // destination is then not consulted.
    if (!forceTarget && !multisampled)
        return;
    RenderSurfaceRef* color = nullptr;
    RenderSurfaceRef* depth = nullptr;
    GetBlitTargetSurfaces(destination, color, depth);
    const uint32_t flags = multisampled ? static_cast<uint32_t>(RenderTexture::kActiveResolveAll) : 0u;
    RenderTexture::SetActiveSurfaces(1, &color, depth, &destination, 0, cubeFace, 0, flags);
}

// Binds the target, then draws the quad with each pass of the range (-1: all) that applies, under
// a unit orthographic projection; the source is sampled flipped when it was rendered upside down.
template<class ApplyPass>
void DrawBlitPasses(Texture* source, RenderTexture* destination, bool forceTarget, int cubeFace, int pass, int passCount,
                    ApplyPass&& applyPass)
{
    BindBlitTarget(destination, forceTarget, cubeFace);
    // A negative texel height marks a source that is stored upside down.
    const bool flipped = source != nullptr && source->GetTexelSizeY() < 0.0f;
    const Vector2f extent = SampledExtent(source);
    GfxDevice& device = GetMainGfxDevice();
    // Restores the caller's matrices once the last pass is drawn.
    ScopedDeviceMatrices savedMatrices(device);
    LoadUnitOrthoProjection(0, device, -1.0f, 100.0f);
    // With three passes, -1 gives 0 to 2 and 1 gives just pass 1. A material without passes gives
    // 0 to -1, so nothing is drawn.
    const int first = pass == -1 ? 0 : pass;
    const int last = pass == -1 ? passCount - 1 : pass;
    for (int index = first; index <= last; ++index)
        if (const VertexChannelBinding* binding = applyPass(index))
            DrawFullScreenQuad(device, binding, extent, flipped);
}
}

ImageFilterChainState& GetImageFilterChainState()
{
    return s_ChainState;
}

// Finds the colour and depth surfaces to bind for a texture, with null meaning the back buffer. A
// texture not yet created is created here; if that fails, the result is false and both surfaces
// stay null.
bool GetBlitTargetSurfaces(RenderTexture* texture, RenderSurfaceRef*& color, RenderSurfaceRef*& depth)
{
    color = depth = nullptr;
    if (texture == nullptr)
    {
        GfxDevice& device = GetMainGfxDevice();
        color = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
        return true;
    }
    if (!texture->IsCreated() && !texture->Create())
        return false;
    RenderTexture* chainSource = s_ChainState.source;
    // Inside a filter callback, the chain's destination is paired with the depth of the chain's
    // source, so passes can test against the depth already there. The sizes must match: for a 1920
    // x 1080 source, a 1920 x 1080 destination borrows its depth, while a 960 x 540 one keeps its
    // own.
    const bool borrowsDepth = texture == s_ChainState.destination && s_ChainState.insideCallback && chainSource != nullptr &&
                              chainSource->GetDataWidth() == texture->GetDataWidth() &&
                              chainSource->GetDataHeight() == texture->GetDataHeight();
    // If the chain source cannot be created, the texture falls back to its own depth surface
    // below.
    if (borrowsDepth && (chainSource->IsCreated() || chainSource->Create()))
    {
        color = texture->GetColorSurface();
        depth = chainSource->GetDepthSurface();
        return true;
    }
    color = texture->GetColorSurface();
    depth = texture->GetDepthSurface();
    return true;
}

void GraphicsBlit(ShaderPassContext& context, Texture* source, RenderTexture* destination, Material& material, int pass,
                  bool forceTarget, int cubeFace, const Vector2f& scale, const Vector2f& offset)
{
    const int passCount = material.GetPassCount();
    // Checked before anything is bound, so a bad pass number leaves the active target unchanged.
    // With two passes, -1, 0 and 1 are accepted.
    if (pass < -1 || pass >= passCount)
    {
        ErrorString(FormatString("Invalid pass number (%d) for Graphics.Blit (Material \"%s\" with %d passes)", pass,
                           material.GetName(), passCount).c_str());
        return;
    }
    // The source goes into a temporary sheet rather than the material, so the material's own main
    // texture survives the blit.
    ShaderPropertySheet sheet(kMemTempAlloc);
    if (source != nullptr && material.HasProperty(MainTexName()))
    {
        sheet.SetTexture(MainTexName(), source);
        if (scale != Vector2f(1.0f, 1.0f) || offset != Vector2f(0.0f, 0.0f))
            sheet.SetTextureScaleOffset(MainTexName(), scale, offset);
    }
    DrawBlitPasses(source, destination, forceTarget, cubeFace, pass, passCount, [&](int index) {
        const VertexChannelBinding* binding = material.ApplyPass(index, context);
        // Set after the pass is applied, so that the source overrides the main texture the
        // material just supplied.
        if (binding != nullptr)
            GetMainGfxDevice().SetShaderPropertiesCopied(sheet);
        return binding;
    });
}

// Draws with the passes of the shader's active subshader, taking property values from the given
// material data. The source is not bound here: it only decides flipping and sampled extent, so the
// data must already hold the texture.
void BlitWithShaderPasses(ShaderPassContext& context, Texture* source, RenderTexture* destination, const SharedMaterialData& data,
                          const Shader& shader, const char* materialName, int pass, bool forceTarget, int cubeFace)
{
    const Glazework::ParsedShader* parsed = shader.GetParsedForm();
    const int32_t subShaderIndex = shader.GetActiveSubShaderIndex();
    // Without a parsed form or a valid active subshader there are no passes to draw, and the call
    // ends silently.
    if (parsed == nullptr || subShaderIndex < 0 || size_t(subShaderIndex) >= parsed->subShaders.size())
        return;
    const Glazework::SubShader& subShader = *parsed->subShaders[size_t(subShaderIndex)];
    const int passCount = subShader.GetPassCount();
    if (pass < -1 || pass >= passCount)
    {
        ErrorString(FormatString("Invalid pass number (%d) for Graphics.Blit. Material=%s, npasses=%d", pass, materialName, passCount).c_str());
        return;
    }
    DrawBlitPasses(source, destination, forceTarget, cubeFace, pass, passCount, [&](int index) {
        return data.ApplyPassWithKeywords(context, &shader, *subShader.passes[size_t(index)], index);
    });
}

void BlitCopy(ShaderPassContext& context, Texture* source, RenderTexture* destination)
{
    // Only a null source with a real destination takes the grab path below; two nulls still draw,
    // to the screen and without a source texture.
    if (source != nullptr || destination == nullptr)
    {
        if (Material* material = GetBlitCopyMaterial())
            GraphicsBlit(context, source, destination, *material, -1, true, -1, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
        return;
    }
    const CameraRegistry* registry = GetCameraRegistryIfExists();
    const Camera* camera = registry != nullptr ? registry->GetCurrentCamera() : nullptr;
    // The grab covers the current camera's pixel rectangle, or an area of the destination's size
    // from the origin when no camera is current.
    GfxRectInt rect{0, 0, destination->GetDataWidth(), destination->GetDataHeight()};
    if (camera != nullptr)
        rect = RectfToPixelRect(camera->GetRenderRectangle());
    destination->GrabFromActiveTarget(rect.x, rect.y, rect.width, rect.height);
}

// Writes the texture into the material itself, where it stays after the blit, and resets scale and
// offset so earlier values do not shift the image.
void SetBlitMainTexture(Material& material, Texture* texture)
{
    if (!material.HasProperty(MainTexName()))
        return;
    material.SetTexture(MainTexName(), texture);
    material.SetTextureScaleAndOffset(MainTexName(), Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
}

Material* GetBlitCopyMaterial()
{
    // The reference yields null before the first use, and the material is then made again from the
    // hidden shader. A missing shader is not remembered, so the next call tries again.
    if (Material* material = s_BlitCopyMaterial.Get())
        return material;
    Shader* shader = FindHiddenShader("Hidden/BlitCopy", "Internal-BlitCopy.shader");
    if (shader == nullptr)
    {
        ErrorString("Unable to use Blit. Shader is not yet initialized!");
        return nullptr;
    }
    Material* material = Material::CreateForShader(shader, kBlitHideAndDontSave);
    s_BlitCopyMaterial = PPtr<Material>(material->GetInstanceID());
    return material;
}
