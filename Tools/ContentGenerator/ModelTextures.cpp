/*
 * Computes the models' textures pixel by pixel from hue, saturation and brightness, without any
 * source image. DescribeModelTextures names the floors and skins and adds them to the resources,
 * while the other public functions hand an image, a colour or a number back to the caller. Striped
 * skins and SkinColour both go through SkinRowColour, so a colour asked for at some height matches
 * the texture there.
 */
#include "Tools/ContentGenerator/ModelTextures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/ResourceFile.h"
#include "Tools/ContentGenerator/RgbaImage.h"

namespace
{
namespace T = Content::ModelTextures;
constexpr int kFloorSize = 256;
constexpr int kSkinSize = 128;

// The hue counts in whole turns and wraps, so 1.1 is the same as 0.1; callers rely on this when
// they add half a turn.
RgbaImage::Pixel Hsv(float hue, float saturation, float value)
{
    const float h = (hue - std::floor(hue)) * 6.0f;
    // The remainder catches a tiny negative hue, whose fraction can round up to 1 and give sector
    // 6, past the end of the table.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1 - saturation), q = value * (1 - saturation * f), t = value * (1 - saturation * (1 - f));
    const float rgb[6][3] = {{value, t, p}, {q, value, p}, {p, value, t}, {p, q, value}, {t, p, value}, {value, p, q}};
    // The clamp is needed: a light pixel at a floor's centre has a shade of nearly 0.55 + 0.35 +
    // 0.12 = 1.02, which would overflow the byte.
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    return {byte(rgb[sector][0]), byte(rgb[sector][1]), byte(rgb[sector][2]), 255};
}

// An arena floor: rings, tiles or spokes (by pattern) in two shades of the hue.
RgbaImage Floor(float hue, int pattern)
{
    RgbaImage image(kFloorSize, kFloorSize);
    for (int y = 0; y < kFloorSize; ++y)
        for (int x = 0; x < kFloorSize; ++x)
        {
            const float u = (x + 0.5f) / kFloorSize - 0.5f, v = (y + 0.5f) / kFloorSize - 0.5f;
            const float radius = std::sqrt(u * u + v * v), angle = std::atan2(v, u);
            bool light = false;
            switch (pattern % 3)
            {
                // Rings 16 pixels wide, light in the middle.
                case 0: light = static_cast<int>(radius * 16.0f) % 2 == 0; break;
                case 1: light = (x / 32 + y / 32) % 2 == 0; break;
                // atan2 starts at -pi, so adding 3.2 keeps the value positive and the cast rounds
                // one way throughout. The result runs from about 0.11 to 12.11; the sliver past 12
                // is light like sector 0, so no seam shows where the angle wraps.
                default: light = static_cast<int>((angle + 3.2f) * 12.0f / 6.2832f) % 2 == 0; break;
            }
            const float shade = 0.55f + 0.35f * (1.0f - radius) + (light ? 0.12f : 0.0f);
            image.At(x, y) = Hsv(hue, light ? 0.45f : 0.65f, shade);
        }
    return image;
}

constexpr float kGoldHue = 0.11f;

// The hue of each player type's panel (0 to 3): red, blue, orange and green, so a player finds
// their character by its colour.
constexpr float kPanelHues[] = {0.0f, 0.6f, 0.083f, 0.357f};

// The stripes of each skin look: how pale and bright they are and how many rows each band takes.
struct StripeLook
{
    float saturation;
    float value;
    int bandRows;
};
// Indexed by SkinLook, so the rows have to stay in the order of its enumerators.
constexpr StripeLook kStripeLooks[] = {{0.3f, 1.0f, 12}, {0.95f, 0.55f, 12}, {0.3f, 1.0f, 6}, {0.45f, 0.85f, 20}};
constexpr int kSkinSlots = 4;

// The second of every three bands is a stripe: with 12 rows a band, rows 12 to 23, 48 to 59 and so
// on. The rows between darken from full brightness to a little above 0.55.
RgbaImage::Pixel SkinRowColour(float hue, const StripeLook& look, int row)
{
    const float t = static_cast<float>(row) / kSkinSize;
    const bool stripe = (row / look.bandRows) % 3 == 1;
    return stripe ? Hsv(hue, look.saturation, look.value) : Hsv(hue, 0.8f, 1.0f - 0.45f * t);
}

RgbaImage StripedSkin(float hue, const StripeLook& look)
{
    RgbaImage image(kSkinSize, kSkinSize);
    for (int y = 0; y < kSkinSize; ++y)
        for (int x = 0; x < kSkinSize; ++x)
            image.At(x, y) = SkinRowColour(hue, look, y);
    return image;
}
}

