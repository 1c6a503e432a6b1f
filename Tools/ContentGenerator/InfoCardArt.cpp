#include "Tools/ContentGenerator/InfoCardArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "Tools/ContentGenerator/LabelRenderer.h"
#include "Tools/ContentGenerator/OutlinedShape.h"

namespace
{
struct Point
{
    float x, y;
};

// Signed distance in pixels from a shape's edge, negative inside.
using Distance = std::function<float(Point)>;

constexpr float kOutlineWidth = 4.0f;
const Rgba kRed{0.92f, 0.22f, 0.2f, 1.0f};
const Rgba kBlue{0.22f, 0.45f, 0.98f, 1.0f};
const Rgba kGreen{0.2f, 0.8f, 0.32f, 1.0f};
const Rgba kGold{1.0f, 0.8f, 0.18f, 1.0f};
const Rgba kSpark{1.0f, 0.95f, 0.45f, 1.0f};

Rgba Scaled(const Rgba& color, float factor)
{
    return Rgba{std::min(color.r * factor, 1.0f), std::min(color.g * factor, 1.0f), std::min(color.b * factor, 1.0f), color.a};
}

float CircleDistance(Point p, Point centre, float radius) { return std::hypot(p.x - centre.x, p.y - centre.y) - radius; }

// A horizontal bar with round ends from x0 to x1.
float CapsuleDistance(Point p, float x0, float x1, float y, float radius)
{
    return std::hypot(p.x - std::clamp(p.x, x0, x1), p.y - y) - radius;
}

float PolygonDistance(Point p, const std::vector<Point>& corners)
{
    float nearest = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
    {
        const Point a = corners[i], b = corners[j];
        const float ex = b.x - a.x, ey = b.y - a.y, wx = p.x - a.x, wy = p.y - a.y;
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        nearest = std::min(nearest, std::hypot(wx - ex * t, wy - ey * t));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + ex * (p.y - a.y) / ey)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

float BoxDistance(Point p, Point centre, float halfWidth, float halfHeight, float corner)
{
    const float qx = std::fabs(p.x - centre.x) - (halfWidth - corner), qy = std::fabs(p.y - centre.y) - (halfHeight - corner);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
}

// Fills a shape within its bounding box: the dark outline on its edge, inside a colour lit from
// above (lighter at the top, darker at the bottom) with an optional gloss spot.
void PaintShape(AtlasCanvas& canvas, float left, float top, float right, float bottom, const Distance& distance, const Rgba& color,
                bool gloss)
{
    const float height = std::max(bottom - top, 1.0f);
    const auto body = [&](float x, float y) {
        const float t = std::clamp((y - top) / height, 0.0f, 1.0f);
        Rgba lit = Scaled(color, 1.15f - 0.45f * t);
        if (!gloss)
            return lit;
        const float gx = (x - (left + right) * 0.5f) / ((right - left) * 0.3f), gy = (y - (top + height * 0.28f)) / (height * 0.16f);
        const float spot = 1.0f - (gx * gx + gy * gy);
        if (spot > 0.0f)
            lit = Rgba{lit.r + (1.0f - lit.r) * 0.5f * spot, lit.g + (1.0f - lit.g) * 0.5f * spot, lit.b + (1.0f - lit.b) * 0.5f * spot, 1.0f};
        return lit;
    };
    OutlinedShape::Paint(canvas, left, top, right, bottom, kOutlineWidth, [&](float x, float y) { return distance(Point{x, y}); }, body);
}

// A player character seen from above: a glossy ball.
void PaintPlayer(AtlasCanvas& canvas, Point centre, float radius, const Rgba& color)
{
    PaintShape(canvas, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
               [=](Point p) { return CircleDistance(p, centre, radius); }, color, true);
}

// A pointed burst where two players meet.
void PaintBurst(AtlasCanvas& canvas, Point centre, float outer, float inner, int points)
{
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i)
    {
        const float angle = std::numbers::pi_v<float> * (static_cast<float>(i) / points - 0.5f), r = i % 2 == 0 ? outer : inner;
        corners.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    PaintShape(canvas, centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer,
               [corners](Point p) { return PolygonDistance(p, corners); }, kSpark, false);
}

// Two players running into each other.
void PaintBump(AtlasCanvas& canvas, Point centre)
{
    constexpr float radius = 40.0f;
    PaintPlayer(canvas, {centre.x - radius, centre.y + 22.0f}, radius, kRed);
    PaintPlayer(canvas, {centre.x + radius, centre.y + 22.0f}, radius, kBlue);
    PaintBurst(canvas, {centre.x, centre.y - 36.0f}, 32.0f, 14.0f, 8);
}

// A player with speed streaks behind it.
void PaintDash(AtlasCanvas& canvas, Point centre)
{
    constexpr float radius = 42.0f;
    const Rgba streak{0.85f, 0.92f, 1.0f, 1.0f};
    const float rows[] = {-24.0f, 4.0f, 32.0f};
    const float lengths[] = {60.0f, 84.0f, 60.0f};
    for (int i = 0; i < 3; ++i)
    {
        const float y = centre.y + rows[i], x1 = centre.x - 8.0f, x0 = x1 - lengths[i];
        PaintShape(canvas, x0 - 8.0f, y - 8.0f, x1 + 8.0f, y + 8.0f, [=](Point p) { return CapsuleDistance(p, x0, x1, y, 8.0f); }, streak,
                   false);
    }
    PaintPlayer(canvas, {centre.x + 42.0f, centre.y + 4.0f}, radius, kGreen);
}

// The winner on the top step, crowned.
void PaintWin(AtlasCanvas& canvas, LabelRenderer& labels, Point centre)
{
    const Point step{centre.x, centre.y + 78.0f};
    PaintShape(canvas, step.x - 62.0f, step.y - 30.0f, step.x + 62.0f, step.y + 30.0f, [=](Point p) { return BoxDistance(p, step, 62.0f, 30.0f, 8.0f); },
               Rgba{0.75f, 0.78f, 0.85f, 1.0f}, false);
    labels.Draw(canvas, U"1", step.x, step.y, 40, Rgba{0.25f, 0.27f, 0.35f, 1.0f});
    PaintPlayer(canvas, {centre.x, centre.y + 12.0f}, 36.0f, kGold);
    const float base = centre.y - 30.0f;
    const std::vector<Point> crown = {{centre.x - 40.0f, base},        {centre.x - 46.0f, base - 44.0f}, {centre.x - 20.0f, base - 20.0f},
                                      {centre.x, base - 52.0f},         {centre.x + 20.0f, base - 20.0f}, {centre.x + 46.0f, base - 44.0f},
                                      {centre.x + 40.0f, base}};
    PaintShape(canvas, centre.x - 46.0f, base - 52.0f, centre.x + 46.0f, base, [crown](Point p) { return PolygonDistance(p, crown); }, kGold, false);
}
}

namespace InfoCardArt
{
float PictureCentreX(const AtlasFrame& frame, int picture) { return frame.x + frame.width * 0.5f + (picture - 1) * kPictureSpacing; }

void PaintPictures(AtlasCanvas& canvas, LabelRenderer& labels)
{
    const AtlasFrame& frame = canvas.Frame();
    const float centreY = frame.y + frame.height * 0.5f;
    PaintBump(canvas, {PictureCentreX(frame, 0), centreY});
    PaintDash(canvas, {PictureCentreX(frame, 1), centreY});
    PaintWin(canvas, labels, {PictureCentreX(frame, 2), centreY});
}
}
