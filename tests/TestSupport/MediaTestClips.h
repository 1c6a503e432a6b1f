#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/TestSupport/TemporaryHome.h"

// A `testsrc` clip's size, frame rate and length.
struct MediaTestClip
{
    int width = 64;
    int height = 48;
    int rate = 10;
    int seconds = 2;
};

// Movie clips made at test time by the `ffmpeg` command from its `testsrc` pattern, and the
// pattern's own frames to compare decoded pixels with. Clips live in a temporary folder.
class MediaTestClips
{
public:
    // "h264.mp4", "vp8.webm" or any other name whose extension picks the container; false when
    // ffmpeg failed.
    std::string Make(const std::string& name, const MediaTestClip& clip = {}) const
    {
        const std::string path = Path(name);
        const bool webm = name.ends_with(".webm");
        const std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i " + Source(clip) +
                                    (webm ? " -c:v libvpx -b:v 1M -deadline realtime" : " -c:v libx264 -preset ultrafast -crf 10") +
                                    " -pix_fmt yuv420p '" + path + "'";
        return std::system(command.c_str()) == 0 ? path : std::string();
    }

    // The pattern's frame `index` as RGBA bytes, straight from the generator.
    std::vector<uint8_t> PatternFrameRGBA(const MediaTestClip& clip, int index) const
    {
        const std::string path = Path("pattern-" + std::to_string(index) + ".rgba");
        const std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i " + Source(clip) + " -vf 'select=eq(n\\," +
                                    std::to_string(index) + ")' -frames:v 1 -f rawvideo -pix_fmt rgba '" + path + "'";
        if (std::system(command.c_str()) != 0)
            return {};
        std::ifstream file(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // A copy of the file cut to its first `bytes`.
    std::string Truncated(const std::string& source, const std::string& name, size_t bytes) const
    {
        std::ifstream in(source, std::ios::binary);
        std::vector<char> data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
        data.resize(std::min(bytes, data.size()));
        return Write(name, std::string(data.begin(), data.end()));
    }

    std::string Write(const std::string& name, const std::string& contents) const
    {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    std::string Path(const std::string& name) const { return (std::filesystem::path(m_Folder.Path()) / name).string(); }

private:
    static std::string Source(const MediaTestClip& clip)
    {
        return "testsrc=size=" + std::to_string(clip.width) + "x" + std::to_string(clip.height) + ":rate=" + std::to_string(clip.rate) +
               ":duration=" + std::to_string(clip.seconds);
    }

    TemporaryFolder m_Folder;
};

// Mean absolute difference of the colour channels of two RGBA images of one size (255 when the
// sizes differ).
inline double MeanAbsoluteRGBDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return 255.0;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            sum += std::abs(int{a[i + c]} - int{b[i + c]});
    return sum / (a.size() / 4 * 3);
}
