#include "Tools/ContentGenerator/ModeTileArt.h"

#include <algorithm>
#include <cmath>

#include "Tools/ContentGenerator/LabelRenderer.h"

namespace
{
struct ModeTile
{
    int entry;
    const char32_t* name;
    const char32_t* symbol;
    Rgba symbolColor;
};

// The frames by menu entry (the game's picture table): 26 serves modes 1 and 15 and any entry
// without its own, whose game is carrying the ball for points; 89 is the random tile.
constexpr ModeTile kTiles[] = {
    {26, U"CARRY", U"\u25CF", {1.0f, 0.82f, 0.25f, 1.0f}},    {27, U"CORNERS", U"\u259A", {1.0f, 0.55f, 0.3f, 1.0f}},
    {28, U"VISITOR", U"\u2726", {0.75f, 0.6f, 1.0f, 1.0f}},   {71, U"RING OUT", U"\u25CE", {1.0f, 0.4f, 0.4f, 1.0f}},
    {72, U"LAST IN", U"\u265B", {1.0f, 0.85f, 0.3f, 1.0f}},   {73, U"POWER UP", U"\u26A1", {0.45f, 0.95f, 1.0f, 1.0f}},
    {89, U"RANDOM", U"?", {1.0f, 1.0f, 1.0f, 1.0f}},
};

const ModeTile* Find(const AtlasFrame& frame)
{
    if (frame.table != FrameTableKind::kColorTable)
        return nullptr;
    for (const ModeTile& tile : kTiles)
        if (tile.entry == frame.entry)
            return &tile;
    return nullptr;
}

// A filled disc or rounded bar, anti-aliased over one pixel.
void FillEllipse(AtlasCanvas& canvas, float cx, float cy, float rx, float ry, const Rgba& color)
{
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x)
        {
            const float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            const float distance = (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
            canvas.Blend(x, y, color, std::clamp(0.5f - distance, 0.0f, 1.0f));
        }
}

void FillBar(AtlasCanvas& canvas, float left, float top, float right, float bottom, const Rgba& color)
{
    for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y)
        for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x)
            canvas.Blend(x, y, color, 1.0f);
}
}

std::u32string ModeTileArt::NameOf(int colorTableEntry)
{
    for (const ModeTile& tile : kTiles)
        if (tile.entry == colorTableEntry)
            return tile.name;
    return {};
}

void ModeTileArt::Paint(AtlasCanvas& canvas, LabelRenderer& labels)
{
    const AtlasFrame& frame = canvas.Frame();
    const ModeTile* tile = Find(frame);
    if (tile == nullptr)
        return;
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    const float cx = frame.x + w * 0.5f;
    // The picture: the mode's sign standing on a small arena in the upper part of the tile.
    const float arenaY = frame.y + h * 0.44f;
    FillEllipse(canvas, cx, arenaY + h * 0.1f, w * 0.36f, h * 0.09f, Rgba{0.0f, 0.0f, 0.08f, 0.35f});
    FillEllipse(canvas, cx, arenaY + h * 0.08f, w * 0.34f, h * 0.08f, Rgba{0.95f, 0.65f, 0.95f, 1.0f});
    labels.Draw(canvas, tile->symbol, cx, frame.y + h * 0.36f, static_cast<int>(h * 0.36f), tile->symbolColor);
    // The name on a dark plate along the foot, as large as the tile's width lets it be.
    const float plateTop = frame.y + h * 0.7f, plateBottom = frame.y + h * 0.9f;
    FillBar(canvas, frame.x + w * 0.08f, plateTop, frame.x + w * 0.92f, plateBottom, Rgba{0.05f, 0.06f, 0.14f, 0.8f});
    int size = static_cast<int>(h * 0.13f);
    while (size > 8 && labels.Width(tile->name, size) > w * 0.8f)
        --size;
    labels.Draw(canvas, tile->name, cx, (plateTop + plateBottom) * 0.5f, size, Rgba{1.0f, 1.0f, 1.0f, 1.0f});
}
