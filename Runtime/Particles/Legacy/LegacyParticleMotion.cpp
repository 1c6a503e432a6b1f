#include "Runtime/Particles/Legacy/LegacyParticleMotion.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// Just below the last key: a particle at (or above) full energy shows the birth end of the ramp.
constexpr float kLastKeyPosition = 4.0f - 0.00001f;

// Where a particle stands on the colour ramp, 0 to just below 4. A start energy of 0 counts as
// full; a negative or NaN ratio as none, so the key index stays inside the five keys.
float LegacyKeyPosition(float energy, float startEnergy)
{
    const float d = std::min(energy * 4.0f / startEnergy, kLastKeyPosition);
    return d > 0.0f ? d : 0.0f;
}

// A push between -amplitude and amplitude from a drawn float.
float PushFrom(float r, float amplitude)
{
    return amplitude * (1.0f - r) - amplitude * r;
}

// Comparisons instead of fminf/fmaxf calls: a NaN position leaves the bound alone in both forms.
float LowerOf(float value, float bound) { return value < bound ? value : bound; }
float UpperOf(float value, float bound) { return value > bound ? value : bound; }

// The particles from first to count, one at a time.
template<bool kPushes, bool kTurns>
void MoveLegacyParticlesOneByOne(const LegacyAnimationStep& step, LegacyParticle* data, size_t first, size_t count,
                                 const LegacyParticlePushes* pushes, LegacyBounds& bounds)
{
    // Locals throughout: the particle's colour bytes may alias anything the step holds.
    const LegacyAnimationStep local = step;
    const Vector3f axis = local.axis, forceStep = local.forceStep, randomStep = local.randomStep;
    const float dt = local.dt, damp = local.damp, growth = local.growth;
    const bool animateColor = local.animateColor;
    Vector3f lower = bounds.min, upper = bounds.max;
    for (size_t j = first; j < count; ++j)
    {
        LegacyParticle& p = data[j];
        if (animateColor)
        {
            const float d = LegacyKeyPosition(p.energy, p.startEnergy);
            const int i = static_cast<int>(d);
            const uint32_t w = static_cast<uint32_t>((d - static_cast<float>(i)) * 255.0f + 0.5f);
            const uint32_t color = LerpPackedLegacyColor(local.keys[i], local.keys[i + 1], w);
            p.color = std::bit_cast<ColorRGBA32>(color);
        }
        Vector3f v = forceStep + p.velocity * damp;
        if constexpr (kPushes)
        {
            v.x += PushFrom(pushes->x[j], randomStep.x);
            v.y += PushFrom(pushes->y[j], randomStep.y);
            v.z += PushFrom(pushes->z[j], randomStep.z);
        }
        if constexpr (kTurns)
            v = Vector3f(v.x + axis.y * v.z - axis.z * v.y, v.y + axis.z * v.x - axis.x * v.z, v.z + axis.x * v.y - axis.y * v.x);
        p.velocity = v;
        p.position += v * dt;
        p.size *= growth;
        lower = Vector3f(LowerOf(p.position.x, lower.x), LowerOf(p.position.y, lower.y), LowerOf(p.position.z, lower.z));
        upper = Vector3f(UpperOf(p.position.x, upper.x), UpperOf(p.position.y, upper.y), UpperOf(p.position.z, upper.z));
        p.rotation += p.angularVelocity * dt;
    }
    bounds = LegacyBounds { lower, upper };
}

#if defined(__SSE2__)
// The helpers below are forced inline: called apart, their registers go through the stack.
// A particle is three rows of four floats; four particles transpose into one register per field.
static_assert(offsetof(LegacyParticle, position) == 0 && offsetof(LegacyParticle, velocity) == 12 && offsetof(LegacyParticle, size) == 24
              && offsetof(LegacyParticle, rotation) == 28 && offsetof(LegacyParticle, angularVelocity) == 32
              && offsetof(LegacyParticle, energy) == 36 && offsetof(LegacyParticle, startEnergy) == 40
              && offsetof(LegacyParticle, color) == 44);

struct LegacyParticleQuad
{
    __m128 px, py, pz, vx;                      // row 0
    __m128 vy, vz, size, rotation;              // row 1
    __m128 angularVelocity, energy, startEnergy; // row 2, less the colour
};

[[gnu::always_inline]] inline float* LegacyParticleRow(LegacyParticle* particle, int row)
{
    return reinterpret_cast<float*>(reinterpret_cast<char*>(particle) + 16 * row);
}

