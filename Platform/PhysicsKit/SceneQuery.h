#pragma once
#include <cstdint>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

// Raycasts and overlaps against a scene's query shapes (shapes with kShapeSceneQuery).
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
    uint32_t faceIndex = 0xFFFFFFFFu;
    float u = 0.0f;
    float v = 0.0f;
};

enum QueryHitType : int32_t
{
    kQueryHitNone = 0,  // the shape is ignored
    kQueryHitTouch = 1, // reported, the query goes on through it
    kQueryHitBlock = 2, // reported, and nothing behind it is
};

// Asked for each candidate shape before it is tested, with the query's filter data.
class QueryFilterCallback
{
public:
    virtual ~QueryFilterCallback() = default;
    virtual QueryHitType preFilter(const FilterData& queryData, const Shape& shape, const RigidActor& actor) = 0;
};
}
