/*
 * Grabbing is split in two: Prepare reserves a texture and records what to copy, and Apply
 * performs the copy in the middle of the draws. Both key the sheets by name, with unnamed passes
 * under the default name.
 */
#include "Runtime/RenderLoops/GrabPassTextureCache.h"

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/RenderLoops/GrabPasses.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/ShaderPassContext.h"

bool GrabPassTextureCache::Prepare(const Glazework::Pass& pass, const Camera& camera)
{
    const bool unnamed = pass.grabTextureName < 0;
    const int32_t name = unnamed ? GetDefaultGrabName() : pass.grabTextureName;
    if (m_Sheets.count(name) != 0)
        return true;
    bool reused = false;
    RenderTexture* texture = GetGrabTexture(camera, name, unnamed, false, reused);
    if (texture == nullptr)
        return false;
    RenderSurfaceRef* source = texture->GetAntiAliasing() >= 2 ? texture->GetResolveSurface() : texture->GetColorSurface();
    if (source == nullptr)
        return false;
    GrabSheet& grab = m_Sheets.try_emplace(name, m_Label).first->second;
    grab.copySource = source;
    // The texture is sized from the active target, while this rectangle comes from the camera, so
    // it is clamped to what the texture can hold.
    grab.copyRect = RectfToPixelRect(camera.GetRenderRectangle());
    texture->ClampCopyRect(grab.copyRect.x, grab.copyRect.y, grab.copyRect.width, grab.copyRect.height);
    grab.sheet.SetTextureWithScaleOffset(name, texture, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
    grab.bits = uint8_t((unnamed ? kGrabUnnamed : 0) | (reused ? kGrabFilled : 0));
    GetGlobalShaderPassContext().properties.CopyTextureProperty(name, grab.sheet);
    return true;
}

void GrabPassTextureCache::Apply(int32_t nameID, ShaderPassContext& context)
{
    const int32_t name = nameID < 0 ? GetDefaultGrabName() : nameID;
    const auto found = m_Sheets.find(name);
    if (found == m_Sheets.end())
        return;
    GrabSheet& grab = found->second;
    // A named grab starts at 0, copies, becomes 2 and stops. An unnamed one goes from 1 to 3,
    // which still differs from 2, so it copies each time. A reused one starts at 2 and never
    // copies.
    if (grab.bits != kGrabFilled)
    {
        const GfxRectInt& rect = grab.copyRect;
        RenderTexture::CopyActiveToSurface(grab.copySource, rect.x, rect.y, rect.width, rect.height);
        grab.bits |= kGrabFilled;
    }
    context.properties.CopyTextureProperty(name, grab.sheet);
}
