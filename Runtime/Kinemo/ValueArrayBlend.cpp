/*
 * Blends typed groups of values under one flag per value. For a weighted mix,
 * ValueArrayBlendAccumulate runs once per input and gathers raw sums and weights, then
 * ValueArrayBlendFinish fills up the missing weight and normalises; until that step the
 * quaternions are not unit length. ValueArrayLayerBlend instead completes each value on the spot,
 * so the order of its calls is the order of the layers. The two clip adjustments share one walker,
 * AdjustFlaggedValues, and differ in the functions they pass to it.
 */
#include "Runtime/Kinemo/ValueArrayBlend.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Kinemo/KinemoMath.h"

namespace kinemo
{
namespace
{
using math::float3;
using math::float4;

// The arithmetic the linear kinds (floats, positions, scales) share, for scalars and vectors.
float Plus(float a, float b) { return a + b; }
float3 Plus(const float3& a, const float3& b) { return math::Add(a, b); }
float Minus(float a, float b) { return a - b; }
float3 Minus(const float3& a, const float3& b) { return math::Subtract(a, b); }
float Times(float k, float a) { return k * a; }
float3 Times(float k, const float3& a) { return math::Scale(a, k); }

// The shortest span limits a loop: spans of 40, 40 and 32 entries give 32, and the values past
// that are left as they are.
template<class Span, class... Spans>
size_t CommonCount(const Span& first, const Spans&... rest)
{
    return std::min({first.size(), rest.size()...});
}

constexpr size_t kBlockValues = 16;

// Which of 16 flags are zero, one bit each.
int ZeroFlagBits(const uint8_t* flags)
{
    // The compare turns a zero byte into 0xFF and the movemask gathers the top bits, flag 0 in bit
    // 0. If only flag 3 is zero the result is 0x0008; 0 means all are set and 0xFFFF that none is.
    // Sixteen bytes must be readable from flags.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(flags));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
}

// base + weight × term in four lanes; a quaternion term first in the base's hemisphere.
template<size_t G>
__m128 WeightedSum(__m128 base, __m128 weight, __m128 term)
{
    // q and -q are the same rotation, yet adding them with equal weights gives zero. Flipping the
    // term first keeps such inputs from cancelling out.
    if constexpr (G == kQuaternionGroup)
        term = math::AlignHemisphere(base, term);
    return _mm_add_ps(base, _mm_mul_ps(weight, term));
}

// value + w × term, one value.
template<size_t G, class Value>
void AddWeighted(Value& value, float w, const Value& term)
{
    if constexpr (G == kFloatGroup)
        value += w * term;
    else
        math::Store(value, WeightedSum<G>(math::Load(value), _mm_set1_ps(w), math::Load(term)));
}

// A block of values that the input writes: no flag to look at. A fresh block (no value of it
// written yet) starts from zero sums and weights.
template<size_t G, bool kFresh, class Value>
void AccumulateBlock(Value* values, float* sums, const Value* in, float w)
{
    const __m128 weight = _mm_set1_ps(w);
    // A fresh block may hold leftovers from an earlier use, so its old contents are replaced by
    // zeros instead of being read.
    auto loadOrZero = [](const float* lanes) { return kFresh ? _mm_setzero_ps() : _mm_loadu_ps(lanes); };
    // A value has one weight whatever its kind, so the 16 sums take four steps of four lanes for
    // floats and vectors alike.
    for (size_t k = 0; k < kBlockValues; k += 4)
        _mm_storeu_ps(sums + k, _mm_add_ps(loadOrZero(sums + k), weight));
    // Four floats share a register, while a vector or quaternion fills one by itself and is summed
    // alone.
    if constexpr (G == kFloatGroup)
        for (size_t k = 0; k < kBlockValues; k += 4)
            _mm_storeu_ps(values + k, WeightedSum<G>(loadOrZero(values + k), weight, _mm_loadu_ps(in + k)));
    else
        for (size_t k = 0; k < kBlockValues; ++k)
            math::Store(values[k], WeightedSum<G>(loadOrZero(&values[k].x), weight, math::Load(in[k])));
}

template<size_t G, class Value>
void AccumulateValue(Value& value, float& sum, uint8_t& written, const Value& in, float w)
{
    if (written == 0)
    {
        // For ints the sum holds the heaviest weight so far, not a total. Starting below zero lets
        // an input of weight 0 still hand over its value.
        sum = G == kIntGroup ? -1.0f : 0.0f;
        value = {};
        written = 1;
    }
    if constexpr (G == kIntGroup)
    {
        // Weights 0.3, 0.5 and 0.5 end with the second input's value: 0.3 > -1, 0.5 > 0.3, and
        // then 0.5 > 0.5 fails.
        if (w > sum)
        {
            sum = w;
            value = in;
        }
    }
    else
    {
        sum += w;
        AddWeighted<G>(value, w, in);
    }
}

// Mixers blend long runs of values every input writes, so runs of 16 take a path without flags;
// a run touched for the first time is cleared first, as each value's first touch would.
template<size_t G>
void AccumulateGroup(ValueArray& output, ValueArrayWeight& weights, ValueArrayMask& outputMask,
                     const ValueArray& input, const ValueArrayMask& inputMask, float w)
{
    const auto values = GroupSpan<G>(output);
    const auto sums = GroupSpan<G>(weights);
    const auto written = GroupSpan<G>(outputMask);
    const auto in = GroupSpan<G>(input);
    const auto inFlags = GroupSpan<G>(inputMask);
    const size_t count = CommonCount(values, sums, written, in, inFlags);
    size_t i = 0;
    // Ints stay out of the block path because it adds, while they need a choice by weight.
    if constexpr (G != kIntGroup)
        for (; i + kBlockValues <= count && ZeroFlagBits(&inFlags[i]) == 0; i += kBlockValues)
        {
            // A block is taken whole when its values are all written or all unwritten. A mix needs
            // a fresh start for some and a continued sum for others, so the loop ends and the rest
            // of the group goes value by value.
            const int unwritten = ZeroFlagBits(&written[i]);
            if (unwritten == 0)
                AccumulateBlock<G, false>(&values[i], &sums[i], &in[i], w);
            else if (unwritten == 0xFFFF)
            {
                AccumulateBlock<G, true>(&values[i], &sums[i], &in[i], w);
                // With the flags set, the next input adds to this block instead of starting it
                // over.
                std::fill_n(&written[i], kBlockValues, uint8_t(1));
            }
            else
                break;
        }
    // Picks up where the blocks stopped. With 40 flagged values the blocks cover 0 to 31 and this
    // loop 32 to 39; if input flag 20 is clear, it runs from 16 on.
    for (; i < count; ++i)
        if (inFlags[i] != 0)
            AccumulateValue<G>(values[i], sums[i], written[i], in[i], w);
}

template<size_t G>
void TopUpGroup(ValueArray& output, const ValueArrayMask& outputMask, const ValueArrayWeight& weights, const ValueArray& defaults)
{
    const auto values = GroupSpan<G>(output);
    const auto written = GroupSpan<G>(outputMask);
    const auto sums = GroupSpan<G>(weights);
    const auto fallback = GroupSpan<G>(defaults);
    const size_t count = CommonCount(values, written, sums, fallback);
    for (size_t i = 0; i < count; ++i)
    {
        // Values no input wrote are not given the default here. The negated test also leaves out a
        // sum that is NaN.
        if (written[i] == 0 || !(sums[i] < 1.0f))
            continue;
        // A single input of 3 at weight 0.75 has left 2.25; a default of 1 adds 0.25 × 1 and makes
        // it 2.5.
        AddWeighted<G>(values[i], 1.0f - sums[i], fallback[i]);
    }
}

template<size_t G>
void LayerGroup(const ValueArray& defaults, const ValueArray& layer, const ValueArrayMask& layerMask, bool additive,
                ValueArray& output, ValueArrayMask& untouched, float w)
{
    const auto fallback = GroupSpan<G>(defaults);
    const auto in = GroupSpan<G>(layer);
    const auto inFlags = GroupSpan<G>(layerMask);
    const auto values = GroupSpan<G>(output);
    const auto fresh = GroupSpan<G>(untouched);
    const size_t count = CommonCount(fallback, in, inFlags, values, fresh);
    for (size_t i = 0; i < count; ++i)
    {
        if (inFlags[i] == 0)
            continue;
        // The base is a copy, taken before the output is written. Even a layer of weight 0
        // therefore puts the default into an untouched float or vector and clears its flag.
        const auto base = fresh[i] != 0 ? fallback[i] : values[i];
        // An int cannot be mixed, so the layer wins above half weight and the base stays at
        // exactly 0.5. The additive flag plays no part.
        if constexpr (G == kIntGroup)
            values[i] = w > 0.5f ? in[i] : base;
        else if (!additive && w >= 1.0f)
            values[i] = in[i];
        else if constexpr (G == kQuaternionGroup)
        {
            // The difference goes on the right of the base, matching ValueArraySubReference, which
            // stores conjugate(reference) × value: over the reference itself at weight 1, the
            // product is the original rotation again.
            if (additive)
                values[i] = math::Multiply(base, math::WeightRotation(in[i], w));
            else
            {
                const __m128 from = math::Load(base);
                // A straight step from base to layer, brought back to unit length afterwards.
                // Aligning first makes it take the shorter way round.
                const __m128 toward = _mm_sub_ps(math::AlignHemisphere(from, math::Load(in[i])), from);
                values[i] = math::ToFloat4(math::Normalize(_mm_add_ps(from, _mm_mul_ps(_mm_set1_ps(w), toward))));
            }
        }
        else if (additive)
            values[i] = Plus(base, Times(w, in[i]));
        else if constexpr (G == kFloatGroup)
            values[i] = w * in[i] + (1.0f - w) * base;
        else
            values[i] = Plus(base, Times(w, Minus(in[i], base)));
        fresh[i] = 0;
    }
}

// Applies `linear` to the flagged floats, positions and scales and `rotation` to the flagged
// quaternions (both given the value and its index); ints and bools stay as they are.
template<class Linear, class Rotation>
void AdjustFlaggedValues(ValueArray& values, const ValueArrayMask& mask, Linear linear, Rotation rotation)
{
    ForGroups<kFloatGroup, kPositionGroup, kQuaternionGroup, kScaleGroup>([&]<size_t G>() {
        const auto adjusted = GroupSpan<G>(values);
        const auto flags = GroupSpan<G>(mask);
        const size_t count = CommonCount(adjusted, flags);
        for (size_t i = 0; i < count; ++i)
        {
            if (flags[i] == 0)
                continue;
            // G appears in no parameter of `linear`, so it cannot be deduced and has to be named
            // through operator().
            if constexpr (G == kQuaternionGroup)
                adjusted[i] = rotation(adjusted[i], i);
            else
                adjusted[i] = linear.template operator()<G>(adjusted[i], i);
        }
    });
}

// Lets a reference array be shorter than the adjusted one. The callers pass zero or the identity
// rotation, so a missing reference changes nothing in a difference.
template<size_t G>
auto ElementOr(const ValueArray& values, size_t i, const decltype(GroupSpan<G>(values)[0])& fallback)
{
    const auto span = GroupSpan<G>(values);
    return i < span.size() ? span[i] : fallback;
}
}

// State is carried between calls by the output flags. Clearing them is enough to begin a new mix,
// since a first touch resets the value and its weight.
void ValueArrayBlendAccumulate(ValueArray& output, ValueArrayWeight& weights, ValueArrayMask& outputMask,
                               const ValueArray& input, const ValueArrayMask& inputMask, float w)
{
    ForMaskedGroups([&]<size_t G>() { AccumulateGroup<G>(output, weights, outputMask, input, inputMask, w); });
}

void ValueArrayBlendFinish(ValueArray& output, const ValueArrayMask& outputMask, const ValueArrayWeight& weights,
                           const ValueArray* defaults)
{
    // Topping up must precede normalising: 1 - sum is on the scale of the raw weighted sum, and a
    // quaternion already stretched to unit length would outweigh its share against the default.
    if (defaults != nullptr)
        ForGroups<kFloatGroup, kPositionGroup, kQuaternionGroup, kScaleGroup>(
            [&]<size_t G>() { TopUpGroup<G>(output, outputMask, weights, *defaults); });
    const auto quaternions = GroupSpan<kQuaternionGroup>(output);
    const auto flags = GroupSpan<kQuaternionGroup>(outputMask);
    const size_t count = CommonCount(quaternions, flags);
    for (size_t i = 0; i < count; ++i)
        if (flags[i] != 0)
            quaternions[i] = math::Normalize(quaternions[i]);
}

void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& layer, const ValueArrayMask& layerMask, bool additive,
                          ValueArray& output, ValueArrayMask& untouched, float w)
{
    ForMaskedGroups([&]<size_t G>() { LayerGroup<G>(defaults, layer, layerMask, additive, output, untouched, w); });
}

