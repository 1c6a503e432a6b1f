/*
 * Turns a clip's flat buffer of float samples into typed values by way of index maps, where an
 * entry names the first sample of a value and -1 means no curve. FillValuesFromClipSample runs
 * FillGroup per kind with a small function that reads the sample and reports whether it did; that
 * answer picks clip or default and sets the flag. FillClipStartStopReference uses the same maps on
 * the clip's stored deltas, under a mask. Sample and delta reads are bounded by their counts, but
 * the index arrays themselves must cover the values they are used for.
 */
#include "Runtime/Kinemo/ValueArrayClip.h"

#include <cmath>
#include <cstring>

#include "Runtime/Kinemo/KinemoFastMath.h"
#include "Runtime/Kinemo/KinemoMath.h"

namespace kinemo
{
namespace
{
using math::float3;
using math::float4;

// Per rotation order, the signs of the two terms the quaternion is composed of.
struct alignas(16) RotationOrderSigns
{
    // The l signs go with cy × a and the k signs with sy × b, in lane order x, y, z, w.
    float4 l, k;
};
constexpr RotationOrderSigns kRotationOrderSigns[6] = {
    {{1, 1, 1, 1}, {-1, 1, -1, 1}}, {{1, 1, 1, 1}, {1, 1, -1, -1}}, {{1, -1, 1, 1}, {-1, 1, 1, 1}},
    {{1, 1, 1, 1}, {-1, 1, 1, -1}}, {{1, -1, 1, 1}, {1, 1, -1, 1}}, {{1, -1, 1, 1}, {1, 1, 1, -1}},
};

// The rotation in four lanes; kept in registers while filling.
__m128 EulerLanes(const float3& degrees, uint32_t order)
{
    // The half angles' cosines C and sines S, all three axes at once.
    const __m128 half = _mm_mul_ps(_mm_set_ps(0.0f, degrees.z, degrees.y, degrees.x), _mm_set1_ps(0.017453292f * 0.5f));
    const __m128 c = math::FastCos(half), s = math::FastSin(half);
    // a = (sx cz, sx sz, cx sz, cx cz), b = (cx sz, cx cz, sx cz, sx sz).
    const __m128 zPairs = _mm_shuffle_ps(c, s, _MM_SHUFFLE(2, 2, 2, 2)); // cz cz sz sz
    const __m128 a = _mm_mul_ps(_mm_shuffle_ps(s, c, _MM_SHUFFLE(0, 0, 0, 0)), _mm_shuffle_ps(zPairs, zPairs, _MM_SHUFFLE(0, 2, 2, 0)));
    const __m128 b = _mm_mul_ps(_mm_shuffle_ps(c, s, _MM_SHUFFLE(0, 0, 0, 0)), _mm_shuffle_ps(zPairs, zPairs, _MM_SHUFFLE(2, 0, 0, 2)));
    const RotationOrderSigns& signs = kRotationOrderSigns[order < 6 ? order : 0];
    const __m128 cy = _mm_shuffle_ps(c, c, _MM_SHUFFLE(1, 1, 1, 1)), sy = _mm_shuffle_ps(s, s, _MM_SHUFFLE(1, 1, 1, 1));
    // For degrees (0, 90, 0), cx = cz = 1 and sx = sz = 0, so a = (0, 0, 0, 1) and b = (0, 1, 0,
    // 0); cy and sy are about 0.7071, giving (0, 0.7071, 0, 0.7071). Both lanes have a plus sign
    // in every row of the table, so a turn about y alone is the same in any order.
    return _mm_add_ps(_mm_mul_ps(math::Load(signs.l), _mm_mul_ps(cy, a)), _mm_mul_ps(math::Load(signs.k), _mm_mul_ps(sy, b)));
}

// An index outside the buffer reads as 0. Only -1 marks a missing curve, so such a value still
// counts as driven by the clip.
float Sample(const ClipSampleBuffer& sample, int32_t index)
{
    return index >= 0 && uint32_t(index) < sample.count ? sample.values[index] : 0.0f;
}

// Three samples from index on (0 past the buffer), the fourth lane 0.
inline void SampleFloat3(const ClipSampleBuffer& sample, int32_t index, float3& out)
{
    // The load reads four floats although three are wanted, so four must be left. With 10 samples
    // and index 7, 11 > 10 sends the last three, 7 to 9, down the single-sample path.
    if (index >= 0 && uint32_t(index) + 4 <= sample.count)
    {
        // Clears the fourth lane, which was loaded from the sample after the vector.
        const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
        math::Store(out, _mm_and_ps(_mm_loadu_ps(sample.values + index), xyz));
    }
    else
        out = float3(Sample(sample, index), Sample(sample, index + 1), Sample(sample, index + 2));
}

int32_t LookUpObject(const ClipValueIndexMap& map, uint32_t stride, float index)
{
    // The negated range test also catches NaN, for which each comparison is false. Converting NaN
    // or a value out of range to unsigned would be undefined.
    if (!(index >= 0.0f && index < float(map.m_ObjectCount)) || map.m_ObjectTable == nullptr)
        return 0;
    int32_t id;
    // The fraction is dropped: an index of 2.9 with a stride of 12 reads the four bytes at offset
    // 24. Copying bytes means the entry need not be aligned.
    std::memcpy(&id, map.m_ObjectTable + size_t(stride) * uint32_t(index), sizeof(id));
    return id;
}

// Fills group G from the clip where index(i) is not -1, else from the defaults.
template<size_t G, class FromClip>
void FillGroup(const ValueArray& defaults, ValueArray& output, ValueArrayMask& outputMask, const int16_t* indices, bool defaultFlag,
               FromClip fromClip)
{
    const auto values = GroupSpan<G>(output);
    const auto defaultValues = GroupSpan<G>(defaults);
    const auto flags = GroupSpan<G>(outputMask);
    for (size_t i = 0; i < values.size(); ++i)
    {
        // The null test comes first because fromClip reads its index array unchecked. fromClip
        // writes the value itself when it returns true.
        const bool driven = indices != nullptr && fromClip(i, values[i]);
        // With neither a curve nor a default, the value keeps what it held, though its flag is
        // still written below.
        if (!driven && i < defaultValues.size())
            values[i] = defaultValues[i];
        if (i < flags.size())
            flags[i] = driven ? 1 : uint8_t(defaultFlag);
    }
}

// The deltas entries first .. first + n - 1, when the clip holds all of them.
const ValueDelta* DeltaEntries(const ClipMuscleConstant& clip, int32_t first, uint32_t n)
{
    // The sum is taken in 64 bits so that it cannot wrap. With 10 deltas, first = 8 and n = 3 end
    // at 11 and give null: a value is taken whole or not at all.
    if (first < 0 || clip.m_ValueArrayDelta.IsNull() || uint64_t(first) + n > clip.m_ValueArrayDeltaCount)
        return nullptr;
    return clip.m_ValueArrayDelta.Get() + first;
}

// Writes n floats of the start, stop and reference values, when the clip holds them.
template<class Value>
void FillEnds(const ClipMuscleConstant& clip, int32_t first, Value& start, Value& stop, Value& reference)
{
    constexpr uint32_t n = std::is_same_v<Value, float> ? 1 : std::is_same_v<Value, float4> ? 4 : 3;
    const ValueDelta* deltas = DeltaEntries(clip, first, n);
    if (deltas == nullptr)
        return;
    // The reference pose has a count of its own. If it cannot supply all n floats, the start is
    // used for every lane, so the two sources are not mixed within a value.
    const bool hasReference = !clip.m_ValueArrayReferencePose.IsNull() && uint64_t(first) + n <= clip.m_ValueArrayReferencePoseCount;
    // Addressing the values as plain floats relies on their components lying one after another
    // from the first byte.
    float* lanes[3] = {reinterpret_cast<float*>(&start), reinterpret_cast<float*>(&stop), reinterpret_cast<float*>(&reference)};
    for (uint32_t k = 0; k < n; ++k)
    {
        lanes[0][k] = deltas[k].m_Start;
        lanes[1][k] = deltas[k].m_Stop;
        lanes[2][k] = hasReference ? clip.m_ValueArrayReferencePose[first + k] : deltas[k].m_Start;
    }
}

template<size_t G>
void FillGroupEnds(const ClipMuscleConstant& clip, const ValueArrayMask& mask, ValueArray& start, ValueArray& stop, ValueArray& reference,
                   const int16_t* first, const int16_t* second = nullptr)
{
    const auto flags = GroupSpan<G>(mask);
    auto starts = GroupSpan<G>(start);
    auto stops = GroupSpan<G>(stop);
    auto references = GroupSpan<G>(reference);
    const size_t count = std::min({flags.size(), starts.size(), stops.size(), references.size()});
    for (size_t i = 0; first != nullptr && i < count; ++i)
    {
        const int32_t index = first[i] != -1 || second == nullptr ? first[i] : second[i];
        // A set flag alone does not prove a curve: FillValuesFromClipSample also flags default
        // values when defaultFlag is true.
        if (flags[i] && index != -1)
            FillEnds(clip, index, starts[i], stops[i], references[i]);
    }
}
}

float4 EulerToQuaternion(const float3& degrees, uint32_t order)
{
    return math::ToFloat4(EulerLanes(degrees, order));
}

void FillValuesFromClipSample(const ValueArray& defaults, const ClipSampleBuffer& sample, const ClipValueIndexMap& map, uint32_t objectStride,
                              ValueArray& output, ValueArrayMask& outputMask, bool defaultFlag)
{
    // Makes the reader for positions and scales. The index pointer is captured by value because
    // this parameter is gone once the reader is returned.
    const auto vector3 = [&](const int16_t* indices) {
        return [&sample, indices](size_t i, float3& value) {
            if (indices[i] == -1)
                return false;
            SampleFloat3(sample, indices[i], value);
            return true;
        };
    };
    FillGroup<kPositionGroup>(defaults, output, outputMask, map.m_PositionIndex, defaultFlag, vector3(map.m_PositionIndex));
    FillGroup<kQuaternionGroup>(defaults, output, outputMask, map.m_QuaternionIndex, defaultFlag, [&](size_t i, float4& value) {
        // A quaternion curve takes precedence; Euler curves are looked at only where it is
        // missing. The four samples are stored as they come, without normalising.
        if (const int32_t first = map.m_QuaternionIndex[i]; first != -1)
        {
            if (first >= 0 && uint32_t(first) + 4 <= sample.count)
                math::Store(value, _mm_loadu_ps(sample.values + first));
            else
                value = float4(Sample(sample, first), Sample(sample, first + 1), Sample(sample, first + 2), Sample(sample, first + 3));
            return true;
        }
        if (map.m_EulerIndex == nullptr || map.m_EulerIndex[i] == -1)
            return false;
        const uint32_t order = map.m_RotationOrder != nullptr ? uint32_t(map.m_RotationOrder[i]) : 0;
        float3 degrees;
        SampleFloat3(sample, map.m_EulerIndex[i], degrees);
        math::Store(value, EulerLanes(degrees, order));
        return true;
    });
    FillGroup<kScaleGroup>(defaults, output, outputMask, map.m_ScaleIndex, defaultFlag, vector3(map.m_ScaleIndex));
    FillGroup<kFloatGroup>(defaults, output, outputMask, map.m_FloatIndex, defaultFlag, [&](size_t i, float& value) {
        if (map.m_FloatIndex[i] == -1)
            return false;
        value = Sample(sample, map.m_FloatIndex[i]);
        return true;
    });
    FillGroup<kIntGroup>(defaults, output, outputMask, map.m_IntIndex, defaultFlag, [&](size_t i, int32_t& value) {
        if (map.m_IntIndex[i] == -1)
            return false;
        // An index that finds no object gives 0 and still counts as driven, so the default does
        // not replace it.
        value = LookUpObject(map, objectStride, Sample(sample, map.m_IntIndex[i]));
        return true;
    });
}

// Covers the four kinds that ValueArraySubReference and ValueArrayLoopAdjust change; ints and
// bools have no ends to fetch.
void FillClipStartStopReference(const ClipMuscleConstant& clip, const ClipValueIndexMap& map, const ValueArrayMask& mask, ValueArray& start,
                                ValueArray& stop, ValueArray& reference)
{
    FillGroupEnds<kPositionGroup>(clip, mask, start, stop, reference, map.m_PositionIndex);
    FillGroupEnds<kQuaternionGroup>(clip, mask, start, stop, reference, map.m_QuaternionIndex, map.m_EulerIndex);
    FillGroupEnds<kScaleGroup>(clip, mask, start, stop, reference, map.m_ScaleIndex);
    FillGroupEnds<kFloatGroup>(clip, mask, start, stop, reference, map.m_FloatIndex);
}
}
