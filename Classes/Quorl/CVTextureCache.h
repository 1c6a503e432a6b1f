#pragma once
#include <cstdint>
#include <memory>

#include "Platform/Media/CVPixelBuffer.h"

class EAGLContext;
class MTLTexture;
class VideoTextureCache;
class VideoTexture;
// Reference-counted handles owned by their callers.
using VideoTextureCacheRef = std::shared_ptr<VideoTextureCache>;
using VideoTextureRef = std::shared_ptr<VideoTexture>;

// How video and camera frames (and an off-screen target, if asked) become GPU textures. The
// flavour follows the rendering API chosen at start-up: Metal for apiMetal, OpenGL ES otherwise.
// On OpenGL ES the pixel buffer is uploaded (glTexImage2D once per size, glTexSubImage2D after)
// into textures the cache keeps for reuse; there is no zero-copy path on Mesa. On Metal each image
// is written into a texture of the shell's Metal device. Main thread.

// The cache for the main display's context (the current one while no application runs), or for
// the shell's Metal device; null after printing "Error at CVOpenGLESTextureCacheCreate: %d" (the
// same words for both).
VideoTextureCacheRef CreateVideoTextureCache();
// The context the cache's textures live in (null for none).
EAGLContext* GetVideoTextureCacheContext(const VideoTextureCacheRef& cache);
// Lets go of the textures no cache texture uses (one per size is kept for the next frame).
void FlushVideoTextureCache(const VideoTextureCacheRef& cache);
// The image as a texture of the given size; null after printing
// "Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d".
VideoTextureRef CreateVideoTexture(const VideoTextureCacheRef& cache, const CVImageBufferRef& image, uint32_t width, uint32_t height);
// OpenGL ES only (asserts otherwise).
uint32_t GetGLTextureFromCVTextureCache(const VideoTextureRef& texture);
// Metal only (asserts otherwise).
MTLTexture* GetMetalTextureFromCVTextureCache(const VideoTextureRef& texture);
// The GL name or the Metal texture as a pointer-sized value, by API; 0 for none.
intptr_t GetTextureFromVideoTexture(const VideoTextureRef& texture);
// A BGRA buffer marked for the API in use and IOSurface backed.
CVPixelBufferRef CreatePixelBufferForCache(uint32_t width, uint32_t height);
// A cache texture over a new pixel buffer, for rendering into; the buffer goes to the out parameter.
VideoTextureRef CreateRenderTargetTexture(const VideoTextureCacheRef& cache, uint32_t width, uint32_t height,
                                          CVPixelBufferRef* outPixelBuffer);

struct QuorlDisplaySurfaceBase;
// For a surface asking for the video texture cache: makes the cache and, over a new pixel buffer,
// the cache texture the surface's target renders into. False when there is no cache (not asked,
// or it could not be made), and the target takes a texture of its own.
bool CreateVideoCacheTarget(QuorlDisplaySurfaceBase& surface);
