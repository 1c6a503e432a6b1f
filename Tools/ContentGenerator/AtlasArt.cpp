#include "Tools/ContentGenerator/AtlasArt.h"

#include <algorithm>
#include <cmath>

#include "Tools/ContentGenerator/AtlasCanvas.h"
#include "Tools/ContentGenerator/InfoCardArt.h"
#include "Tools/ContentGenerator/LabelRenderer.h"
#include "Tools/ContentGenerator/ModeTileArt.h"
#include "Tools/ContentGenerator/ThemeCardArt.h"

namespace
{
struct Shape
{
    bool round;
    float cornerRadius;
};

Rgba FromHsv(float hue, float saturation, float value, float alpha = 1.0f)
{
    const float h = (hue - std::floor(hue)) * 6.0f;
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1.0f - saturation), q = value * (1.0f - saturation * f), t = value * (1.0f - saturation * (1.0f - f));
    const float rgb[6][3] = {{value, t, p}, {q, value, p}, {p, value, t}, {p, q, value}, {t, p, value}, {value, p, q}};
    return Rgba{rgb[sector][0], rgb[sector][1], rgb[sector][2], alpha};
}

Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A hue of its own for each frame, the same on every run.
float FrameHue(const AtlasFrame& frame)
{
    const float offset = frame.table == FrameTableKind::kFrameTable ? 0.08f : 0.55f;
    const float hue = offset + frame.entry * 0.618034f;
    return hue - std::floor(hue);
}

Shape ShapeOf(FrameArt art, const AtlasFrame& frame)
{
    const float small = static_cast<float>(std::min(frame.width, frame.height));
    switch (art)
    {
        case FrameArt::kRoundButton:
        case FrameArt::kArrowBack:
        case FrameArt::kSidewaysArrowBack:
        case FrameArt::kArrowInfo:
        case FrameArt::kPauseButton:
        case FrameArt::kRing:
        case FrameArt::kBubble:
        case FrameArt::kRosette:
        case FrameArt::kRosetteMiddleRing:
        case FrameArt::kRosetteOuterRing:
        case FrameArt::kIcon:
        case FrameArt::kOnRing:
            return {true, 0.0f};
        case FrameArt::kBackdrop:
        case FrameArt::kFloor:
            return {false, small * 0.04f};
        default:
            return {false, small * 0.16f};
    }
}

// The radius (a fraction of the frame's) of a ring's open centre; 0 for a whole shape. The
// middle ring's band reaches just under the outer ring's, so stacked they leave no gap.
float HoleRadius(FrameArt art)
{
    switch (art)
    {
        case FrameArt::kRosetteMiddleRing: return 0.56f;
        case FrameArt::kRosetteOuterRing: return 0.78f;
        default: return 0.0f;
    }
}

// The radius (a fraction of the frame's) a round shape fills. An option's icon lies over its on
// ring, a frame of the same size: it leaves the ring's outer band showing, so an option that is
// on shows its ring round the icon.
float OuterRadius(FrameArt art)
{
    return art == FrameArt::kIcon ? kIconRadius : 1.0f;
}

