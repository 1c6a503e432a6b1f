#pragma once
#include <cstdint>

#include "Game/Sprites/QuadBatch.h"

// Outlines drawn as thin quads of one solid texture in a static batch: single lines, rectangles
// and octagonal circles. A rectangle or circle hangs its edges under a hidden anchor quad, so the
// whole shape moves, colours, fades, hides or goes away through the anchor's id.
namespace Game
{
struct LineShapeBatch : VObject
{
    static constexpr int32_t kCapacity = 2000;
    // Every line quad shows the whole texture.
    static constexpr int32_t kTextureWidth = 128;
    static constexpr int32_t kTextureHeight = 128;

    float thickness;
    QuadBatch* quadBatch;

    static LineShapeBatch* New(VString* materialPath, QuorlEngine::Component* camera, int32_t layer);
    void Init(VString* materialPath, QuorlEngine::Component* camera, int32_t layer);
    // A line quad from a to b: its height runs along the line, its width is the thickness. -1 when
    // the batch is full.
    QuadId AddLine(QuorlEngine::Vector2 a, QuorlEngine::Vector2 b);
    // The anchor of a rectangle outline (with a tick from the centre down to the bottom edge).
    QuadId AddRect(bool withTick, QuorlEngine::Vector2 centre, float width, float height);
    // The anchor of an octagon around the centre (with a radius line straight down).
    QuadId AddCircle(bool withRadius, QuorlEngine::Vector2 centre, float radius);
    void UpdateMesh();
    void Clear();
    void Destroy();

private:
    QuadId AddAnchor(QuorlEngine::Vector2 centre);
    void AddEdge(QuadId anchor, QuorlEngine::Vector2 a, QuorlEngine::Vector2 b);
};

void RegisterLineShapeBatch(const char* image);
}
