/*
 * Ties renderbuffers to layers and copies them out for display. RenderbufferStorageFromDrawable
 * records the layer under the renderbuffer's name and makes its surface the context's default
 * drawable; PresentRenderbuffer looks that layer up and blits from a cached read framebuffer into
 * framebuffer 0. The current context is tracked per thread, while the GL function table and the
 * off-screen copy switch are shared by the whole process.
 */
#include "Platform/GLES/EAGLContext.h"

#include "Platform/GLES/CAEAGLLayer.h"
#include "Platform/GLES/GlesContext.h"

namespace
{
constexpr unsigned kGlRenderbuffer = 0x8D41;
constexpr unsigned kGlRGBA8 = 0x8058;
constexpr unsigned kGlReadFramebuffer = 0x8CA8;
constexpr unsigned kGlDrawFramebuffer = 0x8CA9;
constexpr unsigned kGlDrawFramebufferBinding = 0x8CA6;
constexpr unsigned kGlReadFramebufferBinding = 0x8CAA;
constexpr unsigned kGlColorAttachment0 = 0x8CE0;
constexpr unsigned kGlColorBufferBit = 0x4000;
constexpr unsigned kGlNearest = 0x2600;
constexpr unsigned kGlLinear = 0x2601;

// The few GL functions the context needs itself, from the driver.
struct PresentFunctions
{
    void (*renderbufferStorage)(unsigned, unsigned, int, int) = nullptr;
    void (*genFramebuffers)(int, unsigned*) = nullptr;
    void (*deleteFramebuffers)(int, const unsigned*) = nullptr;
    void (*bindFramebuffer)(unsigned, unsigned) = nullptr;
    void (*framebufferRenderbuffer)(unsigned, unsigned, unsigned, unsigned) = nullptr;
    void (*getIntegerv)(unsigned, int*) = nullptr;
    void (*blitFramebuffer)(int, int, int, int, int, int, int, int, unsigned, unsigned) = nullptr;

    PresentFunctions()
    {
        Load(renderbufferStorage, "glRenderbufferStorage");
        Load(genFramebuffers, "glGenFramebuffers");
        Load(deleteFramebuffers, "glDeleteFramebuffers");
        Load(bindFramebuffer, "glBindFramebuffer");
        Load(framebufferRenderbuffer, "glFramebufferRenderbuffer");
        Load(getIntegerv, "glGetIntegerv");
        Load(blitFramebuffer, "glBlitFramebuffer");
    }
    template <typename Function>
    static void Load(Function& function, const char* name)
    {
        // The cast takes its signature from the member being filled; the pointer is null when EGL
        // could not be loaded.
        function = reinterpret_cast<Function>(GlesGetProcAddress(name));
    }
};

const PresentFunctions& GL()
{
    // Filled once, at the first use by any context, and not looked up again.
    static const PresentFunctions functions;
    return functions;
}

thread_local EAGLContext* t_CurrentContext = nullptr;
bool s_OffscreenPresentCopies = true;
}

void EAGLContext::SetOffscreenPresentCopies(bool copies)
{
    s_OffscreenPresentCopies = copies;
}

std::unique_ptr<EAGLContext> EAGLContext::Create(int api)
{
    // Any value other than 2 asks for ES 3, while m_Api keeps the number passed in.
    const int handle = CreateGlesContext(api == 2 ? kGlesRenderingApiES2 : kGlesRenderingApiES3);
    if (handle == 0)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<EAGLContext>(new EAGLContext(api, handle));
}

std::unique_ptr<EAGLContext> EAGLContext::CreateShared(const EAGLContext& context)
{
    // Contexts of one API share with the first one of that API.
    return Create(context.m_Api);
}

EAGLContext::~EAGLContext()
{
    // Released first, so that this thread's pointer does not outlive the object.
    if (t_CurrentContext == this)
        SetCurrentContext(nullptr);
    DestroyGlesContext(m_Handle);
}

bool EAGLContext::SetCurrentContext(EAGLContext* context)
{
    if (context == nullptr)
    {
        t_CurrentContext = nullptr;
        return MakeGlesContextCurrent(0);
    }
    // The pointer moves only after EGL has accepted the context; a refusal leaves the previous one
    // recorded.
    if (!context->MakeCurrentWithDrawable())
        return false;
    t_CurrentContext = context;
    return true;
}

EAGLContext* EAGLContext::CurrentContext()
{
    return t_CurrentContext;
}

bool EAGLContext::MakeCurrentWithDrawable()
{
    // Surface 0, from no drawable or one that could not be made, still makes the context current,
    // but without a default framebuffer to draw into.
    return MakeGlesContextCurrent(m_Handle, m_Drawable != nullptr ? m_Drawable->AcquireSurface() : 0);
}

