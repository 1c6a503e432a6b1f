#pragma once
#include <cstdint>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

// Raycasts and overlaps against a scene's query shapes (shapes with kShapeSceneQuery). A query
// hands its hits to a callback: the nearest blocking hit, and the touching hits in front of it in
// batches of the callback's buffer size.
namespace PhysicsKit
{
class RigidActor;
class Shape;

struct RaycastHit
{
    Shape* shape = nullptr;
    RigidActor* actor = nullptr;
    Vec3 position;
    Vec3 normal;
    float distance = 0.0f;
    uint32_t faceIndex = 0xFFFFFFFFu; // the cooked triangle of a triangle mesh
    float u = 0.0f;                   // barycentric coordinates on that triangle
    float v = 0.0f;
};

struct OverlapHit
{
    Shape* shape = nullptr;
    RigidActor* actor = nullptr;
};

enum QueryHitType : int32_t
{
    kQueryHitNone = 0,  // the shape is ignored
    kQueryHitTouch = 1, // reported, the query goes on through it
    kQueryHitBlock = 2, // reported, and nothing behind it is
};

enum HitFlag : uint32_t
{
    kHitPosition = 1,
    kHitNormal = 2,
    kHitDistance = 4,
    kHitUV = 8,
    kHitMtd = 0x200,
    kHitDefault = kHitPosition | kHitNormal | kHitDistance,
};

enum QueryFlag : uint32_t
{
    kQueryStatic = 1,
    kQueryDynamic = 2,
    kQueryPreFilter = 4,
    kQueryPostFilter = 8,
};

struct QueryFilterData
{
    FilterData data;
    uint32_t flags = kQueryStatic | kQueryDynamic;
};

// Asked for each candidate shape before its geometry is tested, and (with kQueryPostFilter) for
// each hit found.
class QueryFilterCallback
{
public:
    virtual ~QueryFilterCallback() = default;
    virtual QueryHitType preFilter(const FilterData& queryData, const Shape& shape, const RigidActor& actor) = 0;
    virtual QueryHitType postFilter(const FilterData& /*queryData*/, const RaycastHit& /*hit*/) { return kQueryHitBlock; }
};

// Receives a query's results. Touches arrive in batches of at most maxNbTouches: processTouches is
// called for every full batch and for the last one, and the query stops when it answers false.
template<class Hit>
class HitCallback
{
public:
    HitCallback(Hit* touchBuffer, uint32_t maxTouches) : touches(touchBuffer), maxNbTouches(maxTouches) {}
    virtual ~HitCallback() = default;
    virtual bool processTouches(const Hit* buffer, uint32_t count) = 0;
    virtual void finalizeQuery() {}

    Hit block;
    bool hasBlock = false;
    Hit* touches;
    uint32_t maxNbTouches;
    uint32_t nbTouches = 0;
};

// A callback that only keeps: the block, and the first batch of touches.
template<class Hit>
class HitBuffer : public HitCallback<Hit>
{
public:
    explicit HitBuffer(Hit* touchBuffer = nullptr, uint32_t maxTouches = 0) : HitCallback<Hit>(touchBuffer, maxTouches) {}
    bool processTouches(const Hit*, uint32_t) override { return false; }
};

using RaycastCallback = HitCallback<RaycastHit>;
using OverlapCallback = HitCallback<OverlapHit>;
using RaycastBuffer = HitBuffer<RaycastHit>;
using OverlapBuffer = HitBuffer<OverlapHit>;
}
