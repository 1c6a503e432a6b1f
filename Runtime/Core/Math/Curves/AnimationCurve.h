#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Curves/CurveCache.h"
#include "Runtime/Core/Math/Curves/CurveWrapMode.h"
#include "Runtime/Core/Math/Curves/Keyframe.h"
#include "Runtime/Core/Math/RotationOrder.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

// A keyframed curve evaluated by cubic Hermite interpolation. Evaluation keeps the last segment's
// cubic in a cache, so evaluating is a write: one curve must not be evaluated from two threads.
// Float curves continue outside their keys by the wrap modes; vector and rotation curves clamp.
template<class T>
class AnimationCurveTpl
{
public:
    typedef KeyframeTpl<T> Key;
    typedef CurveCacheTpl<T> Cache;

    // Value at time, continued outside the keys by the wrap modes. Float curves only.
    T Evaluate(float time) const requires std::is_same_v<T, float>;
    // Value at time, held at the first and last values outside the keys.
    T EvaluateClamp(float time) const;
    // Evaluates without the cache (ping-pong continuation is computed this way).
    T HermiteEvaluate(float time) const;
    float WrapTime(float time) const;

    // Inserts in time order and returns the index, or -1 (and changes nothing) when a key with
    // exactly that time exists.
    int AddKey(const Key& key);
    // Erases keys [first, last), clamped to the keys present.
    void RemoveKeys(int first, int last);
    // Removes every key whose time or value is NaN or infinite.
    void RemoveInvalidKeys();
    void ScaleTime(float factor);
    // (first key time, last key time), or (+inf, -inf) without keys.
    std::pair<float, float> GetRange() const;
    // At least one key, and the first and last key times are finite: what sampling needs.
    bool IsValid() const;
    void InvalidateCache();
    // The cubic the evaluation uses between keys left and right, u measured from the left key.
    Cache SegmentCubic(int left, int right) const
    {
        Cache cache;
        CalculateCache(left, right, 0.0f, cache);
        return cache;
    }

    int GetKeyCount() const { return static_cast<int>(m_Curve.size()); }
    const Key& GetKey(int index) const { return m_Curve[index]; }
    // Changing keys through here must be followed by InvalidateCache.
    dynamic_array<Key>& GetKeys() { return m_Curve; }

    int GetPreInfinity() const { return m_PreInfinity; }
    int GetPostInfinity() const { return m_PostInfinity; }
    void SetPreInfinity(int mode) { m_PreInfinity = mode; InvalidateCache(); }
    void SetPostInfinity(int mode) { m_PostInfinity = mode; InvalidateCache(); }
    int GetRotationOrder() const { return m_RotationOrder; }
    void SetRotationOrder(int order) { m_RotationOrder = order; }

    // Curves of every key type are stored as "AnimationCurve" (version 2): m_Curve, m_PreInfinity,
    // m_PostInfinity, m_RotationOrder. A read leaves both evaluation caches invalid.
    static const char* GetTypeString() { return "AnimationCurve"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        constexpr uint32_t kCurveFieldFlags = 0x1;
        transfer.SetVersion(2);
        transfer.Transfer(m_Curve, "m_Curve", kCurveFieldFlags);
        transfer.Transfer(m_PreInfinity, "m_PreInfinity", kCurveFieldFlags);
        transfer.Transfer(m_PostInfinity, "m_PostInfinity", kCurveFieldFlags);
        transfer.Transfer(m_RotationOrder, "m_RotationOrder", kCurveFieldFlags);
        if constexpr (kTransferReads<TransferVisitor>)
            InvalidateCache();
    }

private:
    std::pair<int, int> FindSegment(float time, int hint) const;
    void CalculateCache(int left, int right, float timeOffset, Cache& cache) const;
    void SetConstantCache(const T& value, float start, float end, Cache& cache) const;

    mutable Cache m_EvaluationCache;
    mutable Cache m_ClampCache;
    dynamic_array<Key> m_Curve = dynamic_array<Key>(kMemAnimation);
    int32_t m_PreInfinity = kCurveWrapClamp;
    int32_t m_PostInfinity = kCurveWrapClamp;
    int32_t m_RotationOrder = kOrderEngineDefault;
};

typedef AnimationCurveTpl<float> AnimationCurve;
typedef AnimationCurveTpl<Vector3f> AnimationCurveVec3;
typedef AnimationCurveTpl<Quaternionf> AnimationCurveQuat;