// Loads row `row` of four particles transposed: register k holds field k of each particle.
[[gnu::always_inline]] inline void LoadLegacyRow(LegacyParticle* data, int row, __m128& a, __m128& b, __m128& c, __m128& d)
{
    a = _mm_loadu_ps(LegacyParticleRow(data, row));
    b = _mm_loadu_ps(LegacyParticleRow(data + 1, row));
    c = _mm_loadu_ps(LegacyParticleRow(data + 2, row));
    d = _mm_loadu_ps(LegacyParticleRow(data + 3, row));
    _MM_TRANSPOSE4_PS(a, b, c, d);
}

[[gnu::always_inline]] inline void StoreLegacyRow(LegacyParticle* data, int row, __m128 a, __m128 b, __m128 c, __m128 d)
{
    _MM_TRANSPOSE4_PS(a, b, c, d);
    _mm_storeu_ps(LegacyParticleRow(data, row), a);
    _mm_storeu_ps(LegacyParticleRow(data + 1, row), b);
    _mm_storeu_ps(LegacyParticleRow(data + 2, row), c);
    _mm_storeu_ps(LegacyParticleRow(data + 3, row), d);
}

// The low 32 bits of each lane's product with a weight below 65536 held in both 16-bit halves of
// its lane: the low half's full product plus the high half's low bits, moved up.
[[gnu::always_inline]] inline __m128i MultiplyByWeight(__m128i weightPairs, __m128i value)
{
    const __m128i lowBits = _mm_mullo_epi16(weightPairs, value);
    const __m128i carried = _mm_slli_epi32(_mm_mulhi_epu16(weightPairs, value), 16);
    return _mm_add_epi32(lowBits, carried);
}

// The first two colour keys in every lane, and the changes from each key to the next: a lane past
// key k flips in the change from k to k + 1, so from and to reach keys[i] and keys[i + 1].
struct LegacyRampKeys
{
    __m128i first;
    __m128i second;
    __m128i change[4];

    explicit LegacyRampKeys(const uint32_t* keys)
    {
        first = _mm_set1_epi32(static_cast<int32_t>(keys[0]));
        second = _mm_set1_epi32(static_cast<int32_t>(keys[1]));
        for (int key = 0; key < 4; ++key)
            change[key] = _mm_set1_epi32(static_cast<int32_t>(keys[key] ^ keys[key + 1]));
    }
};