bool EAGLContext::RenderbufferStorageFromDrawable(uint32_t renderbuffer, CAEAGLLayer* layer)
{
    const auto found = m_Bindings.find(renderbuffer);
    if (layer == nullptr)
    {
        if (found != m_Bindings.end())
        {
            if (found->second.readFramebuffer != 0)
                GL().deleteFramebuffers(1, &found->second.readFramebuffer);
            // Another layer tied later stays the drawable when this one is untied.
            if (m_Drawable == found->second.layer)
                m_Drawable = nullptr;
            m_Bindings.erase(found);
        }
        // Untying a renderbuffer that has no layer also succeeds.
        return true;
    }
    if (GL().renderbufferStorage == nullptr || layer->GetPixelWidth() <= 0 || layer->GetPixelHeight() <= 0)
        return false;
    GL().renderbufferStorage(kGlRenderbuffer, kGlRGBA8, layer->GetPixelWidth(), layer->GetPixelHeight());
    // An existing read framebuffer is kept: it is attached to the renderbuffer itself, so it sees
    // the new storage too.
    m_Bindings[renderbuffer].layer = layer;
    // The drawable surface follows the layer's size: draw into the one of the new size from now on.
    const bool resized = layer->IsSurfaceStale();
    // Lets go of the old pbuffer before AcquireSurface destroys it, since EGL puts off destroying
    // a surface that is still current. Going from 640x480 to 800x600, the context is briefly
    // without a surface, then gets the new one below.
    if (resized && t_CurrentContext == this)
        MakeGlesContextCurrent(m_Handle, 0);
    m_Drawable = layer;
    // A context that is not current here picks the surface up at its next SetCurrentContext.
    return t_CurrentContext != this || MakeCurrentWithDrawable();
}

uint32_t EAGLContext::ReadFramebufferOf(uint32_t renderbuffer)
{
    Binding& binding = m_Bindings[renderbuffer];
    // Made at the first present and reused after that. Making it changes the read binding, which
    // the caller must have saved.
    if (binding.readFramebuffer == 0)
    {
        GL().genFramebuffers(1, &binding.readFramebuffer);
        GL().bindFramebuffer(kGlReadFramebuffer, binding.readFramebuffer);
        GL().framebufferRenderbuffer(kGlReadFramebuffer, kGlColorAttachment0, kGlRenderbuffer, renderbuffer);
    }
    return binding.readFramebuffer;
}

bool EAGLContext::PresentRenderbuffer(uint32_t renderbuffer)
{
    const auto found = m_Bindings.find(renderbuffer);
    if (found == m_Bindings.end() || GL().blitFramebuffer == nullptr)
        return false;
    CAEAGLLayer* layer = found->second.layer;
    // Counts as presented, though no surface is acquired and nothing is copied.
    if (layer->GetNativeWindow() == 0 && !s_OffscreenPresentCopies)
        return true;
    const int surface = layer->AcquireSurface();
    if (surface == 0)
        return false;
    int drawableWidth = 0;
    int drawableHeight = 0;
    if (!layer->GetSurfaceSize(&drawableWidth, &drawableHeight))
        return false;
    int draw = 0;
    int read = 0;
    // Read before ReadFramebufferOf, which may bind a framebuffer of its own.
    GL().getIntegerv(kGlDrawFramebufferBinding, &draw);
    GL().getIntegerv(kGlReadFramebufferBinding, &read);
    const uint32_t source = ReadFramebufferOf(renderbuffer);
    // Needed for a cached framebuffer, which ReadFramebufferOf returns without binding.
    GL().bindFramebuffer(kGlReadFramebuffer, source);
    GL().bindFramebuffer(kGlDrawFramebuffer, 0);
    const int width = layer->GetPixelWidth();
    const int height = layer->GetPixelHeight();
    const bool sameSize = width == drawableWidth && height == drawableHeight;
    // Stretches the whole layer over the whole drawable: an 800x600 layer in a 1600x1200 window is
    // scaled with linear filtering, while equal sizes are copied pixel for pixel.
    GL().blitFramebuffer(0, 0, width, height, 0, 0, drawableWidth, drawableHeight, kGlColorBufferBit, sameSize ? kGlNearest : kGlLinear);
    // A pbuffer shows what was drawn into it as it is: swapping it would only wait for the GPU.
    const bool shown = layer->GetNativeWindow() == 0 || SwapGlesSurface(surface);
    // Restored only after the swap, and separately, as the caller may have had different
    // framebuffers bound for reading and drawing.
    GL().bindFramebuffer(kGlReadFramebuffer, static_cast<unsigned>(read));
    GL().bindFramebuffer(kGlDrawFramebuffer, static_cast<unsigned>(draw));
    return shown;
}
