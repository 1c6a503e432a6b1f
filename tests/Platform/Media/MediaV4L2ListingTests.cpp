/*
 * Checks how V4L2 nodes are turned into capture devices, without any hardware. A FakeV4L2Camera
 * describes the answers, a FakeV4L2Node gives them through the control call, and DevicesOf hands
 * paths and an opener to AVCaptureDevice::DevicesOfNodes. Nodes that offer no usable capture size
 * are left out, and if none remains a single synthetic device is returned.
 */
#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Media/AVCaptureDevice.h"
#include "Platform/Media/V4L2Node.h"

namespace
{
// What a fake node answers: its capabilities, its first pixel format, its discrete sizes and the
// frame intervals (numerator/denominator) of each size.
struct FakeV4L2Camera
{
    uint32_t deviceCaps = V4L2_CAP_VIDEO_CAPTURE;
    bool hasFormat = true;
    std::vector<std::pair<uint32_t, uint32_t>> sizes;
    std::vector<std::pair<uint32_t, uint32_t>> intervals;
    // When true, the entries of sizes are announced as a stepwise range instead of discrete sizes.
    bool steppedSizes = false;
};

class FakeV4L2Node : public V4L2Node
{
public:
    explicit FakeV4L2Node(FakeV4L2Camera camera) : m_Camera(std::move(camera)) {}

