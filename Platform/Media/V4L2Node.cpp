/*
 * Finds out which picture sizes and frame rates a camera node offers by walking the V4L2
 * enumeration requests. QueryV4L2Formats first checks that the node captures video, then lists the
 * sizes of its first pixel format, and takes the rates from the first size only. Each enumeration
 * raises an index until the node refuses the request, which is the normal end of a list. All
 * requests go through V4L2Node::Control, so the same walk works on any implementation of it.
 */
#include "Platform/Media/V4L2Node.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace
{
constexpr double kV4L2DefaultRate = 30.0;

// Owns the descriptor it is given and closes it on destruction.
class FileV4L2Node : public V4L2Node
{
public:
    explicit FileV4L2Node(int descriptor) : m_Descriptor(descriptor) {}
    ~FileV4L2Node() override { close(m_Descriptor); }
    int Control(unsigned long request, void* argument) override { return ioctl(m_Descriptor, request, argument); }

private:
    int m_Descriptor;
};

bool IsVideoCaptureNode(V4L2Node& node, v4l2_fmtdesc* firstFormat)
{
    v4l2_capability capability{};
    firstFormat->index = 0;
    firstFormat->type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // The checks run in order and stop at the first failure; on success firstFormat holds the
    // node's format 0, which the caller goes on to use.
    return node.Control(VIDIOC_QUERYCAP, &capability) == 0 && (capability.device_caps & V4L2_CAP_VIDEO_CAPTURE) != 0 &&
           node.Control(VIDIOC_ENUM_FMT, firstFormat) == 0;
}

// The discrete rates of one size, widening [minRate, maxRate].
void AddV4L2FrameRates(V4L2Node& node, const v4l2_frmsizeenum& size, double* minRate, double* maxRate)
{
    v4l2_frmivalenum interval{};
    interval.pixel_format = size.pixel_format;
    interval.width = size.discrete.width;
    interval.height = size.discrete.height;
    for (; node.Control(VIDIOC_ENUM_FRAMEINTERVALS, &interval) == 0; ++interval.index)
    {
        // Stepwise and continuous answers describe a range instead of list entries, so the walk
        // ends there. The zero test keeps the division below valid.
        if (interval.type != V4L2_FRMIVAL_TYPE_DISCRETE || interval.discrete.numerator == 0)
            break;
        // V4L2 gives the time per frame, so the rate is its inverse: 1/30 s becomes 30, and
        // 1001/30000 s about 29.97. A minimum of 0.0 means no rate has been seen yet.
        const double rate = static_cast<double>(interval.discrete.denominator) / interval.discrete.numerator;
        *minRate = *minRate == 0.0 ? rate : std::min(*minRate, rate);
        *maxRate = std::max(*maxRate, rate);
    }
}
}

std::unique_ptr<V4L2Node> V4L2Node::Open(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDWR | O_NONBLOCK);
    // Only a valid descriptor is wrapped, so the node's destructor never closes -1.
    if (descriptor < 0)
        return nullptr;
    return std::make_unique<FileV4L2Node>(descriptor);
}

std::optional<V4L2CaptureFormats> QueryV4L2Formats(V4L2Node& node)
{
    v4l2_fmtdesc format{};
    if (!IsVideoCaptureNode(node, &format))
        return std::nullopt;
    V4L2CaptureFormats formats;
    double minRate = 0.0, maxRate = 0.0;
    v4l2_frmsizeenum size{};
    size.pixel_format = format.pixelformat;
    for (; node.Control(VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index)
    {
        // A node that describes its sizes as a range leaves the list empty and so yields nullopt
        // below.
        if (size.type != V4L2_FRMSIZE_TYPE_DISCRETE)
            break;
        formats.sizes.push_back(CGSize{static_cast<float>(size.discrete.width), static_cast<float>(size.discrete.height)});
        if (size.index == 0)
            AddV4L2FrameRates(node, size, &minRate, &maxRate);
    }
    if (formats.sizes.empty())
        return std::nullopt;
    // With intervals of 1/30 and 1/15 s the range is 15 to 30; with none it is 30 to 30.
    formats.range = MakeFrameRateRange(minRate > 0.0 ? minRate : kV4L2DefaultRate, maxRate > 0.0 ? maxRate : kV4L2DefaultRate);
    return formats;
}
