#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/App/CGGeometry.h"
#include "Platform/Media/AVCaptureDevice.h"

// A V4L2 device node as the camera listing questions it: the machine's nodes answer through
// ioctl, tests' fakes answer what a camera would.
class V4L2Node
{
public:
    virtual ~V4L2Node() = default;
    // As ioctl: 0 when the request was answered, -1 otherwise.
    virtual int Control(unsigned long request, void* argument) = 0;
    // The node at the path, or null when it cannot be opened.
    static std::unique_ptr<V4L2Node> Open(const std::string& path);
};
using V4L2NodeOpener = std::function<std::unique_ptr<V4L2Node>(const std::string& path)>;

struct V4L2CaptureFormats
{
    std::vector<CGSize> sizes;
    AVFrameRateRange range;
};

// The discrete sizes of the node's first pixel format and the span of frame rates of its first
// size (30 when it names none); nothing when the node is no video capture device.
std::optional<V4L2CaptureFormats> QueryV4L2Formats(V4L2Node& node);
