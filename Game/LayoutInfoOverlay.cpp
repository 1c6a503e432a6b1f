/*
 * Writes the current screen, scale and stage figures as lines of text and draws them as one
 * immediate-mode label. Draw calls Describe each time, so the figures are read afresh and nothing
 * is kept between calls. The values come from static state of the metrics, the tuning and the
 * stage.
 */
#include "Game/LayoutInfoOverlay.h"

#include <cstdio>
#include <string>

#include "Game/Core/GameTuning.h"
#include "Game/Stage.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/IMGUI/GUIAutoLayout.h"
#include "ScriptingAPI/IMGUI/GUILayoutItem.h"
#include "ScriptingAPI/Screen.h"

namespace Game
{
namespace
{
// Gives one line with its own line break. %g keeps six significant digits and drops trailing
// zeros, so 0.50 reads 0.5 and 1234567 reads 1.23457e+06. Text beyond 63 characters would be cut,
// not overrun the buffer.
std::string Figure(const char* label, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s%g\n", label, value);
    return text;
}

// The stage base vector times the scale, less the offset of the screen's kind.
QuorlEngine::Vector3 StageOffset()
{
    const float scale = GameTuning::layoutScale;
    QuorlEngine::Vector3 offset = StageLayout::Vector(0) * scale;
    // One half is exact in binary, so the equality test is reliable for a scale set to 0.5. It
    // comes before the wide-screen test and wins over it: at 0.5 the result is half of vector 0
    // less vector 6, even on a wide screen.
    if (scale == 0.5f)
        return offset - StageLayout::Vector(6);
    return GameTuning::wideScreen ? offset - StageLayout::Vector(3) : offset;
}
}

VString* LayoutInfoOverlay::Describe()
{
    QuorlEngine::Camera* stageCamera = Stage::stageCamera;
    const QuorlEngine::Vector3 offset = StageOffset();
    char vector[96];
    std::snprintf(vector, sizeof vector, "stage offset (%.1f, %.1f, %.1f)", offset.x, offset.y, offset.z);
    // The stage offset goes last and has no line break, so the label does not end in an empty
    // line. Without a live stage camera its size is given as 0 instead of being read.
    const std::string text = Figure("screen width ", QuorlEngine::Screen::get_width()) + Figure("screen height ", QuorlEngine::Screen::get_height()) +
                             Figure("scale ", ScreenMetrics::scale) + Figure("inverse scale ", ScreenMetrics::invScale) +
                             Figure("half height ", ScreenMetrics::halfHeight) + Figure("reference width ", ScreenMetrics::refWidth) +
                             Figure("reference height ", ScreenMetrics::refHeight) + Figure("virtual width ", ScreenMetrics::virtualWidth) +
                             Figure("virtual height ", ScreenMetrics::virtualHeight) +
                             Figure("stage camera size ", QuorlEngine::Object::op_Implicit(stageCamera) ? stageCamera->get_orthographicSize() : 0.0) +
                             Figure("wide screen ", GameTuning::wideScreen ? 1 : 0) + vector;
    return Vaxo::NewStringUtf8(text.c_str());
}

// The empty array means that the label gets no layout options.
void LayoutInfoOverlay::Draw() { QuorlEngine::GUIAutoLayout::Label(Describe(), Vaxo::NewArrayOf<QuorlEngine::GUILayoutHint*>(0)); }

void RegisterLayoutInfoOverlayClass(const char* image)
{
    Vaxo::Class<LayoutInfoOverlay>(image, "Game", "LayoutInfoOverlay")
        VAXO_METHODS(LayoutInfoOverlay, Describe, Draw);
}
}
