#pragma once
#include <cstdint>
#include <map>
#include <memory>

class CAEAGLLayer;

// An OpenGL ES rendering context as the shell uses it: an API level (2 or 3), a share group (the
// contexts of one API share their objects), the calling thread's current context, and renderbuffers
// whose storage is a layer's drawable. Such a renderbuffer has ordinary storage of the layer's
// pixel size; presenting it copies it into the layer's drawable surface and shows that.
class EAGLContext
{
public:
    // Null when EGL cannot make a context of that API (2 or 3).
    static std::unique_ptr<EAGLContext> Create(int api);
    // A context with the same API and share group as the given one.
    static std::unique_ptr<EAGLContext> CreateShared(const EAGLContext& context);
    // Makes the context current on the calling thread (null: none); false when EGL refused.
    static bool SetCurrentContext(EAGLContext* context);
    static EAGLContext* CurrentContext();

    ~EAGLContext();
    EAGLContext(const EAGLContext&) = delete;
    EAGLContext& operator=(const EAGLContext&) = delete;

    int GetAPI() const { return m_Api; }
    // The handle of the EGL context (for the device's start-up line).
    int GetHandle() const { return m_Handle; }

    // With the renderbuffer bound to GL_RENDERBUFFER and this context current: gives it RGBA8
    // storage of the layer's pixel size and ties it to the layer; a null layer unties it (the
    // storage stays until the renderbuffer is deleted).
    bool RenderbufferStorageFromDrawable(uint32_t renderbuffer, CAEAGLLayer* layer);
    // Copies the renderbuffer into its layer's drawable and shows it; the framebuffer bindings
    // are left as they were. False when the renderbuffer has no layer.
    bool PresentRenderbuffer(uint32_t renderbuffer);
    // Whether presenting into an off-screen layer (a pbuffer, which nobody sees) copies the
    // renderbuffer into it, so that what was presented can be read back from the drawable; on by
    // default. A program that never reads its off-screen drawables turns it off and saves the copy
    // every frame (on Mesa's software rasteriser a flipping blit, whose shaders are compiled on
    // the first present).
    static void SetOffscreenPresentCopies(bool copies);

private:
    EAGLContext(int api, int handle) : m_Api(api), m_Handle(handle) {}
    bool MakeCurrentWithDrawable();
    uint32_t ReadFramebufferOf(uint32_t renderbuffer);

    struct Binding
    {
        CAEAGLLayer* layer = nullptr;
        uint32_t readFramebuffer = 0;
    };

    int m_Api;
    int m_Handle;
    // The surface this context draws into when current: the layer of its last bound storage.
    CAEAGLLayer* m_Drawable = nullptr;
    std::map<uint32_t, Binding> m_Bindings;
};
