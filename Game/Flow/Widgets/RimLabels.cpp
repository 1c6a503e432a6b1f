#include "Game/Flow/Widgets/RimLabels.h"

#include <algorithm>

#include "Game/Sprites/BitmapFont.h"

namespace Game
{
namespace
{
constexpr float kFullCircle = 360.0f;
// The arc of a text is not quite proportional to its scale (the glyphs' feet move with it):
// shrinking settles within a few steps.
constexpr int32_t kShrinkSteps = 4;

// The degrees one copy of the widest label takes: its text and a space before the next copy.
float WidestShare(BitmapFont* font, const RimLabel& first, const RimLabel& second, float scale, float radius)
{
    VString* space = Vaxo::NewStringUtf8(" ");
    float widest = font->CircularTextArc(Vaxo::StringConcat(first.text, space), scale, radius);
    if (second.text != nullptr)
        widest = std::max(widest, font->CircularTextArc(Vaxo::StringConcat(second.text, space), scale, radius));
    return widest;
}
}

RimLayout FitAroundRim(BitmapFont* font, const RimLabel& first, const RimLabel& second, float scale, float radius)
{
    const bool two = second.text != nullptr;
    const float labels = two ? 2.0f : 1.0f;
    const float share = WidestShare(font, first, second, scale, radius);
    const int32_t countStep = two ? 2 : 1;
    for (int32_t copies = two ? first.copies - first.copies % 2 : first.copies; copies >= 0; copies -= countStep)
        if (static_cast<float>(copies + 1) * labels * share <= kFullCircle)
            return {copies, scale};
    float fitted = scale;
    for (int32_t step = 0; step < kShrinkSteps; ++step)
    {
        const float total = labels * WidestShare(font, first, second, fitted, radius);
        if (total <= kFullCircle)
            break;
        fitted *= kFullCircle / total;
    }
    return {0, fitted};
}
}
