/*
 * Passes a camera's image from a source texture through its filters to a final destination, each
 * output becoming the next input. Prepare fills two target slots: the first takes the scene with
 * its depth, the second carries the opaque chain's result to the later chain. Run for the
 * after-everything pass must come last, because it returns both slots to the pool. During a run
 * the shared chain state tells blits inside the callbacks where the chain starts and ends. Code
 * that releases a slot's texture must also empty or refill the slot.
 */
#include "Runtime/Camera/Cameras/ImageFilters.h"

#include <algorithm>

#include "Runtime/Camera/Cameras/GraphicsBlit.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameObject.h"

namespace
{
constexpr int32_t kDepthBits24 = 2;
constexpr int32_t kScreenSized = -1;

// Temporaries are screen-sized, and a screen's size is rarely a power of two, so both capabilities
// are needed.
bool DeviceSupportsFilters()
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    return caps.hasRenderToTexture && caps.npotRenderTargets > 0;
}

// The sort key for AddImageFilter; null, a non-component and a component without a game object
// give -1 and so sort first.
int ComponentIndexOf(const Object* behaviour)
{
    const auto* component = dynamic_cast<const Component*>(behaviour);
    const GameObject* gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr;
    return gameObject != nullptr ? gameObject->GetComponentIndex(component) : -1;
}

// Ignores the flags, so a filter is found for removal even when transformsToLDR or afterOpaque
// differ.
bool SameFilter(const ImageFilter& a, const ImageFilter& b)
{
    return a.behaviour == b.behaviour && a.callback == b.callback;
}

// Lets the device skip loading what the next filter overwrites anyway. A destination that
// borrows the chain source's depth keeps it: later filters and rendering still read it.
void HintDiscard(RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    GfxDevice& device = GetMainGfxDevice();
    if (color != nullptr && !color->isBackBuffer)
        device.DiscardContents(&color);
    const RenderTexture* chainSource = GetImageFilterChainState().source;
    const bool keepDepth = chainSource != nullptr && (depth == chainSource->GetDepthSurface() || (depth != nullptr && depth->isBackBuffer));
    if (depth != nullptr && !keepDepth)
        device.DiscardContents(&depth);
}

// Later rendering into the destination keeps testing against the scene's depth.
void HandBackDepth(RenderTexture* source, RenderTexture* destination)
{
    RenderSurfaceRef* sourceDepth = source != nullptr ? source->GetDepthSurface() : nullptr;
    if (destination == nullptr || sourceDepth == nullptr)
        return;
    GfxDevice& device = GetMainGfxDevice();
    const RenderSurfaceRef* active = device.GetActiveRenderDepthSurface();
    // A missing depth surface counts as 0 by 0 and so matches no real source. Size and sample
    // count must both agree: a 4-sample source depth is not bound over a 1-sample one of equal
    // size.
    const int width = active != nullptr ? active->width : 0, height = active != nullptr ? active->height : 0;
    const int samples = active != nullptr ? active->samples : 1;
    if (active == sourceDepth || width != sourceDepth->width || height != sourceDepth->height || samples != sourceDepth->samples)
        return;
    RenderSurfaceRef* color = device.GetActiveRenderColorSurface(0);
    RenderTexture::SetActiveSurfaces(1, &color, sourceDepth, &destination, 0, -1, 0, 0);
}
}

struct ImageFilters::ChainEnds
{
    RenderTexture* source;
    RenderTexture* destination;
};

void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    std::vector<ImageFilter>& list = filter.afterOpaque ? m_OpaqueFilters : m_AfterEverythingFilters;
    const int index = ComponentIndexOf(filter.behaviour);
    auto position = list.begin();
    // Searches from the back for the last filter at or below the new index; it.base() is already
    // the position after it. With indices 0, 2, 3 a new 2 lands between 2 and 3, so equal indices
    // keep the order of adding. Without a match the filter goes first.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (ComponentIndexOf(it->behaviour) <= index)
        {
            position = it.base();
            break;
        }
    list.insert(position, filter);
}