void ValueArraySubReference(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask)
{
    // A float of 5 against a reference of 2 becomes 3, which an additive layer at weight 0.5 over
    // a base of 10 turns into 11.5.
    AdjustFlaggedValues(
        values, mask,
        [&]<size_t G>(const auto& value, size_t i) { return Minus(value, ElementOr<G>(reference, i, {})); },
        [&](const float4& value, size_t i) {
            const float4 base = ElementOr<kQuaternionGroup>(reference, i, math::IdentityQuaternion());
            return math::Normalize(math::Multiply(math::Conjugate(base), value));
        });
}

void ValueArrayLoopAdjust(const ValueArray& start, const ValueArray& stop, ValueArray& values, const ValueArrayMask& mask, float w)
{
    // With start 1, stop 4 and w = 1, a value of 4 becomes 4 + (1 - 4) = 1, the start; at w = 0 it
    // stays 4.
    AdjustFlaggedValues(
        values, mask,
        [&]<size_t G>(const auto& value, size_t i) {
            return Plus(value, Times(w, Minus(ElementOr<G>(start, i, {}), ElementOr<G>(stop, i, {}))));
        },
        [&](const float4& value, size_t i) {
            const float4 from = ElementOr<kQuaternionGroup>(stop, i, math::IdentityQuaternion());
            const float4 to = ElementOr<kQuaternionGroup>(start, i, math::IdentityQuaternion());
            // conjugate(stop) × start is the turn from the end to the start. At w = 1 a value
            // equal to stop becomes stop × conjugate(stop) × start, which is start.
            return math::Normalize(math::Multiply(value, math::WeightRotation(math::Multiply(math::Conjugate(from), to), w)));
        });
}
}
