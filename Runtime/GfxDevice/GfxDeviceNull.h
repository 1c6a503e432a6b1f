#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"

// A device that draws nothing: it keeps the frame bracket and the present bookkeeping every device
// has, so that start-up, the player loop and shutdown run their full course without a GPU.
class GfxDeviceNull : public GfxDevice
{
public:
    GfxDeviceRenderer GetRenderer() const override { return kGfxRendererNull; }

    void BeginFrame() override { m_InsideFrame = true; }
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override { ++m_PresentedFrameCount; }
    bool IsInsideFrame() const override { return m_InsideFrame; }
    int32_t GetPresentMode() const override { return kGfxPresentEndOfFrame; }

    bool IsValidState() const override { return true; }
    bool HandleInvalidState() override { return true; }

    void SetProjectionFlip(bool) override {}
    void ResetCachedState() override {}
    void WaitForAsyncCommands() override {}
    void SyncPendingJobs() override {}
    bool SyncsJobsItself() const override { return false; }
    void FinishRendering() override {}
    void ResetFrameStats() override {}
    void SelectDisplay(int) override {}
    void SetAsyncUploadParameters(int, int) override {}
    void AdvanceDynamicVBOFrame(uint32_t) override {}
    void AfterStartup() override {}

    uint64_t GetPresentedFrameCount() const { return m_PresentedFrameCount; }

private:
    uint64_t m_PresentedFrameCount = 0;
    bool m_InsideFrame = false;
};
