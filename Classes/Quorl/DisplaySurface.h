#pragma once
#include <cstdint>
#include <memory>

#include "Classes/Quorl/CVTextureCache.h"
#include "Platform/GLES/EAGLContext.h"
#include "Platform/Metal/CAMetalLayer.h"
#include "Platform/Metal/MTLCommandBuffer.h"
#include "Platform/Metal/MTLDevice.h"
#include "Platform/Metal/MTLTexture.h"

class CAEAGLLayer;
class PlayerPictureDrawer;
struct RenderSurfaceRef;

// Rendering APIs of a surface, fixed when it is made: the API chosen at start-up.
enum SurfaceRenderingAPI : int32_t
{
    apiOpenGLES2 = 2,
    apiOpenGLES3 = 3,
    apiMetal = 4,
};

// What a screen's surface is built from: a width or height of 0 or less means the screen's
// pixel size; a sample count of 0 or 1 means no multisampling.
struct RenderingSurfaceParams
{
    int32_t msaaSampleCount = 0;
    int32_t renderingWidth = 0;
    int32_t renderingHeight = 0;
    int32_t srgb = 0;
    int32_t disableDepthAndStencil = 0;
    int32_t useVideoTextureCache = 0;
};

// The set of objects a screen's frame is rendered into and shown from, and the engine's records
// of them. The engine renders into engineColorSurface/engineDepthSurface: the multisampled
// buffer, else the off-screen target (when the rendering size is not the screen's), else the
// screen's own buffer. systemColorBuffer and systemDepthBuffer stand for the screen's buffer while
// the engine renders elsewhere.
struct QuorlDisplaySurfaceBase
{
    RenderSurfaceRef* engineColorSurface = nullptr;
    RenderSurfaceRef* engineDepthSurface = nullptr;
    RenderSurfaceRef* systemColorBuffer = nullptr;
    RenderSurfaceRef* systemDepthBuffer = nullptr;
    // With useVideoTextureCache: the cache, the pixel buffer behind the target colour buffer and
    // its cache texture (null when the cache could not be made).
    VideoTextureCacheRef videoTextureCache;
    VideoTextureRef videoTexture;
    CVPixelBufferRef videoPixelBuffer;
    uint32_t targetWidth = 0;
    uint32_t targetHeight = 0;
    uint32_t systemWidth = 0;
    uint32_t systemHeight = 0;
    int32_t msaaSampleCount = 0;
    int32_t useVideoTextureCache = 0;
    int32_t srgb = 0;
    int32_t disableDepthAndStencil = 0;
    int32_t screenshotAllowed = 0;
    int32_t api = 0;
};

// An OpenGL ES screen surface: the layer's renderbuffer in the system framebuffer, an optional
// target texture with its framebuffer, an optional multisampled framebuffer, and one depth
// renderbuffer shared by whichever framebuffer the engine renders into. All GL objects are the
// record's and live in its context.
struct QuorlDisplaySurfaceGLES : QuorlDisplaySurfaceBase
{
    CAEAGLLayer* layer = nullptr;
    std::unique_ptr<EAGLContext> context;
    uint32_t systemFramebuffer = 0;
    uint32_t systemColorRenderbuffer = 0;
    uint32_t targetFramebuffer = 0;
    uint32_t targetColorTexture = 0;
    uint32_t msaaFramebuffer = 0;
    uint32_t msaaColorRenderbuffer = 0;
    RenderSurfaceRef* resolvedTargetSurface = nullptr;
    uint32_t depthRenderbuffer = 0;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
    // What draws a player's picture into the screen buffer, made on first use; it goes before
    // the context.
    std::shared_ptr<PlayerPictureDrawer> playerPictureDrawer;
};

// A Metal screen surface: the layer hands out one drawable a frame, which the engine's colour
// surface is re-pointed at (or which the off-screen target is blitted into at present). Optional
// off-screen and multisampled targets, and depth and stencil textures of the rendering size.
struct QuorlDisplaySurfaceMTL : QuorlDisplaySurfaceBase
{
    MTLRef<CAMetalLayer> layer;
    MTLRef<MTLDevice> device;
    MTLRef<MTLCommandQueue> commandQueue;
    // Held only between the frame's begin and end.
    MTLRef<CAMetalDrawable> drawable;
    MTLRef<MTLTexture> drawableTexture;
    MTLRef<MTLTexture> targetColorTexture;
    MTLRef<MTLTexture> targetMsaaColorTexture;
    MTLRef<MTLTexture> depthTexture;
    MTLRef<MTLTexture> stencilTexture;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};
