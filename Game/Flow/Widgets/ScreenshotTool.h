#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace Game
{
// Takes a screenshot at three times the screen's size, named after its aspect and pixel size
// ("Screenshot_1.33_960x720.png" on a 320 x 240 screen).
struct ScreenshotTool : VObject
{
    static void Capture();
    // The name Capture gives the file on a screen of width x height.
    static VString* FileName(int32_t width, int32_t height);
};

void RegisterScreenshotToolClass(const char* image);
}