    // Takes the place of the ioctl: fills the caller's struct and returns 0, or returns -1 for a
    // request it does not know or an index past the end of a list. That -1 is what ends an
    // enumeration.
    int Control(unsigned long request, void* argument) override
    {
        switch (request)
        {
        case VIDIOC_QUERYCAP:
            static_cast<v4l2_capability*>(argument)->device_caps = m_Camera.deviceCaps;
            return 0;
        case VIDIOC_ENUM_FMT:
        {
            auto* format = static_cast<v4l2_fmtdesc*>(argument);
            // One format exists, at index 0; without hasFormat the enumeration is empty from the
            // start.
            if (!m_Camera.hasFormat || format->index != 0)
                return -1;
            format->pixelformat = V4L2_PIX_FMT_YUYV;
            return 0;
        }
        case VIDIOC_ENUM_FRAMESIZES:
        {
            auto* size = static_cast<v4l2_frmsizeenum*>(argument);
            // Sizes belong to the YUYV format announced above; asking for those of another format
            // fails.
            if (size->index >= m_Camera.sizes.size() || size->pixel_format != V4L2_PIX_FMT_YUYV)
                return -1;
            size->type = m_Camera.steppedSizes ? V4L2_FRMSIZE_TYPE_STEPWISE : V4L2_FRMSIZE_TYPE_DISCRETE;
            size->discrete = {m_Camera.sizes[size->index].first, m_Camera.sizes[size->index].second};
            return 0;
        }
        case VIDIOC_ENUM_FRAMEINTERVALS:
        {
            auto* interval = static_cast<v4l2_frmivalenum*>(argument);
            // The same intervals are given whatever size the caller asks about.
            if (interval->index >= m_Camera.intervals.size())
                return -1;
            interval->type = V4L2_FRMIVAL_TYPE_DISCRETE;
            interval->discrete = {m_Camera.intervals[interval->index].first, m_Camera.intervals[interval->index].second};
            return 0;
        }
        default:
            return -1;
        }
    }

private:
    FakeV4L2Camera m_Camera;
};

// Runs the listing over the given fake nodes. The map iterates in path order, so the paths are
// passed on sorted, whatever order a test writes them in. The opener copies the camera into a new
// node and returns null for a path it does not find.
std::vector<std::shared_ptr<AVCaptureDevice>> DevicesOf(const std::map<std::string, FakeV4L2Camera>& nodes)
{
    std::vector<std::string> paths;
    for (const auto& [path, camera] : nodes)
        paths.push_back(path);
    return AVCaptureDevice::DevicesOfNodes(paths, [&](const std::string& path) -> std::unique_ptr<V4L2Node> {
        const auto found = nodes.find(path);
        return found != nodes.end() ? std::make_unique<FakeV4L2Node>(found->second) : nullptr;
    });
}

TEST(MediaV4L2ListingTest, CaptureNodesBecomeDevicesWithTheirSizesAndTheRatesOfTheFirstSize)
{
    FakeV4L2Camera webcam;
    webcam.sizes = {{640, 480}, {1280, 720}};
    // Seconds per frame as fractions: 1/30, 1/15 and 1/5 stand for 30, 15 and 5 frames per second.
    webcam.intervals = {{1, 30}, {1, 15}, {1, 5}};
    FakeV4L2Camera metadata; // the second node of a UVC camera carries only metadata
    metadata.deviceCaps = V4L2_CAP_META_CAPTURE;
    FakeV4L2Camera noFormat;
    noFormat.hasFormat = false;
    FakeV4L2Camera stepwise; // continuous sizes: nothing discrete to offer
    stepwise.sizes = {{320, 240}};
    stepwise.steppedSizes = true;
    // Has a size but no intervals, which leads to the fallback rate checked below.
    FakeV4L2Camera noRates;
    noRates.sizes = {{352, 288}};

    const auto devices = DevicesOf({{"/dev/video2", noRates}, {"/dev/video0", webcam}, {"/dev/video1", metadata},
                                    {"/dev/video3", noFormat}, {"/dev/video4", stepwise}});
    // Two of the five nodes qualify: webcam and noRates. The others lack the capture capability, a
    // format or a discrete size.
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0]->GetUniqueID(), "/dev/video0");
    EXPECT_FALSE(devices[0]->IsSynthetic());
    EXPECT_TRUE(devices[0]->SupportsFrameSize(640, 480));
    EXPECT_TRUE(devices[0]->SupportsFrameSize(1280, 720));
    EXPECT_FALSE(devices[0]->SupportsFrameSize(352, 288));
    const AVFrameRateRange& range = devices[0]->GetActiveFormat()->videoSupportedFrameRateRanges.at(0);
    // The longest interval, 1/5 s, gives the lowest rate and the shortest, 1/30 s, the highest.
    EXPECT_EQ(range.minFrameRate, 5.0);
    EXPECT_EQ(range.maxFrameRate, 30.0);

    EXPECT_EQ(devices[1]->GetUniqueID(), "/dev/video2");
    const AVFrameRateRange& fallback = devices[1]->GetActiveFormat()->videoSupportedFrameRateRanges.at(0);
    EXPECT_EQ(fallback.minFrameRate, 30.0) << "a node that names no rate runs at 30";
    EXPECT_EQ(fallback.maxFrameRate, 30.0);
}

TEST(MediaV4L2ListingTest, WithoutACaptureNodeTheSyntheticDeviceStandsIn)
{
    FakeV4L2Camera metadata;
    metadata.deviceCaps = V4L2_CAP_META_CAPTURE;
    // Three ways to end up without a camera: no nodes, a node with metadata only, and a capture
    // node that lists no sizes.
    for (const auto& nodes : {std::map<std::string, FakeV4L2Camera>{}, std::map<std::string, FakeV4L2Camera>{{"/dev/video0", metadata}},
                              std::map<std::string, FakeV4L2Camera>{{"/dev/video7", {}}}})
    {
        const auto devices = DevicesOf(nodes);
        ASSERT_EQ(devices.size(), 1u);
        EXPECT_TRUE(devices[0]->IsSynthetic());
    }
    // An opener that returns null stands for a node that cannot be opened; it is passed over like
    // an unsuitable one.
    const auto unopenable = AVCaptureDevice::DevicesOfNodes({"/dev/video5"}, [](const std::string&) { return nullptr; });
    ASSERT_EQ(unopenable.size(), 1u);
    EXPECT_TRUE(unopenable[0]->IsSynthetic());
}
}
