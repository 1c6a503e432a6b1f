/*
 * Samples keyframe curves by finding the two keys around a time, turning them into one cubic per
 * component and keeping that cubic for later calls nearby. Evaluate and EvaluateClamp own separate
 * caches because they can disagree about the same time outside the keys. HermiteEvaluate computes
 * its result directly and only borrows the cached index as a search hint. The caches are derived
 * from keys and wrap modes, so each method here that edits keys ends by invalidating both.
 * Searching relies on the keys being sorted by time.
 */
#include "Runtime/Core/Math/Curves/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Core/Math/Curves/CurveValue.h"

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();

// A slope of positive infinity on either side of a segment marks it as a step: the component holds
// the left key's value until the next key.
template<class T>
bool IsStepped(const T& m1, const T& m2, int component)
{
    return CurveValue<T>::Get(m1, component) == kInfinity || CurveValue<T>::Get(m2, component) == kInfinity;
}

template<class T>
bool AnyComponentStepped(const T& m1, const T& m2)
{
    for (int i = 0; i < CurveValue<T>::kComponents; ++i)
    {
        if (IsStepped(m1, m2, i))
            return true;
    }
    return false;
}

template<class T>
bool IsFiniteValue(const T& v)
{
    for (int i = 0; i < CurveValue<T>::kComponents; ++i)
    {
        if (!std::isfinite(CurveValue<T>::Get(v, i)))
            return false;
    }
    return true;
}

template<class T>
T EvaluateCache(const CurveCacheTpl<T>& cache, float time)
{
    // The cubic is evaluated from the start of the cached interval, not from time zero, as ((a * u
    // + b) * u + c) * u + d.
    const float u = time - cache.time;
    T result;
    for (int i = 0; i < CurveValue<T>::kComponents; ++i)
    {
        const float a = CurveValue<T>::Get(cache.coeff[0], i), b = CurveValue<T>::Get(cache.coeff[1], i);
        const float c = CurveValue<T>::Get(cache.coeff[2], i), d = CurveValue<T>::Get(cache.coeff[3], i);
        CurveValue<T>::Get(result, i) = d + u * (c + u * (b + u * a));
    }
    return result;
}

// floor rounds down, so times before the first key wrap correctly too: with first 1 and range 2,
// time 0 becomes 2.
float RepeatTime(float time, float first, float range)
{
    return first + ((time - first) - range * std::floor((time - first) / range));
}

// Folds a period of twice the range: with first 0 and range 2, both 3 and -1 become 1.
float PingPongTime(float time, float first, float range)
{
    const float x = (time - first) - 2.0f * range * std::floor((time - first) / (2.0f * range)) - range;
    return first + (range - std::fabs(x));
}
}

// Returns the indices of the keys on either side of time. A time equal to a key's starts that
// key's segment: with keys at 0, 1 and 2, time 1 gives (1, 2). At or past the last key both
// indices are the last one, and before the first both are 0.
template<class T>
std::pair<int, int> AnimationCurveTpl<T>::FindSegment(float time, int hint) const
{
    const int count = GetKeyCount();
    const int last = count - 1;
    // Playback usually moves little between calls, so up to three segments on the hinted side are
    // tried before the binary search. A hint out of range skips this step.
    if (hint >= 0 && hint < count)
    {
        if (time > m_Curve[hint].time)
        {
            for (int i = 0; i < 3; ++i)
            {
                if (hint + i + 1 < count && time < m_Curve[hint + i + 1].time)
                    return {hint + i, std::min(hint + i + 1, last)};
            }
        }
        else
        {
            for (int i = 0; i < 3; ++i)
            {
                if (hint - i >= 0 && time >= m_Curve[hint - i].time)
                    return {hint - i, std::min(hint - i + 1, last)};
            }
        }
    }
    const auto firstAfter = std::upper_bound(m_Curve.begin(), m_Curve.end(), time,
                                             [](float t, const Key& key) { return t < key.time; });
    const int p = static_cast<int>(firstAfter - m_Curve.begin());
    return {std::max(p - 1, 0), std::min(p, last)};
}

