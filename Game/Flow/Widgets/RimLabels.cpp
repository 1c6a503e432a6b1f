#include "Game/Flow/Widgets/RimLabels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Sprites/BitmapFont.h"

namespace Game
{
namespace
{
constexpr float kFullCircle = 360.0f;
// The arc of a line is not quite proportional to its scale (its radius and its glyphs' feet move
// with it): shrinking settles within a few steps.
constexpr int32_t kShrinkSteps = 8;
// A break fits the common scale when it fits within this share of it.
constexpr float kScaleTolerance = 1e-4f;

struct Rim
{
    BitmapFont* font;
    float scale;
    RimBand band;
    float share;
};

// Every way to break the text between its words, fewest lines first.
std::vector<std::u16string> LineBreaks(VString* text)
{
    const std::u16string whole(Vaxo::StringChars(text), static_cast<size_t>(text->length));
    std::vector<size_t> spaces;
    for (size_t i = 0; i < whole.size(); ++i)
        if (whole[i] == u' ')
            spaces.push_back(i);
    std::vector<uint32_t> masks;
    for (uint32_t mask = 0; mask < (1u << spaces.size()); ++mask)
        masks.push_back(mask);
    std::stable_sort(masks.begin(), masks.end(), [](uint32_t a, uint32_t b) { return __builtin_popcount(a) < __builtin_popcount(b); });
    std::vector<std::u16string> breaks;
    for (uint32_t mask : masks)
    {
        std::u16string lines = whole;
        for (size_t s = 0; s < spaces.size(); ++s)
            if ((mask >> s) & 1u)
                lines[spaces[s]] = u'\n';
        breaks.push_back(lines);
    }
    return breaks;
}

VString* TextOf(const std::u16string& chars) { return Vaxo::NewString(chars.data(), static_cast<int32_t>(chars.size())); }

// The lines as measured: each with the space that keeps it from the next label.
VString* WithSpaces(const std::u16string& lines)
{
    std::u16string spaced;
    for (char16_t c : lines)
        spaced += c == u'\n' ? std::u16string(u" \n") : std::u16string(1, c);
    return TextOf(spaced + u" ");
}

// The radius on which the text's glyphs at the scale are centred in the band.
float CentredRadius(const Rim& rim, VString* text, bool inside, float scale)
{
    const float middle = (rim.band.inner + rim.band.outer) * 0.5f;
    const BitmapFont::CircleReach reach = rim.font->CircularTextReach(text, inside, scale, middle);
    return middle + middle - (reach.nearest + reach.farthest) * 0.5f;
}

// The largest scale (at most the rim's) at which the broken text's lines, centred in the band,
// fit their share and the band's depth.
float FittingScale(const Rim& rim, const std::u16string& lines, bool inside)
{
    VString* measured = WithSpaces(lines);
    const BitmapFont::CircleReach full = rim.font->CircularTextReach(measured, inside, rim.scale, rim.band.inner);
    float fitted = std::min(rim.scale, rim.scale * (rim.band.outer - rim.band.inner) / (full.farthest - full.nearest));
    for (int32_t step = 0; step < kShrinkSteps; ++step)
    {
        const float arc = rim.font->CircularTextArc(measured, inside, fitted, CentredRadius(rim, measured, inside, fitted));
        if (arc <= rim.share)
            break;
        fitted *= rim.share / arc;
    }
    return fitted;
}

struct Broken
{
    std::u16string lines;
    float scale;
};

// The label's fewest-line break that fits the scale, or its best-fitting break when none does.
Broken BestBreak(const Rim& rim, const RimLabel& label, float atLeast)
{
    Broken best {u"", 0.0f};
    for (const std::u16string& lines : LineBreaks(label.text))
    {
        const float fitted = FittingScale(rim, lines, label.inside);
        if (fitted >= atLeast * (1.0f - kScaleTolerance))
            return {lines, fitted};
        if (fitted > best.scale)
            best = {lines, fitted};
    }
    return best;
}
}

RimLayout FitAroundRim(BitmapFont* font, const RimLabel& first, const RimLabel& second, float scale, RimBand band)
{
    const bool two = second.text != nullptr;
    const float labels = two ? 2.0f : 1.0f;
    const Rim rim {font, scale, band, kFullCircle / (static_cast<float>(first.copies + 1) * labels)};
    // The best break of each label alone; the smaller of their scales is the common one.
    const float unreachable = scale * 2.0f;
    float common = BestBreak(rim, first, unreachable).scale;
    if (two)
        common = std::min(common, BestBreak(rim, second, unreachable).scale);
    RimLayout layout {TextOf(BestBreak(rim, first, common).lines), nullptr, 0.0f, 0.0f, common};
    layout.firstRadius = CentredRadius(rim, layout.first, first.inside, common);
    if (two)
    {
        layout.second = TextOf(BestBreak(rim, second, common).lines);
        layout.secondRadius = CentredRadius(rim, layout.second, second.inside, common);
    }
    return layout;
}
}
