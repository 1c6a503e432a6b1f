/*
 * Squeezes floats, integers and unit quaternions into one byte array and restores them. Packing
 * settles the item count and bit size, sizes and zeroes the array, and only then opens a
 * BitStreamWriter on it, whose destructor writes the last partial byte. Unpacking checks the array
 * against the count before opening a reader, since these fields can also arrive through a
 * transfer. Both sides must agree on the width and order of the items, as the stream holds no
 * markers.
 */
#include "Runtime/Meshes/PackedBitVector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Meshes/PackedBitStream.h"

namespace
{
constexpr int kMaxBitSize = 32;

// The product is taken in 64 bits, as a large item count times 32 overflows 32 bits, and is
// rounded up to whole bytes: 3 items of 5 bits are 15 bits, so (15 + 7) / 8 = 2 bytes.
size_t StreamBytes(uint64_t items, unsigned bits)
{
    return size_t((items * bits + 7) / 8);
}

// The shift is done in 64 bits so that a width of 32 is defined; 8 bits give 255 and 0 bits give
// 0, which callers must not divide by.
double LargestCode(unsigned bits)
{
    return double((uint64_t(1) << bits) - 1);
}

// The bit length of the largest value: 0 when every value is 0.
template<class T>
unsigned BitLengthOfLargest(const T* values, int count)
{
    uint32_t largest = 0;
    for (int i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, values[i]);
    unsigned bits = 0;
    while (bits < 32 && (largest >> bits) != 0)
        ++bits;
    return bits;
}

const float* FloatAt(const float* values, int chunk, int item, int chunkStride)
{
    return reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(values) + size_t(chunk) * chunkStride) + item;
}

// The components kept besides the dropped one, in x, y, z, w order; the one after the dropped
// component gets 9 bits, the other two 10.
unsigned QuaternionComponentBits(int component, int dropped)
{
    return component == (dropped + 1) % 4 ? 9 : 10;
}
}

void PackedBitVector::Clear()
{
    m_NumItems = 0;
    m_Range = 0.0f;
    m_Start = 0.0f;
    m_BitSize = 0;
    m_Data.clear_dealloc();
}

bool PackedBitVector::IsConsistent() const
{
    // Quaternion vectors keep a bit size of 0 and would pass here whatever their data, hence their
    // own check.
    return m_BitSize <= kMaxBitSize && m_Data.size() >= StreamBytes(m_NumItems, m_BitSize);
}

void PackedBitVector::PackFloats(const float* values, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize, bool adjustBitSize)
{
    float minimum = std::numeric_limits<float>::infinity();
    float maximum = -std::numeric_limits<float>::infinity();
    for (int chunk = 0; chunk < chunkCount; ++chunk)
        for (int item = 0; item < itemsPerChunk; ++item)
        {
            const float value = *FloatAt(values, chunk, item, chunkStride);
            minimum = std::min(minimum, value);
            maximum = std::max(maximum, value);
        }
    const int itemCount = itemsPerChunk * chunkCount;
    if (itemCount == 0)
        minimum = maximum = 0.0f;
    // The adjustment holds the step between codes roughly constant as the range varies: 10 bits
    // become 13 for a range of 8, and 8 for a range of 0.25.
    const float range = maximum - minimum;
    if (range > 0.0f && adjustBitSize)
        bitSize += int(std::ceil(std::log2(range)));
    // A small range would push the size below 0, a large one past 32: both are kept in bounds.
    bitSize = std::clamp(bitSize, 0, kMaxBitSize);

    m_Range = range;
    m_Start = minimum;
    m_NumItems = uint32_t(itemCount);
    // Equal values need no bits: the start alone carries them, and unpacking adds a code of 0 to
    // it.
    m_BitSize = minimum == maximum ? 0 : uint8_t(bitSize);
    m_Data.clear();
    m_Data.resize_initialized(StreamBytes(m_NumItems, m_BitSize), 0);
    if (m_BitSize == 0)
        return;

    const float scale = range > 0.0f ? 1.0f / range : 0.0f;
    const float largest = float(LargestCode(m_BitSize));
    const uint32_t largestCode = uint32_t(LargestCode(m_BitSize));
    BitStreamWriter writer(m_Data.data());
    for (int chunk = 0; chunk < chunkCount; ++chunk)
        for (int item = 0; item < itemsPerChunk; ++item)
        {
            // The code is rounded to nearest by adding a half before truncation: over 0 to 10 at 8
            // bits, 5 becomes 127.5 + 0.5 = 128 and unpacks to about 5.02.
            const float x = std::clamp((*FloatAt(values, chunk, item, chunkStride) - m_Start) * scale, 0.0f, 1.0f);
            const float code = largest * x + 0.5f;
            // In single precision the top code of 32 bits rounds to 2^32: it is the largest code.
            writer.Write(code >= 4294967295.0f ? largestCode : uint32_t(code), m_BitSize);
        }
}

