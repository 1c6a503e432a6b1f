#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Math/LaneSum.h"

// The physics kit's value types and the numeric values of its flags and codes. Callers pass and
// read these numbers directly, so they never change.
namespace PhysicsKit
{
constexpr uint32_t kVersion = 0x03030100;

struct Vec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;

    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

struct Quat
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }
    // Whether |x * x + y * y + z * z + w * w - 1| < 1e-3f. Near 1 the subtraction is exact, so for
    // every float squared length the test holds exactly between the two floats next to 1 -/+ 1e-3f
    // that fail it: two compares. An infinite or NaN part makes the squared length infinite or NaN,
    // which fails the first; the second, a NaN already refused, is written as "not at or above" so
    // that it compares with the bound in memory.
    bool IsUnit() const
    {
        const float squaredLength = SquaredLength();
        return squaredLength > kBelowUnitTolerance && !(squaredLength >= kAboveUnitTolerance);
    }
    // x * x + y * y + z * z + w * w, summed in that order.
    float SquaredLength() const
    {
#if defined(__SSE2__)
        // One multiply squares the four parts, which a turn checked every frame has in one register.
        const __m128 parts = _mm_loadu_ps(&x);
        return SumOfLanesInOrder(_mm_mul_ps(parts, parts));
#else
        return x * x + y * y + z * z + w * w;
#endif
    }

private:
    // The floats just below 1 - 1e-3f and just above 1 + 1e-3f, taken exactly (neither is a float).
    static constexpr float kBelowUnitTolerance = 0x1.ff7cecp-1f;
    static constexpr float kAboveUnitTolerance = 0x1.00418ap+0f;
};

struct Transform
{
    Quat q;
    Vec3 p;

    bool IsValid() const { return p.IsFinite() && q.IsUnit(); }
};

// Whether two values hold the same bits (unlike ==, a NaN matches itself and 0 does not match
// -0), compared a word at a time: a library call to memcmp would cost more than the test.
inline bool SameBits(const Vec3& a, const Vec3& b)
{
    uint64_t aXY, bXY;
    uint32_t aZ, bZ;
    std::memcpy(&aXY, &a.x, sizeof aXY);
    std::memcpy(&bXY, &b.x, sizeof bXY);
    std::memcpy(&aZ, &a.z, sizeof aZ);
    std::memcpy(&bZ, &b.z, sizeof bZ);
    return aXY == bXY && aZ == bZ;
}

inline bool SameBits(const Quat& a, const Quat& b)
{
    uint64_t aXY, bXY, aZW, bZW;
    std::memcpy(&aXY, &a.x, sizeof aXY);
    std::memcpy(&bXY, &b.x, sizeof bXY);
    std::memcpy(&aZW, &a.z, sizeof aZW);
    std::memcpy(&bZW, &b.z, sizeof bZW);
    return aXY == bXY && aZW == bZW;
}

struct Bounds3
{
    Vec3 minimum;
    Vec3 maximum;
};

// Four words the filter shader reads; their meaning is the caller's.
struct FilterData
{
    uint32_t word0 = 0, word1 = 0, word2 = 0, word3 = 0;

    bool operator==(const FilterData& o) const { return word0 == o.word0 && word1 == o.word1 && word2 == o.word2 && word3 == o.word3; }
};

struct TolerancesScale
{
    float length = 1.0f;
    float mass = 1000.0f;
    float speed = 10.0f;
};

enum ErrorCode : int32_t
{
    kErrorNone = 0,
    kErrorDebugInfo = 1,
    kErrorDebugWarning = 2,
    kErrorInvalidParameter = 4,
    kErrorInvalidOperation = 8,
    kErrorOutOfMemory = 16,
    kErrorInternal = 32,
    kErrorAbort = 64,
    kErrorPerformanceWarning = 128,
    kErrorMaskAll = -1,
};

enum ShapeFlag : uint32_t
{
    kShapeSimulation = 1,
    kShapeSceneQuery = 2,
    kShapeTrigger = 4,
    kShapeVisualization = 8,
};

enum GeometryType : int32_t
{
    kGeometrySphere = 0,
    kGeometryPlane = 1,
    kGeometryCapsule = 2, // along the shape's X axis
    kGeometryBox = 3,
    kGeometryConvexMesh = 4,
    kGeometryTriangleMesh = 5,
    kGeometryHeightField = 6,
};

// What the simulation does with a pair and what it reports.
enum PairFlag : uint32_t
{
    kPairSolveContact = 1,
    kPairModifyContacts = 2,
    kPairNotifyTouchFound = 4,
    kPairNotifyTouchPersists = 8,
    kPairNotifyTouchLost = 16,
    kPairNotifyTouchCcd = 32,
    kPairNotifyContactPoints = 512,
    kPairDetectDiscreteContact = 1024,
    kPairDetectCcdContact = 2048,
    kPairNotifyTouchAny = kPairNotifyTouchFound | kPairNotifyTouchPersists | kPairNotifyTouchLost,
    kPairTriggerDefault = kPairNotifyTouchFound | kPairNotifyTouchLost,
    kPairContactDefault = kPairSolveContact | kPairDetectDiscreteContact,
};

enum FilterFlag : uint32_t
{
    kFilterDefault = 0,
    kFilterKill = 1,
    kFilterSuppress = 2,
};

// Bits of the object attributes the filter shader receives.
enum FilterObjectAttribute : uint32_t
{
    kFilterObjectRigidStatic = 0,
    kFilterObjectRigidDynamic = 1,
    kFilterObjectKinematic = 0x10,
    kFilterObjectTrigger = 0x20,
};

enum SceneFlag : uint32_t
{
    kSceneEnableActiveTransforms = 2,
    kSceneEnableCcd = 4,
    kSceneAdaptiveForce = 16,
};

enum ActorTypeSelection : uint32_t
{
    kActorSelectRigidStatic = 1,
    kActorSelectRigidDynamic = 2,
};

enum RigidBodyFlag : uint32_t
{
    kRigidBodyKinematic = 1,
    kRigidBodyEnableCcd = 4,
};

enum ActorFlag : uint32_t
{
    kActorVisualization = 1,
    kActorDisableGravity = 2,
    kActorSendSleepNotifies = 4,
    kActorDisableSimulation = 8,
};

enum ForceMode : int32_t
{
    kForceModeForce = 0,
    kForceModeImpulse = 1,
};

enum CombineMode : int32_t
{
    kCombineAverage = 0,
    kCombineMin = 1,
    kCombineMultiply = 2,
    kCombineMax = 3,
};

using FilterFlags = uint32_t;
using PairFlags = uint32_t;
using FilterObjectAttributes = uint32_t;

// Decides for a candidate pair of shapes whether and how they interact. It may run on any thread
// during a step and must only read.
using SimulationFilterShader = FilterFlags (*)(FilterObjectAttributes attributes0, FilterData data0,
                                              FilterObjectAttributes attributes1, FilterData data1,
                                              PairFlags& pairFlags, const void* constantBlock, uint32_t constantBlockSize);
}
