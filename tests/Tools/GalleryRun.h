#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

// Runs of the demo gallery's scenes: one scene from its start, at a fixed frame time and seed, with
// screenshots of two of its frames.

// The lines of a run that report errors or exceptions (the graphics driver's extension list, whose
// names hold "error", aside).
inline std::vector<std::string> ErrorLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream stream(output);
    std::string line;
    while (std::getline(stream, line))
        // "rror" alone would also take an object named "Mirror Sphere".
        if ((line.find("Error") != std::string::npos || line.find("error") != std::string::npos
                || line.find("xception") != std::string::npos)
            && line.find("GL_") == std::string::npos)
            lines.push_back(line);
    return lines;
}

struct GalleryShots
{
    ProcessResult run;
    RgbImage early;
    RgbImage late;
};

// The scene NAME from its first frame for `frames` frames at 60 a second, its frames `earlyFrame`
// and `lateFrame` captured.
inline GalleryShots RunGalleryScene(const std::string& name, int earlyFrame, int lateFrame, int frames, const std::string& more = "")
{
    TemporaryFolder home;
    GalleryShots shots;
    shots.run = RunPlayer("--frame-time 0.016666667 --seed 7 --scene " + name + " --frames " + std::to_string(frames) + " --screenshot " +
                              std::to_string(earlyFrame) + ":early.png --screenshot " + std::to_string(lateFrame) + ":late.png " + more,
                          home.Path());
    shots.early = ReadPng(home.Path() + "/Documents/early.png");
    shots.late = ReadPng(home.Path() + "/Documents/late.png");
    return shots;
}

// A pixel whose channel stands out: red, green or blue well above the other two.
inline bool Dominates(const uint8_t* pixel, int channel)
{
    const int own = pixel[channel], first = pixel[(channel + 1) % 3], second = pixel[(channel + 2) % 3];
    return own > 80 && own > 2 * first && own > 2 * second;
}

// Where the pixels that pass the test lie on average, and how many there are.
struct PixelCentroid
{
    double x = 0.0, y = 0.0;
    int count = 0;
};

template<class PixelTest>
PixelCentroid CentroidOf(const RgbImage& image, PixelTest test)
{
    PixelCentroid centroid;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (test(PixelAt(image, x, y)))
            {
                centroid.x += x;
                centroid.y += y;
                ++centroid.count;
            }
    if (centroid.count > 0)
    {
        centroid.x /= centroid.count;
        centroid.y /= centroid.count;
    }
    return centroid;
}
