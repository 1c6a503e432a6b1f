/*
 * Captures the screen enlarged by a whole factor, under a file name built from the current screen
 * size.
 */
#include "Game/Flow/Widgets/ScreenshotTool.h"

#include <string>

#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoNumberFormat.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Screen.h"

namespace Game
{
namespace
{
// Used both for the capture and for the sizes in the name, which keeps the two in step.
constexpr int32_t kSuperSize = 3;
}

VString* ScreenshotTool::FileName(int32_t width, int32_t height)
{
    // Converted before dividing, since whole-number division would lose the fraction: 480 x 320
    // gives 1.5 here, not 1, and the name then carries 1440 and 960.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const std::string name = std::string(ScreenshotStartText) + Vaxo::FormatNumber(Vaxo::FormattableNumber::Of(aspect), ScreenshotAspectFormatText) +
                             ScreenshotMiddleText + std::to_string(kSuperSize * width) + ScreenshotSeparatorText + std::to_string(kSuperSize * height) +
                             ScreenshotEndText;
    return Vaxo::NewStringUtf8(name.data(), name.size());
}

void ScreenshotTool::Capture()
{
    QuorlEngine::Application::CaptureScreenshot(FileName(QuorlEngine::Screen::get_width(), QuorlEngine::Screen::get_height()), kSuperSize);
}

void RegisterScreenshotToolClass(const char* image)
{
    Vaxo::Class<ScreenshotTool>(image, "Game", "ScreenshotTool")
        VAXO_METHODS(ScreenshotTool, Capture, FileName);
}
}
