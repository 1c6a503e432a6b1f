#pragma once
#include <vector>

class Object;
class RenderTexture;
struct ShaderPassContext;

// Runs a script's "OnRenderImage" (source, destination).
using ImageFilterCallback = void (*)(Object* behaviour, RenderTexture* source, RenderTexture* destination);

// One full-screen filter of a camera: a script component and the call that runs it.
struct ImageFilter
{
    Object* behaviour = nullptr;
    ImageFilterCallback callback = nullptr;
    // The filter turns an HDR chain into a low-dynamic-range one.
    bool transformsToLDR = false;
    // The filter runs right after opaque geometry instead of after everything.
    bool afterOpaque = false;
};

// A camera's image-filter chains. Before the camera renders, Prepare takes the temporary target
// the scene is drawn into; after opaque geometry and after everything, Run passes the image
// through each filter in turn, ping-ponging between temporaries, into the final destination.
class ImageFilters
{
public:
    // Kept in the order of the components on their game object.
    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(const ImageFilter& filter);
    bool HasFilters() const { return !m_OpaqueFilters.empty() || !m_AfterEverythingFilters.empty(); }
    const std::vector<ImageFilter>& GetOpaqueFilters() const { return m_OpaqueFilters; }
    const std::vector<ImageFilter>& GetAfterEverythingFilters() const { return m_AfterEverythingFilters; }

    void Prepare(bool force, bool hdr, int antiAliasing);
    void Run(ShaderPassContext& context, RenderTexture* finalDestination, bool force, bool opaquePass, bool rendersDirectly,
             bool hdr);

    RenderTexture* GetFirstTarget() const { return m_FirstTarget; }
    RenderTexture* GetFinalTarget() const { return m_FinalTarget; }
    RenderTexture* GetSourceForAfterPass(bool force, bool opaquePass) const;
    // Back to the pool when a render ends early.
    void ReleaseTargets();

private:
    struct ChainEnds;
    ChainEnds PickChainEnds(RenderTexture* finalDestination, bool force, bool opaquePass, bool rendersDirectly) const;
    RenderTexture* TakeTemporary(bool depth, bool hdr, int antiAliasing) const;
    // Back to the pool, leaving the target slot that held it empty.
    void ReleaseTemporary(RenderTexture* texture);
    bool IsSlot(const RenderTexture* texture) const { return texture != nullptr && (texture == m_FirstTarget || texture == m_SecondTarget); }

    std::vector<ImageFilter> m_OpaqueFilters;
    std::vector<ImageFilter> m_AfterEverythingFilters;
    RenderTexture* m_FirstTarget = nullptr;
    RenderTexture* m_SecondTarget = nullptr;
    RenderTexture* m_FinalTarget = nullptr;
};
