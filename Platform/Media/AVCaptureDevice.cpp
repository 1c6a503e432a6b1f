/*
 * Finds the machine's cameras and supplies each with a source of frames. Node paths become devices
 * once their formats have been queried, and a synthetic device fills in when none qualifies. A
 * device only holds settings; the source it makes does the capturing, either by computing a
 * pattern from the media clock when polled or by decoding a V4L2 node on its own thread. Both
 * kinds share one contract: TakeFrame returns at once, with a frame newer than the last one taken
 * or with null.
 */
#include "Platform/Media/AVCaptureDevice.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "Platform/Media/MediaClock.h"
#include "Platform/Media/MediaVideoDecoder.h"
#include "Platform/Media/V4L2Node.h"

namespace
{
constexpr int32_t kDurationTimescale = 1000000;
// A frame is due this fraction of a frame early: durations are whole microseconds.
constexpr double kFrameTolerance = 1e-3;

// Exact for whole rates, else to the microsecond.
CMTime FrameDurationOfRate(double rate)
{
    // A rate of 30 gives 1/30, while 12.5 gives 80000/1000000. The upper bound keeps the cast
    // within int32_t, and a rate of zero or less yields a zero duration instead of a division by
    // zero.
    if (rate >= 1.0 && rate == std::floor(rate) && rate <= INT32_MAX)
        return CMTimeMake(1, static_cast<int32_t>(rate));
    return CMTimeMakeWithSeconds(rate > 0.0 ? 1.0 / rate : 0.0, kDurationTimescale);
}

// Frames on the media clock: frame n is due n frame durations after the start.
class SyntheticFrameSource : public CaptureFrameSource
{
public:
    bool Start(uint32_t width, uint32_t height, CMTime frameDuration) override
    {
        m_Width = width;
        m_Height = height;
        // A missing or non-positive duration falls back to 1/30 s, because TakeFrame divides by
        // this value.
        m_FrameDuration = CMTimeIsNumeric(frameDuration) && frameDuration.value > 0 ? frameDuration : FrameDurationOfRate(30.0);
        m_StartSeconds = MediaClockNow();
        m_NextIndex = 0;
        return true;
    }
    void Stop() override {}
    CMSampleBufferRef TakeFrame() override
    {
        const double elapsed = MediaClockNow() - m_StartSeconds;
        // A poll that comes slightly early still gets its frame: at 1/30 s per frame, 0.09999 s
        // elapsed is 2.9997 frames, and the tolerance lifts it to 3.0007, so frame 3 is due rather
        // than frame 2 again.
        const auto due = static_cast<int64_t>(std::floor(elapsed / CMTimeGetSeconds(m_FrameDuration) + kFrameTolerance));
        // The due frame was already handed out. After a long gap due jumps ahead instead, so going
        // from frame 1 to frame 5 skips 2 to 4.
        if (due < m_NextIndex)
            return nullptr;
        CVPixelBufferRef buffer;
        CVPixelBufferCreate(m_Width, m_Height, kCVPixelFormatType_32BGRA, {}, &buffer);
        FillSyntheticCameraFrame(*buffer, static_cast<uint64_t>(due));
        m_NextIndex = due + 1;
        // The timestamp comes from the index, not from the moment of the poll, so timestamps stay
        // on exact multiples of the frame duration.
        const CMTime time = CMTimeMake(due * m_FrameDuration.value, m_FrameDuration.timescale);
        return std::make_shared<CMSampleBuffer>(CMSampleBuffer{std::move(buffer), time});
    }

private:
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    CMTime m_FrameDuration;
    double m_StartSeconds = 0.0;
    int64_t m_NextIndex = 0;
};

// A V4L2 camera read by FFmpeg on a thread of its own; the newest frame waits for the session.
class V4L2FrameSource : public CaptureFrameSource
{
public:
    explicit V4L2FrameSource(std::string path) : m_Path(std::move(path)) {}
    // The reader thread uses this object's members, and destroying a joinable std::thread ends the
    // program, so it must be joined before any member goes away.
    ~V4L2FrameSource() override { Stop(); }

    bool Start(uint32_t width, uint32_t height, CMTime frameDuration) override
    {
        std::map<std::string, std::string> options{{"video_size", std::to_string(width) + "x" + std::to_string(height)}};
        // The rate is the duration inverted: 1/30 s becomes "30/1", and 80000/1000000 becomes
        // "1000000/80000".
        if (CMTimeIsNumeric(frameDuration) && frameDuration.value > 0)
            options["framerate"] = std::to_string(frameDuration.timescale) + "/" + std::to_string(frameDuration.value);
        std::string error;
        if (!m_Decoder.Open(m_Path, &error, "video4linux2", options))
            return false;
        // Set before the thread starts, or its loop could see false and end at once.
        m_Running = true;
        m_Reader = std::thread([this] {
            while (m_Running)
            {
                // Reading happens outside the lock, so TakeFrame never waits for the camera, only
                // for the pointer swap below. A frame nobody has taken is simply replaced.
                CMSampleBufferRef sample = m_Decoder.ReadNextSample(kCVPixelFormatType_32BGRA);
                if (sample == nullptr)
                    break;
                std::lock_guard lock(m_Mutex);
                m_Latest = std::move(sample);
            }
        });
        return true;
    }
    void Stop() override
    {
        m_Running = false;
        // The thread stays joinable even after its loop ended on a null sample, so it is joined in
        // that case too. A second Stop, or one without a Start, skips this. The join lasts until
        // the read in progress returns.
        if (m_Reader.joinable())
            m_Reader.join();
    }
    CMSampleBufferRef TakeFrame() override
    {
        std::lock_guard lock(m_Mutex);
        // Leaving null behind ensures that a frame is handed out once at most.
        return std::exchange(m_Latest, nullptr);
    }

private:
    std::string m_Path;
    MediaVideoDecoder m_Decoder;
    std::thread m_Reader;
    // Atomic because Stop clears it on the caller's thread while the reader thread polls it.
    std::atomic<bool> m_Running{false};
    std::mutex m_Mutex;
    CMSampleBufferRef m_Latest;
};

constexpr std::array<uint32_t, 8> kBarColoursRGB = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};
}