// Signed distance in pixels from the shape's edge (negative inside) at a pixel centre; a ring's
// edge runs round its open centre too.
float EdgeDistance(const Shape& shape, const AtlasFrame& frame, float px, float py)
{
    const float hw = frame.width * 0.5f, hh = frame.height * 0.5f;
    const float dx = px - (frame.x + hw), dy = py - (frame.y + hh);
    if (shape.round)
    {
        const float nx = dx / hw, ny = dy / hh, radius = std::sqrt(nx * nx + ny * ny);
        const float hole = HoleRadius(frame.art), outer = OuterRadius(frame.art);
        const float outside = hole > 0.0f ? std::max(radius - outer, hole - radius) : radius - outer;
        return outside * std::min(hw, hh);
    }
    const float r = std::min(shape.cornerRadius, std::min(hw, hh));
    const float qx = std::fabs(dx) - (hw - r), qy = std::fabs(dy) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

struct Palette
{
    Rgba top, bottom, rim;
};

Palette PaletteOf(const AtlasFrame& frame)
{
    const float hue = FrameHue(frame);
    switch (frame.art)
    {
        case FrameArt::kBackdrop:
            return {FromHsv(0.58f, 0.55f, 0.95f), FromHsv(0.62f, 0.7f, 0.45f), FromHsv(0.6f, 0.5f, 0.8f)};
        case FrameArt::kFloor:
            return {FromHsv(0.3f, 0.45f, 0.75f), FromHsv(0.32f, 0.6f, 0.4f), FromHsv(0.3f, 0.3f, 0.9f)};
        case FrameArt::kPanel:
        case FrameArt::kInfoCard:
        case FrameArt::kPlate:
        case FrameArt::kOffBackground:
            return {FromHsv(0.6f, 0.25f, 0.42f, 0.94f), FromHsv(0.63f, 0.35f, 0.22f, 0.94f), FromHsv(0.6f, 0.2f, 0.75f)};
        case FrameArt::kOnRing:
            return {FromHsv(0.33f, 0.75f, 0.95f), FromHsv(0.35f, 0.85f, 0.55f), FromHsv(0.33f, 0.3f, 1.0f)};
        case FrameArt::kBubble:
            // Mid grey, which the quads' doubled vertex colour draws as that colour itself: a
            // bubble flies to its player's corner in the player's colour, its gloss brighter.
            return {FromHsv(0.0f, 0.0f, 0.5f), FromHsv(0.0f, 0.0f, 0.42f), FromHsv(0.0f, 0.0f, 0.6f)};
        case FrameArt::kRosette:
            // Pale, so the colour the game tints a button's centre with (a winner's) shows as itself.
            return {FromHsv(hue, 0.1f, 1.0f), FromHsv(hue, 0.15f, 0.85f), FromHsv(hue, 0.05f, 1.0f)};
        default:
            return {FromHsv(hue, 0.6f, 1.0f), FromHsv(hue + 0.03f, 0.85f, 0.55f), FromHsv(hue, 0.25f, 1.0f)};
    }
}

// The body of the shape: a vertical gradient, a lit rim inside the outline, a soft shadow along
// the lower edge and a gloss on the upper half.
Rgba BodyColor(const Palette& palette, const AtlasFrame& frame, float px, float py, float distance, bool glossy)
{
    const float t = std::clamp((py - frame.y) / frame.height, 0.0f, 1.0f);
    Rgba color = Mix(palette.top, palette.bottom, t);
    const float inner = -distance;
    const float band = std::max(3.0f, std::min(frame.width, frame.height) * 0.05f);
    if (inner < band * 2.0f)
        color = Mix(color, palette.rim, 0.35f * (1.0f - inner / (band * 2.0f)) * (1.0f - t));
    if (inner < band * 3.0f && t > 0.5f)
        color = Mix(color, Rgba{0.0f, 0.0f, 0.05f, color.a}, 0.3f * (1.0f - inner / (band * 3.0f)) * (t - 0.5f) * 2.0f);
    if (glossy)
    {
        const float gx = (px - (frame.x + frame.width * 0.5f)) / (frame.width * 0.36f);
        const float gy = (py - (frame.y + frame.height * 0.3f)) / (frame.height * 0.2f);
        const float gloss = 1.0f - (gx * gx + gy * gy);
        if (gloss > 0.0f)
            color = Mix(color, Rgba{1.0f, 1.0f, 1.0f, color.a}, 0.45f * std::min(gloss * 2.0f, 1.0f));
    }
    return color;
}

bool IsGlossy(FrameArt art)
{
    return art == FrameArt::kRoundButton || art == FrameArt::kBubble || art == FrameArt::kArrowBack || art == FrameArt::kSidewaysArrowBack ||
           art == FrameArt::kArrowInfo ||
           art == FrameArt::kPauseButton || art == FrameArt::kMenuButton || art == FrameArt::kIcon || art == FrameArt::kOnRing;
}

// A ring's or rosette's pattern on top of its body.
Rgba Pattern(const AtlasFrame& frame, Rgba color, float px, float py)
{
    const float nx = (px - (frame.x + frame.width * 0.5f)) / (frame.width * 0.5f);
    const float ny = (py - (frame.y + frame.height * 0.5f)) / (frame.height * 0.5f);
    const float radius = std::sqrt(nx * nx + ny * ny);
    if (frame.art == FrameArt::kRing)
    {
        // A ground ring: an open centre inside a bright band.
        if (radius < 0.62f)
            return Rgba{color.r, color.g, color.b, std::clamp((radius - 0.5f) * 8.0f, 0.3f, 1.0f) * color.a};
        return Mix(color, Rgba{1.0f, 1.0f, 0.9f, 1.0f}, std::max(0.0f, 0.4f - std::fabs(radius - 0.8f) * 3.0f));
    }
    if (frame.art == FrameArt::kRosette || frame.art == FrameArt::kRosetteMiddleRing || frame.art == FrameArt::kRosetteOuterRing)
    {
        const float angle = std::atan2(ny, nx);
        const float petals = 0.5f + 0.5f * std::cos(angle * 8.0f);
        const float inside = radius < 0.55f + 0.25f * petals ? 0.3f : 0.0f;
        return Mix(color, Rgba{1.0f, 0.95f, 0.8f, color.a}, inside * (1.0f - radius));
    }
    if (frame.art == FrameArt::kPicture || frame.art == FrameArt::kMenuTile)
    {
        // Rolling hills under a sky.
        const float u = (px - frame.x) / frame.width, v = (py - frame.y) / frame.height;
        const float hill = 0.62f + 0.08f * std::sin(u * 9.0f + frame.entry) + 0.05f * std::sin(u * 23.0f);
        if (v > hill)
            return Mix(color, FromHsv(0.3f, 0.6f, 0.55f), 0.6f);
        return Mix(color, FromHsv(0.56f, 0.35f, 1.0f), 0.35f * (1.0f - v));
    }
    if (frame.art == FrameArt::kFloor)
        return Mix(color, Rgba{1.0f, 1.0f, 1.0f, color.a}, (static_cast<int>((px - frame.x) / 64.0f) % 2 == 0) ? 0.06f : 0.0f);
    return color;
}

void PaintShape(AtlasCanvas& canvas, const AtlasFrame& frame)
{
    const Shape shape = ShapeOf(frame.art, frame);
    const Palette palette = PaletteOf(frame);
    const bool glossy = IsGlossy(frame.art);
    const float outlineWidth = std::max(2.0f, std::min(frame.width, frame.height) * 0.035f);
    for (int y = frame.y; y < frame.y + frame.height; ++y)
        for (int x = frame.x; x < frame.x + frame.width; ++x)
        {
            if (!canvas.Paintable(x, y))
                continue;
            const float px = x + 0.5f, py = y + 0.5f;
            const float distance = EdgeDistance(shape, frame, px, py);
            // Pixels whose centre lies within the shape take it whole; the next ring fades out.
            if (distance >= 1.0f)
                continue;
            const float coverage = std::clamp(1.0f - distance, 0.0f, 1.0f);
            if (distance > -outlineWidth)
            {
                canvas.Blend(x, y, kOutline, coverage);
                continue;
            }
            canvas.Blend(x, y, Pattern(frame, BodyColor(palette, frame, px, py, distance + outlineWidth, glossy), px, py), 1.0f);
            // The outline's inner edge, anti-aliased into the body.
            const float edge = distance + outlineWidth;
            if (edge > -1.0f)
                canvas.Blend(x, y, kOutline, -edge < 1.0f ? 1.0f + edge : 0.0f);
        }
}

// The main menu's buttons by what they open: the two links (a page of the game's, and a message
// to share it), the info screen and the achievements.
std::u32string MenuButtonSymbol(int entry)
{
    switch (entry)
    {
        case 54: return U"\u2197";
        case 55: return U"i";
        case 90: return U"\u2709";
        case 68: return U"\u265B";
        default: return U"\u2605";
    }
}

// The icon or label a role carries, drawn over its body.
void PaintMark(AtlasCanvas& canvas, const AtlasFrame& frame, LabelRenderer& labels)
{
    const float cx = frame.x + frame.width * 0.5f, cy = frame.y + frame.height * 0.5f;
    const int small = std::min(frame.width, frame.height);
    const Rgba white{1.0f, 1.0f, 1.0f, 1.0f};
    switch (frame.art)
    {
        case FrameArt::kRoundButton: labels.Draw(canvas, U"\u25B6", cx + small * 0.04f, cy, small * 45 / 100, white); break;
        case FrameArt::kArrowBack: labels.Draw(canvas, U"\u2190", cx, cy, small * 60 / 100, white); break;
        // Pointing down on the atlas, left once turned.
        case FrameArt::kSidewaysArrowBack: labels.Draw(canvas, U"\u2193", cx, cy, small * 60 / 100, white); break;
        case FrameArt::kArrowInfo: labels.Draw(canvas, U"i", cx, cy, small * 60 / 100, white); break;
        case FrameArt::kPauseButton: labels.Draw(canvas, U"\u2016", cx, cy, small * 55 / 100, white); break;
        case FrameArt::kIcon: labels.Draw(canvas, frame.entry == 64 ? U"\u266A" : frame.entry == 65 ? U"\u2605" : U"\u2691", cx, cy, small * 55 / 100, white); break;
        case FrameArt::kOnRing: labels.Draw(canvas, U"\u2713", cx, cy, small * 55 / 100, white); break;
        case FrameArt::kOffBackground: labels.Draw(canvas, U"\u2715", cx, cy, small * 50 / 100, Rgba{0.8f, 0.8f, 0.85f, 1.0f}); break;
        case FrameArt::kTitle: labels.Draw(canvas, U"QUORL", cx, cy, small * 24 / 100, white); break;
        case FrameArt::kMenuButton: labels.Draw(canvas, MenuButtonSymbol(frame.entry), cx, cy - small * 0.1f, small * 50 / 100, white); break;
        case FrameArt::kMenuTile: ModeTileArt::Paint(canvas, labels); break;
        case FrameArt::kCard: labels.Draw(canvas, U"\u263A", cx, cy, small * 55 / 100, white); break;
        case FrameArt::kSidewaysCard: ThemeCardArt::Paint(canvas, frame.entry - ThemeCardArt::kFirstCardEntry); break;
        case FrameArt::kBubble: labels.Draw(canvas, U"\u2605", cx, cy, small * 40 / 100, Rgba{1.0f, 0.95f, 0.6f, 1.0f}); break;
        case FrameArt::kInfoCard: InfoCardArt::PaintPictures(canvas, labels); break;
        default: break;
    }
}
}

AtlasFrame PaintedPart(const AtlasFrame& frame, int atlasSize)
{
    AtlasFrame painted = frame;
    if (frame.x + frame.width > atlasSize)
        painted.width = atlasSize - 1 - frame.x;
    if (frame.y + frame.height > atlasSize)
        painted.height = atlasSize - 1 - frame.y;
    return painted;
}

RgbaImage PaintAtlas(const AtlasLayout& layout, LabelRenderer& labels)
{
    RgbaImage image(layout.size, layout.size);
    std::vector<uint8_t> claimed(static_cast<size_t>(layout.size) * layout.size, 0);
    for (const AtlasFrame& frame : layout.frames)
    {
        const AtlasFrame painted = PaintedPart(frame, layout.size);
        AtlasCanvas canvas(image, painted, claimed);
        PaintShape(canvas, painted);
        PaintMark(canvas, painted, labels);
        for (int y = frame.y; y < std::min(frame.y + frame.height, layout.size); ++y)
            std::fill_n(claimed.begin() + static_cast<ptrdiff_t>(y) * layout.size + frame.x, std::min(frame.width, layout.size - frame.x), 1);
    }
    return image;
}
