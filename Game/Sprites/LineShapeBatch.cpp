/*
 * Builds lines, rectangles and octagons from stretched quads kept in one static QuadBatch. AddLine
 * turns two points into a centre, an angle and a size; AddRect and AddCircle make a hidden anchor
 * first and then hang each line on it through AddEdge. Init has to run before the other calls,
 * which all go through quadBatch. Anchors take up places too: a plain rectangle uses five quads
 * and a plain circle nine.
 */
#include "Game/Sprites/LineShapeBatch.h"

#include <cmath>

#include "Game/Util/MathUtil.h"
#include "Game/Sprites/AngleUnits.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector2;
using QuorlEngine::Vector3;

constexpr float kDefaultThickness = 2.0f;
constexpr int32_t kOctagonSides = 8;

QuadFrame WholeTexture() { return QuadFrame::Of(0, 0, LineShapeBatch::kTextureWidth, LineShapeBatch::kTextureHeight); }

// The point of the circle at the angle (degrees, clockwise from straight up).
Vector2 OnCircle(Vector2 centre, float radius, float degrees)
{
    const float a = MathUtil::WrapDegrees(degrees) * kDegreesToRadians;
    return Vector2 {centre.x + std::sin(a) * radius, centre.y + std::cos(a) * radius};
}
}

LineShapeBatch* LineShapeBatch::New(VString* materialPath, QuorlEngine::Component* camera, int32_t layer)
{
    auto* lines = Vaxo::New<LineShapeBatch>();
    lines->Init(materialPath, camera, layer);
    return lines;
}

void LineShapeBatch::Init(VString* materialPath, QuorlEngine::Component* camera, int32_t layer)
{
    // Read when a line is added, so a later change shows only in lines added after it.
    thickness = kDefaultThickness;
    quadBatch = QuadBatch::New(materialPath, camera, layer, kCapacity, kTextureWidth, kTextureHeight, true, false);
}

QuadId LineShapeBatch::AddLine(Vector2 a, Vector2 b)
{
    const Vector2 d {a.x - b.x, a.y - b.y};
    const QuadId id = quadBatch->AddQuadFromTemplate(WholeTexture(), Vector3 {a.x - d.x * 0.5f, a.y - d.y * 0.5f, 0.0f});
    if (id < 0)
        return -1;
    // An upright line needs no turn: a (0, 0) and b (0, 10) give d (0, -10), angle 0, height 10
    // and centre (0, 5). Equal points give height 0.
    quadBatch->SetRotation(id, Vector3 {0.0f, 0.0f, std::atan2(d.x, -d.y) * kRadiansToDegrees});
    quadBatch->SetSize(id, thickness, std::sqrt(d.x * d.x + d.y * d.y));
    return id;
}

QuadId LineShapeBatch::AddAnchor(Vector2 centre)
{
    const QuadId anchor = quadBatch->AddQuadFromTemplate(WholeTexture(), Vector3 {centre.x, centre.y, 0.0f});
    // A full batch gives anchor -1, which SetVisible ignores. AttachChild copies colour and alpha
    // but not the hidden flag, so edges attached later stay visible.
    quadBatch->SetVisible(anchor, false, false);
    return anchor;
}

void LineShapeBatch::AddEdge(QuadId anchor, Vector2 a, Vector2 b)
{
    const QuadId edge = AddLine(a, b);
    // An edge that finds the batch full is left out; the anchor and the earlier edges stay.
    if (edge >= 0)
        quadBatch->AttachChildFully(anchor, edge);
}

QuadId LineShapeBatch::AddRect(bool withTick, Vector2 c, float width, float height)
{
    const QuadId anchor = AddAnchor(c);
    if (anchor < 0)
        return -1;
    const Vector2 bottomLeft {c.x - width / 2, c.y - height / 2};
    const Vector2 bottomRight {c.x + width / 2, c.y - height / 2};
    const Vector2 topLeft {c.x - width / 2, c.y + height / 2};
    const Vector2 topRight {c.x + width / 2, c.y + height / 2};
    AddEdge(anchor, bottomLeft, bottomRight);
    AddEdge(anchor, bottomLeft, topLeft);
    AddEdge(anchor, bottomRight, topRight);
    AddEdge(anchor, topLeft, topRight);
    if (withTick)
        AddEdge(anchor, c, Vector2 {c.x, c.y - height / 2});
    return anchor;
}

QuadId LineShapeBatch::AddCircle(bool withRadius, Vector2 c, float radius)
{
    const QuadId anchor = AddAnchor(c);
    if (anchor < 0)
        return -1;
    const float step = 360.0f / static_cast<float>(kOctagonSides);
    // Steps of 45 degrees; the last edge starts at 360, the point where the first one ended at 0,
    // which closes the ring.
    for (int32_t k = 1; k <= kOctagonSides; ++k)
        AddEdge(anchor, OnCircle(c, radius, static_cast<float>(k) * step), OnCircle(c, radius, static_cast<float>(k - 1) * step));
    // 180 degrees is also a corner of the octagon, so the radius line meets the outline there.
    if (withRadius)
        AddEdge(anchor, c, OnCircle(c, radius, 180.0f));
    return anchor;
}

void LineShapeBatch::UpdateMesh() { quadBatch->UpdateMesh(); }

void LineShapeBatch::Clear() { quadBatch->Clear(); }

void LineShapeBatch::Destroy() { quadBatch->Destroy(); }

void RegisterLineShapeBatch(const char* image)
{
    using L = LineShapeBatch;
    Vaxo::Class<LineShapeBatch>(image, "Game", "LineShapeBatch")
        VAXO_FIELDS(L, thickness, quadBatch)
        VAXO_METHODS(L, Init, AddLine, AddRect, AddCircle, UpdateMesh, Clear, Destroy);
}
}