AVFrameRateRange MakeFrameRateRange(double minFrameRate, double maxFrameRate)
{
    // The bounds swap over: rates 2 to 30 give a shortest duration of 1/30 s and a longest of 1/2
    // s.
    return AVFrameRateRange{minFrameRate, maxFrameRate, FrameDurationOfRate(maxFrameRate), FrameDurationOfRate(minFrameRate)};
}

std::vector<std::shared_ptr<AVCaptureDevice>> AVCaptureDevice::Devices()
{
    std::vector<std::string> nodes;
    std::error_code error;
    // With the error code, a /dev that cannot be opened yields an empty range rather than an
    // exception, and the synthetic device results.
    for (const auto& entry : std::filesystem::directory_iterator("/dev", error))
    {
        if (entry.path().filename().string().starts_with("video"))
            nodes.push_back(entry.path().string());
    }
    return DevicesOfNodes(std::move(nodes), &V4L2Node::Open);
}

std::vector<std::shared_ptr<AVCaptureDevice>> AVCaptureDevice::DevicesOfNodes(std::vector<std::string> nodePaths, const V4L2NodeOpener& open)
{
    // Directory order is unspecified, so sorting keeps the device list stable. The order is
    // textual: video10 comes before video2.
    std::sort(nodePaths.begin(), nodePaths.end());
    std::vector<std::shared_ptr<AVCaptureDevice>> devices;
    for (const std::string& path : nodePaths)
    {
        std::unique_ptr<V4L2Node> node = open(path);
        // A node that fails to open and one without capture formats both end up as nullopt and are
        // skipped.
        std::optional<V4L2CaptureFormats> formats = node != nullptr ? QueryV4L2Formats(*node) : std::nullopt;
        if (!formats)
            continue;
        auto device = std::make_shared<AVCaptureDevice>();
        // The non-empty device path is what makes IsSynthetic false.
        device->m_UniqueID = device->m_DevicePath = path;
        device->m_Sizes = std::move(formats->sizes);
        device->m_Format.videoSupportedFrameRateRanges = {formats->range};
        device->m_HasFormat = true;
        devices.push_back(std::move(device));
    }
    if (devices.empty())
        devices.push_back(MakeSynthetic({{352, 288}, {640, 480}, {1280, 720}}, {MakeFrameRateRange(2.0, 30.0)}));
    return devices;
}

std::shared_ptr<AVCaptureDevice> AVCaptureDevice::MakeSynthetic(std::vector<CGSize> sizes, std::vector<AVFrameRateRange> ranges)
{
    auto device = std::make_shared<AVCaptureDevice>();
    device->m_UniqueID = "synthetic";
    device->m_Sizes = std::move(sizes);
    // Must be read before the ranges are moved away on the next line.
    device->m_HasFormat = !ranges.empty();
    device->m_Format.videoSupportedFrameRateRanges = std::move(ranges);
    return device;
}

bool AVCaptureDevice::SupportsFrameSize(uint32_t width, uint32_t height) const
{
    return std::any_of(m_Sizes.begin(), m_Sizes.end(),
                       [&](const CGSize& size) { return size.width == static_cast<float>(width) && size.height == static_cast<float>(height); });
}

bool AVCaptureDevice::LockForConfiguration()
{
    // The lock is a plain flag, not a count: a second caller is refused until someone unlocks. The
    // duration setters silently ignore calls made without it.
    if (m_Locked)
        return false;
    m_Locked = true;
    return true;
}

void AVCaptureDevice::SetActiveVideoMinFrameDuration(CMTime duration)
{
    if (m_Locked)
        m_ActiveMinFrameDuration = duration;
}

void AVCaptureDevice::SetActiveVideoMaxFrameDuration(CMTime duration)
{
    if (m_Locked)
        m_ActiveMaxFrameDuration = duration;
}

std::unique_ptr<CaptureFrameSource> AVCaptureDevice::MakeFrameSource() const
{
    if (IsSynthetic())
        return std::make_unique<SyntheticFrameSource>();
    return std::make_unique<V4L2FrameSource>(m_DevicePath);
}

void FillSyntheticCameraFrame(CVPixelBuffer& buffer, uint64_t index)
{
    const uint32_t width = buffer.GetWidth();
    const bool bgra = buffer.GetPixelFormatType() == kCVPixelFormatType_32BGRA;
    // The column wraps at the right edge: at width 352, frame 352 is back at column 0. The width
    // must not be zero.
    const uint32_t movingColumn = static_cast<uint32_t>(index % width);
    for (uint32_t y = 0; y < buffer.GetHeight(); ++y)
    {
        uint8_t* row = buffer.GetBaseAddress() + y * buffer.GetBytesPerRow();
        for (uint32_t x = 0; x < width; ++x)
        {
            // Scales x to a bar index: at width 640 each bar is 80 pixels wide, so x = 79 gives
            // bar 0, x = 80 bar 1 and x = 639 bar 7. Since x is below width, the index stays below
            // 8.
            const uint32_t rgb = x == movingColumn ? 0xFFFFFF : kBarColoursRGB[x * kBarColoursRGB.size() / width];
            const uint8_t r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
            row[x * 4 + 0] = bgra ? b : r;
            row[x * 4 + 1] = g;
            row[x * 4 + 2] = bgra ? r : b;
            row[x * 4 + 3] = 0xFF;
        }
    }
}
