/*
 * Paints one theme card straight into its atlas frame. Paint picks the theme's entry in kDresses,
 * scatters the flakes first if it has them, then draws the row of characters over them. Positions
 * and sizes derive from the frame through the CharacterCentre and CharacterRadius functions, so
 * the artwork scales with the card, while the outline and the flakes keep a fixed size in pixels.
 */
#include "Tools/ContentGenerator/ThemeCardArt.h"

#include <algorithm>
#include <cmath>

#include "Tools/ContentGenerator/ModelTextures.h"
#include "Tools/ContentGenerator/OutlinedShape.h"

namespace
{
constexpr float kOutlineWidth = 3.0f;
constexpr int kFlakeCount = 14;
constexpr float kFlakeRadius = 9.0f;
const Rgba kFlake{0.82f, 0.9f, 1.0f, 1.0f};

struct ThemeDress
{
    SkinLook look;
    bool oneSkinForAll;
    bool flakes;
};

// Themes 0 to 3 as the game dresses them: plain skins, one skin for everybody under flakes,
// fine stripes under flakes, wide stripes.
constexpr ThemeDress kDresses[ThemeCardArt::kCardCount] = {
    {SkinLook::Plain, false, false}, {SkinLook::Plain, true, true}, {SkinLook::FineStripes, false, true}, {SkinLook::WideStripes, false, false}};

Rgba FromPixel(const RgbaImage::Pixel& pixel) { return Rgba{pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, 1.0f}; }

Rgba Lit(const Rgba& color, float gloss)
{
    // Moves a channel at most half of the way to white: 0.4 at full gloss becomes 0.7, and at no
    // gloss it stays 0.4.
    const auto lift = [gloss](float channel) { return channel + (1.0f - channel) * 0.5f * gloss; };
    return Rgba{lift(color.r), lift(color.g), lift(color.b), 1.0f};
}

// A character seen from above: a ball in its skin, top to bottom, with a gloss spot and the rim.
void PaintCharacter(AtlasCanvas& canvas, float cx, float cy, float radius, float hue, SkinLook look)
{
    const auto body = [=](float x, float y) {
        const float height = (y - (cy - radius)) / (2.0f * radius);
        // Coordinates within the gloss ellipse, which is centred above the middle of the ball;
        // their squared sum reaches 1 at its edge, where the gloss ends.
        const float gx = (x - cx) / (radius * 0.55f), gy = (y - (cy - radius * 0.45f)) / (radius * 0.3f);
        return Lit(FromPixel(SkinColour(hue, look, height)), std::max(0.0f, 1.0f - (gx * gx + gy * gy)));
    };
    OutlinedShape::Paint(canvas, cx - radius, cy - radius, cx + radius, cy + radius, kOutlineWidth,
                         [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; }, body);
}

// Soft pale dots scattered over the card in a fixed pattern.
void PaintFlakes(AtlasCanvas& canvas, const AtlasFrame& frame)
{
    for (int k = 0; k < kFlakeCount; ++k)
    {
        // Stepping by these fractions and keeping the remainder spreads the dots without clumps or
        // a random generator: flake 2 gets u = 0.366 and v = 0.81.
        const float u = std::fmod(0.13f + k * 0.618f, 1.0f), v = std::fmod(0.3f + k * 0.7549f, 1.0f);
        const float fx = frame.x + frame.width * (0.1f + 0.8f * u), fy = frame.y + frame.height * (0.15f + 0.7f * v);
        for (int y = static_cast<int>(fy - kFlakeRadius); y <= static_cast<int>(fy + kFlakeRadius); ++y)
            for (int x = static_cast<int>(fx - kFlakeRadius); x <= static_cast<int>(fx + kFlakeRadius); ++x)
            {
                // Measured from the pixel's centre, 1 in the middle of the flake and 0 at its
                // radius. The factor of 1.6 below keeps it fully opaque out to 3.375 pixels.
                const float falloff = 1.0f - std::hypot(x + 0.5f - fx, y + 0.5f - fy) / kFlakeRadius;
                if (falloff > 0.0f)
                    canvas.Blend(x, y, kFlake, std::min(1.0f, falloff * 1.6f));
            }
    }
}
}

namespace ThemeCardArt
{
float CharacterRadius(const AtlasFrame& frame) { return std::min(frame.width, frame.height) * 0.15f; }

float CharacterCentreX(const AtlasFrame& frame, int character)
{
    // Centres the row on the card: with a radius of 20 the four centres lie at -66, -22, 22 and 66
    // from the middle, leaving a gap of 4 between neighbours.
    return frame.x + frame.width * 0.5f + (character - (kCharacterCount - 1) * 0.5f) * CharacterRadius(frame) * 2.2f;
}

float CharacterCentreY(const AtlasFrame& frame) { return frame.y + frame.height * 0.5f; }

void Paint(AtlasCanvas& canvas, int theme)
{
    const AtlasFrame& frame = canvas.Frame();
    // A theme out of range gets the nearest card's dress instead of reading past the table.
    const ThemeDress& dress = kDresses[std::clamp(theme, 0, kCardCount - 1)];
    if (dress.flakes)
        PaintFlakes(canvas, frame);
    for (int character = 0; character < kCharacterCount; ++character)
    {
        const float hue = dress.oneSkinForAll ? kSharedThemeSkinHue : PanelHue(character);
        PaintCharacter(canvas, CharacterCentreX(frame, character), CharacterCentreY(frame), CharacterRadius(frame), hue, dress.look);
    }
}
}
