/*
 * Writes pictures to binary PPM files from two callbacks, one at the end of a frame and one when
 * the splash is presented. Each setup function checks that its path opens, stores it in file-level
 * state and installs its callback, which reads the path back from there. Every new picture
 * overwrites the one before it.
 */
#include "Tools/Player/FrameCapture.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Classes/UI/SplashScreenDrawing.h"
#include "Runtime/Camera/Cameras/ScreenSize.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"

namespace
{
constexpr int kBytesPerReadPixel = 4;
std::string s_CapturePath;
std::string s_SplashCapturePath;

enum class RowOrder
{
    kTopFirst,
    kBottomFirst
};

void WritePortablePixmap(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, RowOrder order)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int written = 0; written < height; ++written)
    {
        // Bottom-first input is flipped: with a height of 3, rows 2, 1 and 0 are written in turn.
        const int row = order == RowOrder::kTopFirst ? written : height - 1 - written;
        for (int column = 0; column < width; ++column)
            std::fwrite(&rgba[(size_t(row) * width + column) * kBytesPerReadPixel], 1, 3, file);
    }
    std::fclose(file);
}

bool CanWrite(const std::string& path)
{
    // Opening with "wb" creates the file or empties an existing one, so it stays empty until the
    // first capture.
    FILE* probe = std::fopen(path.c_str(), "wb");
    if (probe == nullptr)
        return false;
    std::fclose(probe);
    return true;
}

void CaptureSplash(const SplashPicture& picture)
{
    WritePortablePixmap(s_SplashCapturePath, picture.rgba, picture.width, picture.height, RowOrder::kTopFirst);
}

// At the end of the frame's rendering, before it is presented: the cameras' picture with what the
// GUI layer and OnGUI drew over it.
void CaptureMainDisplay()
{
    // Without a device or a screen size, the file keeps its last picture.
    if (!HasMainGfxDevice())
        return;
    const ScreenSize screen = GetScreenSize();
    if (screen.width <= 0 || screen.height <= 0)
        return;
    std::vector<uint8_t> rgba(size_t(screen.width) * screen.height * kBytesPerReadPixel);
    // Clears any render texture the frame left active before pixels are read.
    RenderTexture::SetActive(nullptr);
    if (GetMainGfxDevice().CaptureScreenshot(0, 0, screen.width, screen.height, rgba.data()))
        WritePortablePixmap(s_CapturePath, rgba, screen.width, screen.height, RowOrder::kBottomFirst); // as the device reads
}
}

bool CaptureRenderedFrames(const std::string& path)
{
    if (!CanWrite(path))
        return false;
    s_CapturePath = path;
    // The hook is a single slot, so this replaces whatever was set there.
    GetPlayerLoopCallbacks().EndOfFrameHook = &CaptureMainDisplay;
    return true;
}

bool CaptureSplashScreen(const std::string& path)
{
    if (!CanWrite(path))
        return false;
    s_SplashCapturePath = path;
    SetSplashPresentedObserver(&CaptureSplash);
    return true;
}
