#pragma once
#include <cstdint>

// Renderer identifiers of the graphics devices.
enum GfxDeviceRenderer : int32_t
{
    kGfxRendererNull = 0,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES3x = 11,
    kGfxRendererMetal = 16,
};

// When a device presents the frame it rendered.
enum GfxPresentMode : int32_t
{
    kGfxPresentDeferred = 0,  // at the start of the next frame
    kGfxPresentEndOfFrame = 1,
};

// The engine's abstract graphics device: every rendering backend implements it, and engine code
// records its rendering through it.
class GfxDevice
{
public:
    virtual ~GfxDevice() = default;

    virtual GfxDeviceRenderer GetRenderer() const = 0;

    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    virtual bool IsInsideFrame() const = 0;
    virtual int32_t GetPresentMode() const = 0;

    // False while the device is lost; HandleInvalidState tries to recover it.
    virtual bool IsValidState() const = 0;
    virtual bool HandleInvalidState() = 0;

    // Whether the projection is flipped vertically for rendering into textures.
    virtual void SetProjectionFlip(bool flip) = 0;
    // Forgets the cached render state so that the next draws set it again.
    virtual void ResetCachedState() = 0;
    virtual void WaitForAsyncCommands() = 0;
    // Waits for the device's pending job fences and clears them.
    virtual void SyncPendingJobs() = 0;
    // False: the player loop syncs the pending jobs before LateUpdate; true: after the cameras.
    virtual bool SyncsJobsItself() const = 0;
    virtual void FinishRendering() = 0;
    virtual void ResetFrameStats() = 0;
    virtual void SelectDisplay(int displayIndex) = 0;
    virtual void SetAsyncUploadParameters(int timeSliceMilliseconds, int bufferSizeMegabytes) = 0;
    // The dynamic vertex buffer's per-frame step.
    virtual void AdvanceDynamicVBOFrame(uint32_t frameIndex) = 0;
    // Runs once after the first scene was loaded.
    virtual void AfterStartup() = 0;
};
