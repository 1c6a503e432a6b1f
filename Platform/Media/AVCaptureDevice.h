#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/App/CGGeometry.h"
#include "Platform/Media/CVPixelBuffer.h"

// A span of frame rates a camera format runs at.
struct AVFrameRateRange
{
    double minFrameRate = 0.0;
    double maxFrameRate = 0.0;
    // 1 / maxFrameRate and 1 / minFrameRate.
    CMTime minFrameDuration;
    CMTime maxFrameDuration;
};
AVFrameRateRange MakeFrameRateRange(double minFrameRate, double maxFrameRate);

struct AVCaptureDeviceFormat
{
    std::vector<AVFrameRateRange> videoSupportedFrameRateRanges;
};

// Where a running session's frames come from: the device's frames of the chosen size at the
// chosen rate. TakeFrame answers the newest frame not yet taken (late frames are dropped), or null.
class CaptureFrameSource
{
public:
    virtual ~CaptureFrameSource() = default;
    virtual bool Start(uint32_t width, uint32_t height, CMTime frameDuration) = 0;
    virtual void Stop() = 0;
    virtual CMSampleBufferRef TakeFrame() = 0;
};

class V4L2Node;

// A camera: a V4L2 device node (through FFmpeg's video4linux2 input), or the synthetic pattern
// device that stands in when the machine has none (and in every test).
class AVCaptureDevice
{
public:
    // The V4L2 cameras that answer; the synthetic device when there are none.
    static std::vector<std::shared_ptr<AVCaptureDevice>> Devices();
    // The capture devices among the nodes, in path order, each opened through `open`; the
    // synthetic device when none is one.
    static std::vector<std::shared_ptr<AVCaptureDevice>> DevicesOfNodes(std::vector<std::string> nodePaths,
                                                                        const std::function<std::unique_ptr<V4L2Node>(const std::string&)>& open);
    // The synthetic device: frame sizes it offers (the session presets it takes) and the frame-rate
    // ranges of its one format; without ranges it has no active format.
    static std::shared_ptr<AVCaptureDevice> MakeSynthetic(std::vector<CGSize> sizes, std::vector<AVFrameRateRange> ranges);

    const std::string& GetUniqueID() const { return m_UniqueID; }
    bool IsSynthetic() const { return m_DevicePath.empty(); }
    // Null when the device has no active format.
    const AVCaptureDeviceFormat* GetActiveFormat() const { return m_HasFormat ? &m_Format : nullptr; }
    bool SupportsFrameSize(uint32_t width, uint32_t height) const;

    bool LockForConfiguration();
    void UnlockForConfiguration() { m_Locked = false; }
    bool IsLockedForConfiguration() const { return m_Locked; }
    CMTime GetActiveVideoMinFrameDuration() const { return m_ActiveMinFrameDuration; }
    CMTime GetActiveVideoMaxFrameDuration() const { return m_ActiveMaxFrameDuration; }
    // Only while locked for configuration.
    void SetActiveVideoMinFrameDuration(CMTime duration);
    void SetActiveVideoMaxFrameDuration(CMTime duration);

    std::unique_ptr<CaptureFrameSource> MakeFrameSource() const;

private:
    std::string m_UniqueID;
    std::string m_DevicePath;
    std::vector<CGSize> m_Sizes;
    AVCaptureDeviceFormat m_Format;
    bool m_HasFormat = false;
    bool m_Locked = false;
    CMTime m_ActiveMinFrameDuration;
    CMTime m_ActiveMaxFrameDuration;
};

// The synthetic camera's picture for frame `index`: eight vertical colour bars with a white
// column that moves one pixel a frame, in the buffer's pixel format.
void FillSyntheticCameraFrame(CVPixelBuffer& buffer, uint64_t index);