// The ramp colour of four particles, as the one-at-a-time form works it out.
[[gnu::always_inline]] inline __m128i LegacyRampColors(const LegacyRampKeys& ramp, __m128 energy, __m128 startEnergy)
{
    const __m128 ratio = _mm_div_ps(_mm_mul_ps(energy, _mm_set1_ps(4.0f)), startEnergy);
    __m128 d = _mm_min_ps(_mm_set1_ps(kLastKeyPosition), ratio); // the ratio when it is NaN
    d = _mm_and_ps(d, _mm_cmpgt_ps(d, _mm_setzero_ps()));
    const __m128i i = _mm_cvttps_epi32(d);
    const __m128 fraction = _mm_sub_ps(d, _mm_cvtepi32_ps(i));
    const __m128i w = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(fraction, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    const __m128i weightPairs = _mm_or_si128(w, _mm_slli_epi32(w, 16));
    const __m128i past1 = _mm_cmpgt_epi32(i, _mm_set1_epi32(0));
    const __m128i past2 = _mm_cmpgt_epi32(i, _mm_set1_epi32(1));
    const __m128i past3 = _mm_cmpgt_epi32(i, _mm_set1_epi32(2));
    const __m128i from = _mm_xor_si128(_mm_xor_si128(ramp.first, _mm_and_si128(past1, ramp.change[0])),
                                       _mm_xor_si128(_mm_and_si128(past2, ramp.change[1]), _mm_and_si128(past3, ramp.change[2])));
    const __m128i to = _mm_xor_si128(_mm_xor_si128(ramp.second, _mm_and_si128(past1, ramp.change[1])),
                                     _mm_xor_si128(_mm_and_si128(past2, ramp.change[2]), _mm_and_si128(past3, ramp.change[3])));
    const __m128i lowMask = _mm_set1_epi32(0x00FF00FF), highMask = _mm_set1_epi32(static_cast<int32_t>(0xFF00FF00u));
    const __m128i fromLow = _mm_and_si128(from, lowMask), fromHigh = _mm_and_si128(from, highMask);
    const __m128i lowStep = MultiplyByWeight(weightPairs, _mm_sub_epi32(_mm_and_si128(to, lowMask), fromLow));
    const __m128i low = _mm_and_si128(_mm_add_epi32(fromLow, _mm_srli_epi32(lowStep, 8)), lowMask);
    const __m128i highStep = MultiplyByWeight(weightPairs, _mm_sub_epi32(_mm_and_si128(_mm_srli_epi32(to, 8), lowMask), _mm_srli_epi32(fromHigh, 8)));
    const __m128i high = _mm_and_si128(_mm_add_epi32(fromHigh, highStep), highMask);
    return _mm_or_si128(low, high);
}

// Writes lane k's colour into particle k of the quad.
[[gnu::always_inline]] inline void StoreLegacyColors(LegacyParticle* quad, __m128i colors)
{
    quad[0].color = std::bit_cast<ColorRGBA32>(_mm_cvtsi128_si32(colors));
    quad[1].color = std::bit_cast<ColorRGBA32>(_mm_cvtsi128_si32(_mm_shuffle_epi32(colors, _MM_SHUFFLE(1, 1, 1, 1))));
    quad[2].color = std::bit_cast<ColorRGBA32>(_mm_cvtsi128_si32(_mm_shuffle_epi32(colors, _MM_SHUFFLE(2, 2, 2, 2))));
    quad[3].color = std::bit_cast<ColorRGBA32>(_mm_cvtsi128_si32(_mm_shuffle_epi32(colors, _MM_SHUFFLE(3, 3, 3, 3))));
}

[[gnu::always_inline]] inline __m128 PushesFrom(const float* drawn, __m128 amplitude)
{
    const __m128 r = _mm_loadu_ps(drawn);
    return _mm_sub_ps(_mm_mul_ps(amplitude, _mm_sub_ps(_mm_set1_ps(1.0f), r)), _mm_mul_ps(amplitude, r));
}

// Whole quads of particles from the start of the list, each lane as the one-at-a-time form; each
// lane keeps its own bounds, folded in lane order at the end. Returns how many it moved.
template<bool kPushes, bool kTurns>
size_t MoveLegacyParticleQuads(const LegacyAnimationStep& step, LegacyParticle* data, size_t count, const LegacyParticlePushes* pushes,
                               LegacyBounds& bounds)
{
    const bool animateColor = step.animateColor;
    const LegacyRampKeys ramp(step.keys);
    const __m128 dt = _mm_set1_ps(step.dt), damp = _mm_set1_ps(step.damp), growth = _mm_set1_ps(step.growth);
    const __m128 forceX = _mm_set1_ps(step.forceStep.x), forceY = _mm_set1_ps(step.forceStep.y), forceZ = _mm_set1_ps(step.forceStep.z);
    const __m128 pushX = _mm_set1_ps(step.randomStep.x), pushY = _mm_set1_ps(step.randomStep.y), pushZ = _mm_set1_ps(step.randomStep.z);
    const __m128 axisX = _mm_set1_ps(step.axis.x), axisY = _mm_set1_ps(step.axis.y), axisZ = _mm_set1_ps(step.axis.z);
    __m128 lowerX = _mm_set1_ps(bounds.min.x), lowerY = _mm_set1_ps(bounds.min.y), lowerZ = _mm_set1_ps(bounds.min.z);
    __m128 upperX = _mm_set1_ps(bounds.max.x), upperY = _mm_set1_ps(bounds.max.y), upperZ = _mm_set1_ps(bounds.max.z);
    const size_t quads = count / 4 * 4;
    for (size_t j = 0; j < quads; j += 4)
    {
        LegacyParticle* quad = data + j;
        LegacyParticleQuad q;
        LoadLegacyRow(quad, 0, q.px, q.py, q.pz, q.vx);
        LoadLegacyRow(quad, 1, q.vy, q.vz, q.size, q.rotation);
        __m128 colorBits;
        LoadLegacyRow(quad, 2, q.angularVelocity, q.energy, q.startEnergy, colorBits);
        if (animateColor)
            StoreLegacyColors(quad, LegacyRampColors(ramp, q.energy, q.startEnergy));
        __m128 vx = _mm_add_ps(forceX, _mm_mul_ps(q.vx, damp));
        __m128 vy = _mm_add_ps(forceY, _mm_mul_ps(q.vy, damp));
        __m128 vz = _mm_add_ps(forceZ, _mm_mul_ps(q.vz, damp));
        if constexpr (kPushes)
        {
            vx = _mm_add_ps(vx, PushesFrom(pushes->x + j, pushX));
            vy = _mm_add_ps(vy, PushesFrom(pushes->y + j, pushY));
            vz = _mm_add_ps(vz, PushesFrom(pushes->z + j, pushZ));
        }
        if constexpr (kTurns)
        {
            const __m128 turnedX = _mm_sub_ps(_mm_add_ps(vx, _mm_mul_ps(axisY, vz)), _mm_mul_ps(axisZ, vy));
            const __m128 turnedY = _mm_sub_ps(_mm_add_ps(vy, _mm_mul_ps(axisZ, vx)), _mm_mul_ps(axisX, vz));
            const __m128 turnedZ = _mm_sub_ps(_mm_add_ps(vz, _mm_mul_ps(axisX, vy)), _mm_mul_ps(axisY, vx));
            vx = turnedX;
            vy = turnedY;
            vz = turnedZ;
        }
        const __m128 px = _mm_add_ps(q.px, _mm_mul_ps(vx, dt));
        const __m128 py = _mm_add_ps(q.py, _mm_mul_ps(vy, dt));
        const __m128 pz = _mm_add_ps(q.pz, _mm_mul_ps(vz, dt));
        // min(a, b) is a < b ? a : b, as LowerOf: a NaN position keeps the bound.
        lowerX = _mm_min_ps(px, lowerX);
        lowerY = _mm_min_ps(py, lowerY);
        lowerZ = _mm_min_ps(pz, lowerZ);
        upperX = _mm_max_ps(px, upperX);
        upperY = _mm_max_ps(py, upperY);
        upperZ = _mm_max_ps(pz, upperZ);
        StoreLegacyRow(quad, 0, px, py, pz, vx);
        StoreLegacyRow(quad, 1, vy, vz, _mm_mul_ps(q.size, growth),
                       _mm_add_ps(q.rotation, _mm_mul_ps(q.angularVelocity, dt)));
    }
    alignas(16) float lanes[6][4];
    for (int axis = 0; axis < 3; ++axis)
    {
        _mm_store_ps(lanes[axis], axis == 0 ? lowerX : axis == 1 ? lowerY : lowerZ);
        _mm_store_ps(lanes[3 + axis], axis == 0 ? upperX : axis == 1 ? upperY : upperZ);
    }
    for (int lane = 0; lane < 4; ++lane)
        for (int axis = 0; axis < 3; ++axis)
        {
            bounds.min[axis] = LowerOf(lanes[axis][lane], bounds.min[axis]);
            bounds.max[axis] = UpperOf(lanes[3 + axis][lane], bounds.max[axis]);
        }
    return quads;
}
#endif
}