// timeOffset places the cached interval in the caller's unwrapped time. Repeating keys at 0 and 2,
// time 5 wraps to 1, so the offset is 4 and the cubic covers 4 to 6.
template<class T>
void AnimationCurveTpl<T>::CalculateCache(int left, int right, float timeOffset, Cache& cache) const
{
    const Key& l = m_Curve[left];
    const Key& r = m_Curve[right];
    cache.index = left;
    cache.time = l.time + timeOffset;
    cache.timeEnd = r.time + timeOffset;

    // Avoids a division by zero when both keys share a time or are the same key.
    const float dx = std::max(r.time - l.time, 0.0001f);
    // One stepped component holds all four of a rotation, so the result is not mixed from held and
    // moving components.
    const bool rotationStepped = CurveValue<T>::kComponents == 4 && AnyComponentStepped(l.outSlope, r.inSlope);
    for (int i = 0; i < CurveValue<T>::kComponents; ++i)
    {
        const float lv = CurveValue<T>::Get(l.value, i);
        const float m1 = CurveValue<T>::Get(l.outSlope, i);
        const float m2 = CurveValue<T>::Get(r.inSlope, i);
        const float dy = CurveValue<T>::Get(r.value, i) - lv;
        float& a = CurveValue<T>::Get(cache.coeff[0], i);
        float& b = CurveValue<T>::Get(cache.coeff[1], i);
        float& c = CurveValue<T>::Get(cache.coeff[2], i);
        CurveValue<T>::Get(cache.coeff[3], i) = lv;
        if (rotationStepped || IsStepped(l.outSlope, r.inSlope, i))
        {
            // Infinite slopes would turn the coefficients below into infinities or NaN.
            a = b = c = 0.0f;
            continue;
        }
        // The cubic meets both key values and both slopes. With dx 2, dy 4 and flat slopes, a is
        // -1 and b is 3, so halfway at u = 1 it has risen by 2.
        a = (m1 + m2) / (dx * dx) - 2.0f * dy / (dx * dx * dx);
        b = (3.0f * dy - 2.0f * dx * m1 - dx * m2) / (dx * dx);
        c = m1;
    }
}

// Leaves cache.index alone, so the last segment found still serves as the hint once time returns
// to the keys.
template<class T>
void AnimationCurveTpl<T>::SetConstantCache(const T& value, float start, float end, Cache& cache) const
{
    cache.time = start;
    cache.timeEnd = end;
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = T{};
    cache.coeff[3] = value;
}

template<class T>
T AnimationCurveTpl<T>::Evaluate(float time) const requires std::is_same_v<T, float>
{
    const int count = GetKeyCount();
    // A single key has no range to wrap in, so it is answered before any wrapping.
    if (count == 1)
        return m_Curve[0].value;
    if (m_EvaluationCache.IsValidFor(time))
        return EvaluateCache(m_EvaluationCache, time);
    if (count == 0)
        return T{};
    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    if (!std::isfinite(first) || !std::isfinite(last))
        return T{};

    const float wrapped = RepeatTime(time, first, last - first);
    // The last key's own time already counts as outside: repeating keys at 0 and 2, time 2 gives
    // the value at 0. EvaluateClamp treats that time as inside.
    if (time >= last)
    {
        // The returning half of a ping-pong runs backwards through its segment, which a cached
        // forward cubic with a time offset cannot express.
        if (m_PostInfinity == kCurveWrapPingPong)
            return HermiteEvaluate(time);
        if (m_PostInfinity == kCurveWrapRepeat)
        {
            // The argument order matters: if all keys share one time, wrapped is NaN and
            // std::max(first, wrapped) yields first.
            const float segmentTime = std::min(std::max(first, wrapped), last);
            const std::pair<int, int> segment = FindSegment(segmentTime, m_EvaluationCache.index);
            CalculateCache(segment.first, segment.second, time - segmentTime, m_EvaluationCache);
        }
        else
            SetConstantCache(m_Curve.back().value, last, kInfinity, m_EvaluationCache);
    }
    else if (time < first)
    {
        if (m_PreInfinity == kCurveWrapPingPong)
            return HermiteEvaluate(time);
        if (m_PreInfinity == kCurveWrapRepeat)
        {
            const std::pair<int, int> segment = FindSegment(wrapped, m_EvaluationCache.index);
            CalculateCache(segment.first, segment.second, time - wrapped, m_EvaluationCache);
        }
        else
            SetConstantCache(m_Curve.front().value, time - 1000.0f, first, m_EvaluationCache);
    }
    else
    {
        const std::pair<int, int> segment = FindSegment(time, m_EvaluationCache.index);
        CalculateCache(segment.first, segment.second, 0.0f, m_EvaluationCache);
    }
    return EvaluateCache(m_EvaluationCache, time);
}

template<class T>
T AnimationCurveTpl<T>::EvaluateClamp(float time) const
{
    const int count = GetKeyCount();
    if (count == 1)
        return m_Curve[0].value;
    if (m_ClampCache.IsValidFor(time))
        return EvaluateCache(m_ClampCache, time);
    if (count == 0)
        return T{};
    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    if (time > last)
        SetConstantCache(m_Curve.back().value, last, kInfinity, m_ClampCache);
    else if (time < first)
        SetConstantCache(m_Curve.front().value, time - 1000.0f, first, m_ClampCache);
    else
    {
        const std::pair<int, int> segment = FindSegment(time, m_ClampCache.index);
        CalculateCache(segment.first, segment.second, 0.0f, m_ClampCache);
    }
    return EvaluateCache(m_ClampCache, time);
}

