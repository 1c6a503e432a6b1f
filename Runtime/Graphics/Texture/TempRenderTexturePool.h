#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Image/RenderTextureFormat.h"
#include "Runtime/Objects/ObjectTypes.h"

class RenderTexture;

// Render targets for the duration of a frame or a pass: textures handed out for a description,
// taken back, and reused by a later request with the same description. Returned textures nobody
// asks for again are destroyed by the collection the player loop runs every frame. The pool
// refers to its textures by InstanceID, so textures destroyed elsewhere are simply skipped.
class TempRenderTexturePool
{
public:
    enum Flags : uint32_t
    {
        kFlagCube = 1,
        // Surfaces are made when the texture is first made active; a reused texture's contents are discarded.
        kFlagNoSurfacesNow = 2,
        kFlagDepthSurfaceHint = 4,
    };
    enum ReadWriteMode : int32_t
    {
        kReadWriteFollowColorSpace = 0,
        kReadWriteLinear = 1,
        kReadWriteSRGB = 2,
    };
    // Frames a returned texture is kept unused by the player loop's collection.
    static constexpr int32_t kFramesToKeep = 15;

    // The pixel viewport of the camera rendering now; false when none renders. The cameras install
    // it; without one there is no camera.
    using ViewportSource = bool (*)(Rectf& pixels);
    static void SetCurrentViewportSource(ViewportSource source);

    // A width or height below 1 sizes the texture by the current camera's pixel size: each side
    // takes the camera's, divided by n for a value -n.
    // Null for invalid requests (anti-aliasing other than 1, 2, 4, 8; cubes that are not square
    // powers of two; a screen-relative size without a camera).
    RenderTexture* GetTempBuffer(int32_t width, int32_t height, int32_t depthFormat, RenderTextureFormat colorFormat, uint32_t flags,
                                 int32_t readWriteMode, int32_t vrUsage, int32_t antiAliasing);
    void ReleaseTempBuffer(RenderTexture* texture);
    // Advances the pool's frame and destroys returned textures older than the frames to keep.
    void GarbageCollect(int32_t framesToKeep);
    // Destroys every texture of the pool, handed out or returned.
    void Cleanup();

    size_t GetFreeCount() const { return m_Free.size(); }
    size_t GetTakenCount() const { return m_Taken.size(); }

private:
    struct FreeEntry
    {
        uint32_t frameStamp;
        InstanceID textureID;
    };
    struct Description;

    RenderTexture* TakeMatchingFree(const Description& description);
    RenderTexture* CreateTexture(const Description& description);

    // Plain arrays: once they have grown to the frame's working set, getting and returning a
    // texture allocates nothing (a node per call made the heap the larger part of a reuse).
    // Returned textures stay in the order they came back, oldest first.
    std::vector<FreeEntry> m_Free;
    std::vector<InstanceID> m_Taken;
    int32_t m_CreatedCount = 0;
    uint32_t m_FrameCounter = 0;
};

TempRenderTexturePool& GetRenderBufferManager();
