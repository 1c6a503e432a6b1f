/*
 * Packs a rotation curve into bit vectors and rebuilds it. Compression stores the incoming slopes
 * of the keys as one block and appends a block of outgoing slopes if some key has the two
 * different, so the number of slope floats, four or eight per key, tells the reader which form it
 * has. Decompression sizes the curve from the times, then fills in what the value and slope
 * streams hold. The consistency check accepts the same two forms, so a change to the slope layout
 * has to be made in all three methods.
 */
#include "Runtime/Meshes/CompressedAnimationCurve.h"

#include <algorithm>

namespace
{
constexpr int kSlopeBits = 6;
constexpr double kTimeStep = 0.01;

bool SameQuaternion(const Quaternionf& a, const Quaternionf& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

template<class T>
dynamic_array<T> TempItems(size_t count)
{
    dynamic_array<T> items(kMemTempAlloc);
    items.resize_initialized(count, T());
    return items;
}
}

void CompressedAnimationCurve::CompressQuaternionCurve(const AnimationCurveTpl<Quaternionf>& curve, const char* path)
{
    const int count = curve.GetKeyCount();
    // Starting from 0 leaves a curve without negative times unshifted. The codes are unsigned, so
    // with an earliest key at -0.5 the times all move up by 0.5 and the decoded curve starts at 0.
    float earliest = 0.0f;
    for (int i = 0; i < count; ++i)
        earliest = std::min(earliest, curve.GetKey(i).time);
    dynamic_array<uint32_t> deltas(kMemTempAlloc);
    uint32_t previous = 0;
    for (int i = 0; i < count; ++i)
    {
        // Fractions of a hundredth are dropped. Times 0.25, 0.5 and 1 give codes 25, 50 and 100,
        // stored as 25, 25 and 50.
        const uint32_t code = uint32_t((curve.GetKey(i).time - earliest) * 100.0f);
        deltas.push_back(code - previous);
        previous = code;
    }
    m_Times.PackInts(deltas.data(), count);

    dynamic_array<Quaternionf> values(kMemTempAlloc);
    bool slopesEqual = true;
    for (int i = 0; i < count; ++i)
    {
        values.push_back(curve.GetKey(i).value);
        slopesEqual = slopesEqual && SameQuaternion(curve.GetKey(i).inSlope, curve.GetKey(i).outSlope);
    }
    m_Values.PackQuaternions(values.data(), count);

    dynamic_array<Quaternionf> slopes(kMemTempAlloc);
    for (int i = 0; i < count; ++i)
        slopes.push_back(curve.GetKey(i).inSlope);
    if (!slopesEqual)
        for (int i = 0; i < count; ++i)
            slopes.push_back(curve.GetKey(i).outSlope);
    if (count == 0)
        m_Slopes.PackNoFloats(kSlopeBits);
    else
        m_Slopes.PackFloats(reinterpret_cast<const float*>(slopes.data()), 1, sizeof(float), int(slopes.size() * 4), kSlopeBits, false);

    m_PreInfinity = curve.GetPreInfinity();
    m_PostInfinity = curve.GetPostInfinity();
    m_Path = path;
}

bool CompressedAnimationCurve::HasConsistentCounts() const
{
    // Widened to 64 bits so that eight times a large stored count cannot wrap round and match by
    // accident.
    const uint64_t keys = m_Times.GetNumItems();
    const uint64_t slopes = m_Slopes.GetNumItems();
    return m_Values.GetNumItems() == keys && (slopes == 4 * keys || slopes == 8 * keys) && m_Times.IsConsistent() &&
           m_Values.IsConsistentQuaternionStream() && m_Slopes.IsConsistent();
}

void CompressedAnimationCurve::DecompressQuaternionCurve(AnimationCurveTpl<Quaternionf>& curve, EngineString& path) const
{
    // Times of bit size 0 take no bytes however many there are; the values (32 bits each, checked
    // against their bytes) then bound the keys, so a stored count alone never sizes the curve.
    // Nothing is allocated for a vector whose bytes cannot hold its items.
    const bool timesRead = m_Times.IsConsistent();
    const bool valuesRead = m_Values.IsConsistentQuaternionStream();
    const bool slopesRead = m_Slopes.IsConsistent();
    const bool timesTakeNoBytes = m_Times.GetBitSize() == 0;
    const uint32_t valueCount = valuesRead ? m_Values.GetNumItems() : 0;
    const uint32_t count = !timesRead ? 0 : timesTakeNoBytes ? std::min(m_Times.GetNumItems(), valueCount) : m_Times.GetNumItems();
    dynamic_array<uint32_t> deltas = TempItems<uint32_t>(count);
    dynamic_array<Quaternionf> values = TempItems<Quaternionf>(valueCount);
    const uint64_t slopeCount = slopesRead ? std::min<uint64_t>(m_Slopes.GetNumItems(), 8 * uint64_t(count)) : 0;
    dynamic_array<float> slopes = TempItems<float>(size_t(slopeCount));
    // Zero-bit times leave the differences at the 0 they were created with, which puts the keys at
    // time 0.
    if (!timesTakeNoBytes)
        m_Times.UnpackInts(deltas.data());
    m_Values.UnpackQuaternions(values.data());
    m_Slopes.UnpackFloats(slopes.data(), 1, sizeof(float), 0, int(slopeCount));

    dynamic_array<KeyframeTpl<Quaternionf>>& keys = curve.GetKeys();
    const Quaternionf zero(0.0f, 0.0f, 0.0f, 0.0f);
    keys.resize_initialized(count, KeyframeTpl<Quaternionf>(0.0f, zero, zero, zero));
    uint64_t sum = 0;
    // Needs exactly eight floats per key; with any other number a key reuses its incoming slope.
    // For 3 keys that is 24 floats, and key 1 has its outgoing slope at 4 * (3 + 1) = 16.
    const bool outSlopesStored = slopes.size() == 8 * keys.size() && m_Slopes.GetNumItems() == slopes.size();
    for (size_t i = 0; i < keys.size(); ++i)
    {
        KeyframeTpl<Quaternionf>& key = keys[i];
        // Differences of 25, 25 and 50 add up to 25, 50 and 100, which become times 0.25, 0.5 and
        // 1.
        sum += deltas[i];
        key.time = float(double(sum) * kTimeStep);
        if (i < values.size())
            key.value = values[i];
        // Tests the last of the four floats, so a quaternion cut off by the end of the stream
        // stays zero.
        if (4 * i + 3 < slopes.size())
            key.inSlope = Quaternionf(slopes[4 * i], slopes[4 * i + 1], slopes[4 * i + 2], slopes[4 * i + 3]);
        const size_t out = 4 * (keys.size() + i);
        key.outSlope = outSlopesStored ? Quaternionf(slopes[out], slopes[out + 1], slopes[out + 2], slopes[out + 3])
                                       : key.inSlope;
    }
    curve.SetPreInfinity(m_PreInfinity);
    curve.SetPostInfinity(m_PostInfinity);
    path = m_Path;
}