void ImageFilters::RemoveImageFilter(const ImageFilter& filter)
{
    for (std::vector<ImageFilter>* list : {&m_OpaqueFilters, &m_AfterEverythingFilters})
        list->erase(std::remove_if(list->begin(), list->end(), [&](const ImageFilter& f) { return SameFilter(f, filter); }),
                    list->end());
}

RenderTexture* ImageFilters::TakeTemporary(bool depth, bool hdr, int antiAliasing) const
{
    GfxDevice& device = GetMainGfxDevice();
    const RenderTextureFormat format =
        static_cast<RenderTextureFormat>(hdr ? device.GetDefaultHDRRenderTextureFormat() : device.GetDefaultRenderTextureFormat());
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(kScreenSized, kScreenSized, depth ? kDepthBits24 : 0, format, 0,
                                                                    TempRenderTexturePool::kReadWriteFollowColorSpace, 0, antiAliasing);
    if (texture == nullptr)
        return nullptr;
    texture->SetName("ImageEffects Temp");
    RenderTexture::SetTexelSizeYSign(*texture, true);
    return texture;
}

void ImageFilters::ReleaseTemporary(RenderTexture* texture)
{
    if (m_FirstTarget == texture)
        m_FirstTarget = nullptr;
    if (m_SecondTarget == texture)
        m_SecondTarget = nullptr;
    GetRenderBufferManager().ReleaseTempBuffer(texture);
}

void ImageFilters::Prepare(bool force, bool hdr, int antiAliasing)
{
    if (!HasFilters() && !force)
        return;
    if (!DeviceSupportsFilters())
    {
        static bool s_Logged = false;
        if (!s_Logged)
            ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        s_Logged = true;
        return;
    }
    // A pair left from an earlier Prepare goes back first; overwriting the slots would lose those
    // textures to the pool.
    ReleaseTargets();
    m_FirstTarget = TakeTemporary(true, hdr, antiAliasing);
    // The second target receives filter output instead of the scene, so it is taken without depth,
    // and in low range once an opaque filter converts the image.
    const bool opaqueToLDR = std::any_of(m_OpaqueFilters.begin(), m_OpaqueFilters.end(), [](const ImageFilter& f) { return f.transformsToLDR; });
    m_SecondTarget = TakeTemporary(false, hdr && !opaqueToLDR, antiAliasing);
}

RenderTexture* ImageFilters::GetSourceForAfterPass(bool force, bool opaquePass) const
{
    if (m_OpaqueFilters.empty() || (m_AfterEverythingFilters.empty() && !force) || (!force && opaquePass))
        return m_FirstTarget;
    return m_SecondTarget;
}

ImageFilters::ChainEnds ImageFilters::PickChainEnds(RenderTexture* finalDestination, bool force, bool opaquePass,
                                                    bool rendersDirectly) const
{
    if (opaquePass)
    {
        // Must agree with fromSecond below: with opaque filters present, both come down to force,
        // or later filters without rendersDirectly. Otherwise the later chain would read a texture
        // the opaque chain had not written.
        const bool toSecond = force || (!m_AfterEverythingFilters.empty() && !rendersDirectly);
        return {m_FirstTarget, toSecond ? m_SecondTarget : finalDestination};
    }
    const bool fromSecond = !m_OpaqueFilters.empty() && (!m_AfterEverythingFilters.empty() || force) && (force || !rendersDirectly);
    return {fromSecond ? m_SecondTarget : m_FirstTarget, finalDestination};
}

