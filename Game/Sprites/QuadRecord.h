#pragma once
#include <cstdint>

#include "Game/Sprites/QuadFrame.h"
#include "Game/Sprites/Vector3TweenPool.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Color.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Vectors.h"

// The records of a quad batch: one per quad, addressed by its index (a QuadId), and the entries of
// a quad's tween list.
namespace Game
{
using QuadId = int32_t;

// What a quad tween's current value drives.
enum class QuadTweenProperty : int32_t
{
    Position = 0,
    PositionDelta = 1,
    Scale = 2,
    OrbitRotation = 3,
    ColorRgb = 4,
    Alpha = 5,
    OrbitScale = 6,
    Rotation = 7,
    RotationAndOrbit = 8,
    OrbitScaleAndScale = 9,
};

struct QuadTween
{
    // A TweenId of the batch's pool; -1 in a free entry.
    int32_t tweenId;
    int32_t property;
    bool removeQuadWhenDone;
};

struct QuadRecord
{
    using Vector3 = QuorlEngine::Vector3;
    using Quaternion = QuorlEngine::Quaternion;

    bool active;
    bool dirty;
    bool axesDirty;
    bool hidden;
    bool billboard;
    Vector3 position;
    Vector3 offset;
    float angle;
    float inheritedAngle;
    // Direction of the offset in degrees (0 = +y, 90 = +x) and its length in the plane.
    float offsetAngle;
    float offsetLength;
    Quaternion rotation;
    Quaternion inheritedRotation;
    Vector3 up;
    Vector3 left;
    float width;
    float height;
    float scale;
    float inheritedScale;
    QuorlEngine::Color color;
    QuadFrame frame;
    // The four vertices 4*slot .. 4*slot+3 the quad occupies; -1 for none.
    int32_t slot;
    float drawOrder;
    int32_t root;
    int32_t parent;
    VArrayOf<int32_t>* children;
    int32_t childCount;
    Quaternion orbitRotation;
    Quaternion inheritedOrbitRotation;
    float orbitScale;
    float inheritedOrbitScale;
    bool inheritRotation;
    bool inheritScale;
    bool inheritColor;
    bool inheritAlpha;
    float orbitAngle;
    float inheritedOrbitAngle;
    VArrayOf<QuadTween>* tweens;
    int32_t tweenCount;
    // Where the quad stands in the batch's draw list, and in its parent's child list (-1: in none),
    // so leaving either list, or asking whether it is listed, needs no search.
    int32_t drawIndex;
    int32_t childIndex;
};

void RegisterQuadRecord(const char* image);
}