RgbaImage ModelSkin(float hue) { return StripedSkin(hue, kStripeLooks[static_cast<int>(SkinLook::Plain)]); }

RgbaImage::Pixel SkinColour(float hue, SkinLook look, float height)
{
    // Height 1 would be row 128, one past the last, so it is clamped to 127. Height 0.5 gives row
    // 64, which in the Plain look lies between stripes with a brightness of 0.775.
    const int row = std::clamp(static_cast<int>(height * kSkinSize), 0, kSkinSize - 1);
    return SkinRowColour(hue, kStripeLooks[static_cast<int>(look)], row);
}

// The type has to be 0 to 3; it is not checked.
float PanelHue(int type) { return kPanelHues[type]; }

RgbaImage VisorSkin()
{
    constexpr float kGlassHue = 0.63f;
    RgbaImage image(kSkinSize, kSkinSize);
    for (int y = 0; y < kSkinSize; ++y)
        for (int x = 0; x < kSkinSize; ++x)
        {
            const float t = static_cast<float>(y) / kSkinSize;
            // Rows 52 to 70 of 128.
            const bool band = t > 0.4f && t < 0.55f;
            image.At(x, y) = band ? Hsv(kGlassHue, 0.3f, 0.6f) : Hsv(kGlassHue, 0.35f, 0.3f - 0.12f * t);
        }
    return image;
}

RgbaImage CloudSkin()
{
    constexpr float kSkyHue = 0.62f;
    RgbaImage image(kSkinSize, kSkinSize);
    for (int y = 0; y < kSkinSize; ++y)
        for (int x = 0; x < kSkinSize; ++x)
        {
            // The product of two sines stays within 0.04 either way, so the brightness lies
            // between 0.78 and 0.86.
            const float mottle = 0.04f * std::sin(x * 0.4f) * std::sin(y * 0.3f);
            image.At(x, y) = Hsv(kSkyHue, 0.22f, 0.82f + mottle);
        }
    return image;
}

// Slot 3 wraps round to type 0.
int TypeWearingSlot(int slot) { return (slot + 1) % kSkinSlots; }

RgbaImage SlotSkin(int slot, SkinLook look) { return StripedSkin(kPanelHues[TypeWearingSlot(slot)], kStripeLooks[static_cast<int>(look)]); }

void DescribeModelTextures(ResourceFile& resources)
{
    for (int pair = 0; pair < T::kModePairs; ++pair)
    {
        // Steps of 0.14 spread seven pairs from hue 0.08 to 0.92 without wrapping. The partner
        // below takes pattern pair + 1, so the two floors of a pair always differ in pattern as
        // well.
        resources.AddTexture(T::kModeA + std::to_string(pair), Floor(0.08f + pair * 0.14f, pair));
        // The second of a pair dresses the world object: gold in every mode, in the mode's pattern.
        resources.AddTexture(T::kModeB + std::to_string(pair), Floor(kGoldHue + (pair % 3) * 0.015f, pair + 1));
    }
    resources.AddTexture(T::kWorldObjectBody, Floor(kGoldHue, 0));
    resources.AddTexture(T::kModeLowL, Floor(0.3f, 0));
    resources.AddTexture(T::kModeLowR, Floor(0.8f, 1));
    // Hues 0.9, 0.7, 0.5 and 0.3 under the letters A to D, as spokes, rings, tiles and spokes
    // again.
    for (int extra = 0; extra < 4; ++extra)
        resources.AddTexture(std::string(T::kExtra) + static_cast<char>('A' + extra), Floor(0.9f - extra * 0.2f, extra + 2));
    // Skins A-D are slots 0-3 of the theme, E-H their alternates.
    for (int skin = 0; skin < 2 * kSkinSlots; ++skin)
        resources.AddTexture(std::string(T::kTheme) + static_cast<char>('A' + skin),
                             SlotSkin(skin % kSkinSlots, skin < kSkinSlots ? SkinLook::Plain : SkinLook::Alternate));
    // Half a turn from the panel's hue, its complement: type 0's red becomes cyan, and type 1's
    // 0.6 becomes 1.1, which Hsv wraps to 0.1.
    for (int type = 0; type < kSkinSlots; ++type)
        resources.AddTexture(T::kType + std::to_string(type), ModelSkin(kPanelHues[type] + 0.5f));
}