void ImageFilters::Run(ShaderPassContext& context, RenderTexture* finalDestination, bool force, bool opaquePass, bool rendersDirectly,
                       bool hdr)
{
    if (!DeviceSupportsFilters())
        return;
    m_FinalTarget = RenderTexture::GetActive(0);
    const ChainEnds ends = PickChainEnds(finalDestination, force, opaquePass, rendersDirectly);
    ImageFilterChainState& chain = GetImageFilterChainState();
    const ImageFilterChainState saved = chain;
    chain = ImageFilterChainState{false, ends.source, ends.destination};

    // Callbacks that add or remove filters change the next run, not this one.
    const std::vector<ImageFilter> filters = opaquePass ? m_OpaqueFilters : m_AfterEverythingFilters;
    std::vector<RenderTexture*> temporaries;
    bool chainHDR = hdr;
    RenderTexture* source = ends.source;
    RenderTexture* spare = nullptr;
    // Without a format change one temporary is enough. Three filters from S to D run S to T, T
    // back into S, then S to D.
    for (size_t i = 0; i < filters.size(); ++i)
    {
        const ImageFilter& filter = filters[i];
        RenderTexture* destination = ends.destination;
        if (i + 1 < filters.size())
        {
            // Switches before the callback, so this filter already writes a low-range texture. The
            // last filter writes to the chain's destination as it is.
            if (filter.transformsToLDR && chainHDR)
            {
                // The LDR temporary takes over the spare's place, a target slot included.
                RenderTexture* ldr = TakeTemporary(false, false, 1);
                RenderTexture** slot = spare == nullptr ? nullptr
                                       : spare == m_FirstTarget ? &m_FirstTarget
                                       : spare == m_SecondTarget ? &m_SecondTarget : nullptr;
                if (spare != nullptr)
                {
                    std::erase(temporaries, spare);
                    GetRenderBufferManager().ReleaseTempBuffer(spare);
                }
                if (slot != nullptr)
                    *slot = ldr;
                else
                    temporaries.push_back(ldr);
                spare = ldr;
                chainHDR = false;
            }
            if (spare == nullptr)
            {
                spare = TakeTemporary(false, chainHDR, 1);
                temporaries.push_back(spare);
            }
            destination = spare;
        }

        // Raised before the surfaces are looked up, because GetBlitTargetSurfaces lends the
        // source's depth inside a callback and HintDiscard must see the surfaces the filter will
        // write.
        chain.insideCallback = true;
        RenderSurfaceRef* color = nullptr;
        RenderSurfaceRef* depth = nullptr;
        if (GetBlitTargetSurfaces(destination, color, depth))
        {
            HintDiscard(color, depth);
            filter.callback(filter.behaviour, source, destination);
        }
        chain.insideCallback = false;

        // After the switch the HDR source must not come back as the spare, or the next filter
        // would write into HDR again. Dropping it makes the next turn take a new temporary: from
        // an HDR S, filters A (to LDR), B and C run S to T1, T1 to T2, T2 to D.
        if (filter.transformsToLDR && hdr && source != nullptr && !chainHDR)
        {
            std::erase(temporaries, source);
            ReleaseTemporary(source);
            source = nullptr;
        }
        if (source != nullptr)
            RenderTexture::SetTexelSizeYSign(*source, true);
        spare = source;
        source = destination;
    }

    // A forced final pass without filters still has to move the image. If nothing is written,
    // m_FinalTarget stays at the target active on entry.
    const bool copied = force && !opaquePass && filters.empty();
    if (copied)
        BlitCopy(context, source, ends.destination);
    HandBackDepth(ends.source, ends.destination);
    if (!filters.empty() || copied)
        m_FinalTarget = ends.destination;
    for (RenderTexture* texture : temporaries)
        if (!IsSlot(texture) && texture != ends.destination)
            GetRenderBufferManager().ReleaseTempBuffer(texture);

    if (!opaquePass)
    {
        // Cleared before the release, so GetFinalTarget does not hand out a texture that is back
        // in the pool. The opaque pass skips this block because the later pass still reads the
        // slots.
        if (m_FinalTarget == m_SecondTarget)
            m_FinalTarget = nullptr;
        ReleaseTargets();
    }
    chain = saved;
}

void ImageFilters::ReleaseTargets()
{
    for (RenderTexture** slot : {&m_FirstTarget, &m_SecondTarget})
    {
        if (*slot != nullptr)
            GetRenderBufferManager().ReleaseTempBuffer(*slot);
        *slot = nullptr;
    }
}
