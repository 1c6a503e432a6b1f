/*
 * Works out the plate's two positions from the screen width and keeps them in shared static
 * fields, which OptionPanel reads after calling Compute.
 */
#include "Game/Flow/Widgets/OptionPanelLayout.h"

#include "Game/Core/GameTuning.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
// The same frame OptionPanel draws as the plate, so the two must change together.
constexpr int32_t kPlateWidthFrame = 63;
constexpr float kHiddenMargin = 300.0f;
}

QuorlEngine::Vector3 OptionPanelLayout::Compute()
{
    const float width = ScreenMetrics::virtualWidth;
    // Counted from the screen centre, the edge is at half the width. For width 1920, plate 200 and
    // layout scale 1, shown is 960 - 100 = 860 and hidden is 1920 + 300 = 2220.
    shownPosition = QuorlEngine::Vector3 {width / 2.0f - ColorTable::ScaledWidth(kPlateWidthFrame) / 2.0f, 0.0f, 0.0f};
    hiddenPosition = QuorlEngine::Vector3 {width + kHiddenMargin * GameTuning::layoutScale, 0.0f, 0.0f};
    return hiddenPosition;
}

void RegisterOptionPanelLayout(const char* image)
{
    using L = OptionPanelLayout;
    Vaxo::Class<L>(image, "Game", "OptionPanelLayout")
        VAXO_STATIC_FIELDS(L, shownPosition, hiddenPosition)
        .Method<&L::Compute>("Compute");
}
}
