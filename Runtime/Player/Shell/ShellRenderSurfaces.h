#pragma once
#include <cstdint>

class MTLCommandBuffer;
class MTLTexture;
struct RenderSurfaceRef;

// The size and sample count of a display surface the shell hands the engine.
struct ShellSurfaceDesc
{
    int width = 0;
    int height = 0;
    int samples = 1;
};

// The engine records of the shell's display surfaces, for the OpenGL ES and Metal devices. A null record
// makes a new one; an existing one is described again (its earlier GL objects forgotten).
// A placeholder surface owns no storage (a depth surface where there is no depth buffer).
RenderSurfaceRef* ShellInitRenderSurface(RenderSurfaceRef* record, bool color, const ShellSurfaceDesc& desc);
// Around the shell's GL texture or renderbuffer, which stays the shell's.
RenderSurfaceRef* ShellCreateRenderSurfaceGLES(RenderSurfaceRef* record, bool color, uint32_t glName, bool isTexture, const ShellSurfaceDesc& desc);
// Around the shell's Metal textures, which stay the shell's: a colour surface's texture and the
// resolve texture of a multisampled one (sampled as the surface's texture), or a depth surface's
// depth and stencil textures. Viewports on them flip as on the screen.
RenderSurfaceRef* ShellCreateRenderSurfaceMTL(RenderSurfaceRef* record, bool color, MTLTexture* texture, MTLTexture* second,
                                              const ShellSurfaceDesc& desc);
// Gives the record back to the device that made it, which must still run.
void ShellDestroyRenderSurface(RenderSurfaceRef* record);
// The Metal device's command buffer of the frame being drawn (null under another device), which
// the shell's present hands its drawable to.
MTLCommandBuffer* ShellCurrentCommandBufferMTL();
// Runs work with the main thread owning the Metal device, as drawing into a drawable outside a
// frame needs (the device may run on a thread of its own); under OpenGL ES it just runs it.
void ShellRunOwningMetalDevice(void (*work)(void* userData), void* userData);
// The GL framebuffer to bind when the pair becomes the render target.
void ShellRegisterSurfaceFramebuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth, uint32_t framebuffer);
void ShellSetRenderTarget(RenderSurfaceRef* color, RenderSurfaceRef* depth);
// The pair becomes the device's back buffer and the active target; the render size follows it.
void ShellSetBackBuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth);
// Scales the lower-resolution target onto the system surfaces (the back buffer's blit texture
// shows the target meanwhile).
void ShellBlitToBackBuffer(RenderSurfaceRef* target, RenderSurfaceRef* systemColor, RenderSurfaceRef* systemDepth);
// The surfaces are about to go: the device finishes its work on them.
void ShellDetachRenderSurfaces(RenderSurfaceRef* color, RenderSurfaceRef* depth);
// Binds a framebuffer through the device's cached state: target 0 draw, 1 read.
void ShellBindFramebuffer(int target, uint32_t framebuffer);
