#pragma once
#include "Classes/Quorl/DisplaySurface.h"

class EAGLContext;

// What the OpenGL ES context of the surfaces supports; set once by InitRenderingGLES.
struct GlesSurfaceCapabilities
{
    bool supportsDiscard = false;
    bool supportsMSAA = false;
    bool supportsPackedDepthStencil = false;
};
const GlesSurfaceCapabilities& GetGlesSurfaceCapabilities();
// For OpenGL ES 3 all three; for OpenGL ES 2 the presence of each extension.
void InitRenderingGLES(int api);
// Metal surfaces multisample whenever asked.
void MarkSurfaceMSAASupported();

// Makes the context current for the scope and puts the previous one back after.
class ContextScope
{
public:
    explicit ContextScope(EAGLContext* context);
    explicit ContextScope(const QuorlDisplaySurfaceBase& surface);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    EAGLContext* m_Previous;
    EAGLContext* m_Context;
};

// Prints "OpenGLES error 0x%04X in %s:%i\n" when GL has an error; nothing else happens.
void CheckGLError(const char* file, int line);
// Runs the GL call, then checks for an error against the source file (or the given name).
#define GLES_CHK_IN(file, expr)          \
    do                                   \
    {                                    \
        expr;                            \
        CheckGLError((file), __LINE__);  \
    } while (0)
#define GLES_CHK(expr) GLES_CHK_IN(__FILE__, expr)

// The screen's buffer: a renderbuffer whose storage is the layer, in the system framebuffer.
void CreateScreenSurfaceGLES(QuorlDisplaySurfaceGLES& surface);
void DestroyScreenSurfaceGLES(QuorlDisplaySurfaceGLES& surface);
// The off-screen target (when the rendering size is not the screen's) and the multisampled buffer.
void CreateTargetSurfaceGLES(QuorlDisplaySurfaceGLES& surface);
void DestroyTargetSurfaceGLES(QuorlDisplaySurfaceGLES& surface);
// The depth(-stencil) renderbuffer of the framebuffer the engine renders into.
void CreateDepthSurfaceGLES(QuorlDisplaySurfaceGLES& surface);
void DestroyDepthSurfaceGLES(QuorlDisplaySurfaceGLES& surface);
// The engine's records of the buffers and the framebuffers to bind for them.
void BindEngineSurfacesGLES(QuorlDisplaySurfaceGLES& surface);
void ReleaseEngineSurfacesGLES(QuorlDisplaySurfaceGLES& surface);
// Once per frame before presenting: resolve, scale the target onto the screen buffer, discard.
void PreparePresentGLES(QuorlDisplaySurfaceGLES& surface);
void PresentScreenGLES(QuorlDisplaySurfaceGLES& surface);
inline void BeginFrameGLES(QuorlDisplaySurfaceGLES&) {}
inline void EndFrameGLES(QuorlDisplaySurfaceGLES&) {}