// Needs at least one key. Both end times are returned unchanged, whatever the wrap mode.
template<class T>
float AnimationCurveTpl<T>::WrapTime(float time) const
{
    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    const float range = last - first;
    const bool before = time < first;
    if (!before && !(time > last))
        return time;
    const int mode = before ? m_PreInfinity : m_PostInfinity;
    if (mode == kCurveWrapRepeat)
        return RepeatTime(time, first, range);
    if (mode == kCurveWrapPingPong)
        return PingPongTime(time, first, range);
    return before ? first : last;
}

template<class T>
T AnimationCurveTpl<T>::HermiteEvaluate(float time) const
{
    const int count = GetKeyCount();
    if (count == 0)
        return T{};
    if (count == 1)
        return m_Curve[0].value;
    const float wrapped = WrapTime(time);
    const std::pair<int, int> segment = FindSegment(wrapped, m_EvaluationCache.index);
    const Key& l = m_Curve[segment.first];
    const Key& r = m_Curve[segment.second];
    const float dx = r.time - l.time;
    // s runs from 0 to 1 across the segment. Keys at the same time give s = 0 and so the left
    // value.
    const float s = dx == 0.0f ? 0.0f : (wrapped - l.time) / dx;
    const float s2 = s * s, s3 = s2 * s;
    T result;
    for (int i = 0; i < CurveValue<T>::kComponents; ++i)
    {
        const float lv = CurveValue<T>::Get(l.value, i);
        if (IsStepped(l.outSlope, r.inSlope, i))
        {
            CurveValue<T>::Get(result, i) = lv;
            continue;
        }
        // Slopes are per unit of time, so they are scaled by dx to fit the unit interval. At s =
        // 0.5 the two values weigh 0.5 each and the scaled slopes 0.125 and -0.125.
        const float m1 = dx == 0.0f ? 0.0f : CurveValue<T>::Get(l.outSlope, i) * dx;
        const float m2 = dx == 0.0f ? 0.0f : CurveValue<T>::Get(r.inSlope, i) * dx;
        CurveValue<T>::Get(result, i) = lv * (2.0f * s3 - 3.0f * s2 + 1.0f) + m1 * (s3 - 2.0f * s2 + s) +
                                        m2 * (s3 - s2) + CurveValue<T>::Get(r.value, i) * (3.0f * s2 - 2.0f * s3);
    }
    return result;
}

template<class T>
int AnimationCurveTpl<T>::AddKey(const Key& key)
{
    const auto position = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                                           [](const Key& k, float t) { return k.time < t; });
    // lower_bound finds the first key not earlier than the new one, so this is the only place a
    // duplicate time can be in sorted keys.
    if (position != m_Curve.end() && position->time == key.time)
        return -1;
    const int index = static_cast<int>(position - m_Curve.begin());
    m_Curve.insert(position, key);
    InvalidateCache();
    return index;
}

template<class T>
void AnimationCurveTpl<T>::RemoveKeys(int first, int last)
{
    first = std::clamp(first, 0, GetKeyCount());
    // Clamping against the adjusted first makes a reversed range empty: (5, 2) on ten keys erases
    // nothing.
    last = std::clamp(last, first, GetKeyCount());
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + last);
    InvalidateCache();
}

template<class T>
void AnimationCurveTpl<T>::RemoveInvalidKeys()
{
    // Slopes are not examined, since an infinite slope is a valid step marker.
    const auto invalid = [](const Key& k) { return !std::isfinite(k.time) || !IsFiniteValue(k.value); };
    m_Curve.erase(std::remove_if(m_Curve.begin(), m_Curve.end(), invalid), m_Curve.end());
    InvalidateCache();
}

template<class T>
void AnimationCurveTpl<T>::ScaleTime(float factor)
{
    for (Key& key : m_Curve)
    {
        key.time *= factor;
        for (int i = 0; i < CurveValue<T>::kComponents; ++i)
        {
            // Stretching time flattens slopes: with factor 2, a key at 2 with slope 3 moves to 4
            // with slope 1.5. The factor must be positive, as zero divides by zero here and a
            // negative one reverses the key order.
            CurveValue<T>::Get(key.inSlope, i) /= factor;
            CurveValue<T>::Get(key.outSlope, i) /= factor;
        }
    }
    InvalidateCache();
}

template<class T>
std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    if (m_Curve.empty())
        return {kInfinity, -kInfinity};
    return {m_Curve.front().time, m_Curve.back().time};
}

template<class T>
bool AnimationCurveTpl<T>::IsValid() const
{
    const auto [first, last] = GetRange();
    // Looks at the end times only; values and inner keys are not checked.
    return !m_Curve.empty() && std::isfinite(first) && std::isfinite(last);
}

template<class T>
void AnimationCurveTpl<T>::InvalidateCache()
{
    m_EvaluationCache.Invalidate();
    m_ClampCache.Invalidate();
}

// The member templates are defined in this source file, so a new value type needs its own line
// here. The constraint on Evaluate keeps it out of the vector and rotation instantiations.
template class AnimationCurveTpl<float>;
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;