template<bool kPushes, bool kTurns>
void MoveLegacyParticles(const LegacyAnimationStep& step, LegacyParticle* data, size_t count, const LegacyParticlePushes* pushes,
                         LegacyBounds& bounds)
{
    size_t moved = 0;
#if defined(__SSE2__)
    moved = MoveLegacyParticleQuads<kPushes, kTurns>(step, data, count, pushes, bounds);
#endif
    MoveLegacyParticlesOneByOne<kPushes, kTurns>(step, data, moved, count, pushes, bounds);
}

template void MoveLegacyParticles<false, false>(const LegacyAnimationStep&, LegacyParticle*, size_t, const LegacyParticlePushes*, LegacyBounds&);
template void MoveLegacyParticles<false, true>(const LegacyAnimationStep&, LegacyParticle*, size_t, const LegacyParticlePushes*, LegacyBounds&);
template void MoveLegacyParticles<true, false>(const LegacyAnimationStep&, LegacyParticle*, size_t, const LegacyParticlePushes*, LegacyBounds&);
template void MoveLegacyParticles<true, true>(const LegacyAnimationStep&, LegacyParticle*, size_t, const LegacyParticlePushes*, LegacyBounds&);

uint32_t LerpPackedLegacyColor(uint32_t from, uint32_t to, uint32_t weight)
{
    const uint32_t rb = ((from & 0x00FF00FFu) + ((weight * ((to & 0x00FF00FFu) - (from & 0x00FF00FFu))) >> 8)) & 0x00FF00FFu;
    const uint32_t ga = ((from & 0xFF00FF00u) + weight * (((to >> 8) & 0x00FF00FFu) - ((from & 0xFF00FF00u) >> 8))) & 0xFF00FF00u;
    return rb | ga;
}