bool PackedBitVector::UnpackFloats(float* out, int itemsPerChunk, int chunkStride, int firstItem, int chunkCount) const
{
    if (!IsConsistent() || itemsPerChunk <= 0 || firstItem < 0)
        return false;
    // A negative count means the whole chunks of the entire vector, firstItem not deducted: 10
    // items in threes are 3 chunks and the tenth is not read.
    if (chunkCount < 0)
        chunkCount = int(m_NumItems / uint32_t(itemsPerChunk));
    if (uint64_t(firstItem) + uint64_t(chunkCount) * uint64_t(itemsPerChunk) > m_NumItems)
        return false;
    // Zero bits make the largest code 0, so the division is skipped; each read then yields 0 and
    // each item the start.
    const double scale = m_BitSize == 0 ? double(m_Range) : double(m_Range) / LargestCode(m_BitSize);
    BitStreamReader reader(m_Data.data(), m_Data.size(), size_t(firstItem) * m_BitSize);
    for (int chunk = 0; chunk < chunkCount; ++chunk)
    {
        float* destination = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(out) + size_t(chunk) * chunkStride);
        for (int item = 0; item < itemsPerChunk; ++item)
            destination[item] = float(scale * double(reader.Read(m_BitSize)) + double(m_Start));
    }
    return true;
}

void PackedBitVector::PackNoFloats(int bitSize)
{
    m_NumItems = 0;
    m_Start = std::numeric_limits<float>::infinity();
    m_Range = -std::numeric_limits<float>::infinity();
    m_BitSize = uint8_t(std::clamp(bitSize, 0, kMaxBitSize));
    m_Data.clear();
}

template<class T>
void PackedBitVector::PackIntegers(const T* values, int count)
{
    m_NumItems = uint32_t(std::max(count, 0));
    m_Range = 0.0f;
    m_Start = 0.0f;
    // Values up to 1000 take 10 bits each; all zeros take none, and the count alone says how many
    // zeros to restore.
    m_BitSize = uint8_t(BitLengthOfLargest(values, count));
    m_Data.clear();
    m_Data.resize_initialized(StreamBytes(m_NumItems, m_BitSize), 0);
    BitStreamWriter writer(m_Data.data());
    for (int i = 0; i < count; ++i)
        writer.Write(values[i], m_BitSize);
}

// The caller provides room for GetNumItems() values. The cast to T keeps the low bits, so codes
// wider than 16 bits lose their top in the uint16_t form.
template<class T>
bool PackedBitVector::UnpackIntegers(T* out) const
{
    if (!IsConsistent())
        return false;
    BitStreamReader reader(m_Data.data(), m_Data.size(), 0);
    for (uint32_t i = 0; i < m_NumItems; ++i)
        out[i] = T(reader.Read(m_BitSize));
    return true;
}

void PackedBitVector::PackInts(const uint32_t* values, int count) { PackIntegers(values, count); }
void PackedBitVector::PackInts(const uint16_t* values, int count) { PackIntegers(values, count); }
bool PackedBitVector::UnpackInts(uint32_t* out) const { return UnpackIntegers(out); }
bool PackedBitVector::UnpackInts(uint16_t* out) const { return UnpackIntegers(out); }

// Each quaternion becomes 3 + 9 + 10 + 10 = 32 bits: a selector and three components. The largest
// by magnitude is left out because unit length gives it back, which makes unit input a
// precondition.
void PackedBitVector::PackQuaternions(const Quaternionf* values, int count)
{
    m_NumItems = uint32_t(std::max(count, 0));
    m_Range = 0.0f;
    m_Start = 0.0f;
    m_BitSize = 0;
    m_Data.clear();
    m_Data.resize_initialized(size_t(m_NumItems) * 4, 0);
    BitStreamWriter writer(m_Data.data());
    for (int i = 0; i < count; ++i)
    {
        const Quaternionf& q = values[i];
        int dropped = 0;
        for (int component = 1; component < 4; ++component)
            if (std::fabs(q[component]) > std::fabs(q[dropped]))
                dropped = component;
        // The low two bits name the dropped component and the third its sign: a negative w dropped
        // gives 3 + 4 = 7.
        writer.Write(uint32_t(dropped + (q[dropped] < 0.0f ? 4 : 0)), 3);
        for (int component = 0; component < 4; ++component)
        {
            if (component == dropped)
                continue;
            const unsigned bits = QuaternionComponentBits(component, dropped);
            const float x = std::clamp((q[component] + 1.0f) * 0.5f, 0.0f, 1.0f);
            writer.Write(uint32_t(float(LargestCode(bits)) * x), bits);
        }
    }
}

bool PackedBitVector::UnpackQuaternions(Quaternionf* out) const
{
    if (!IsConsistentQuaternionStream())
        return false;
    BitStreamReader reader(m_Data.data(), m_Data.size(), 0);
    for (uint32_t i = 0; i < m_NumItems; ++i)
    {
        const uint32_t selector = reader.Read(3);
        const int dropped = int(selector & 3);
        Quaternionf q;
        float sum = 0.0f;
        for (int component = 0; component < 4; ++component)
        {
            if (component == dropped)
                continue;
            const unsigned bits = QuaternionComponentBits(component, dropped);
            q[component] = float(double(reader.Read(bits)) / (LargestCode(bits) * 0.5) - 1.0);
            sum += q[component] * q[component];
        }
        // Rounding can leave the kept components a little over unit length.
        const float dropped2 = std::sqrt(std::max(0.0f, 1.0f - sum));
        // The square root has lost the sign, so the selector's third bit restores it.
        q[dropped] = (selector & 4) != 0 ? -dropped2 : dropped2;
        out[i] = q;
    }
    return true;
}
