#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Quaternionf.h"

// Numbers quantised to a fixed bit size and packed without gaps into a little-endian bit string:
// item i of n bits occupies stream bits [i n, (i + 1) n), bit k being bit k mod 8 of byte k / 8.
// Three forms share it: floats (quantised over [start, start + range]), integers, and unit
// quaternions (32 bits each). Unpacking a vector whose bytes are fewer than its items need, or
// whose bit size exceeds 32, writes nothing and answers false.
class PackedBitVector
{
public:
    PackedBitVector() : m_Data(kMemVertexData) {}

    // itemsPerChunk floats per chunk, chunks chunkStride bytes apart. With adjustBitSize the bit
    // size grows by ceil(log2(range)); the result is kept within 0..32.
    void PackFloats(const float* values, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize, bool adjustBitSize);
    // From item firstItem on, chunkCount chunks (-1: every item / itemsPerChunk).
    bool UnpackFloats(float* out, int itemsPerChunk, int chunkStride, int firstItem = 0, int chunkCount = -1) const;

    // An empty float vector whose range no value narrowed: start +infinity, range -infinity.
    void PackNoFloats(int bitSize);

    void PackInts(const uint32_t* values, int count);
    void PackInts(const uint16_t* values, int count);
    bool UnpackInts(uint32_t* out) const;
    bool UnpackInts(uint16_t* out) const;

    void PackQuaternions(const Quaternionf* values, int count);
    bool UnpackQuaternions(Quaternionf* out) const;

    // Whether the stream holds every item at a bit size of at most 32.
    bool IsConsistent() const;
    // For the quaternion form: 32 bits per item.
    bool IsConsistentQuaternionStream() const { return m_Data.size() / 4 >= m_NumItems; }
    void Clear();

    uint32_t GetNumItems() const { return m_NumItems; }
    float GetRange() const { return m_Range; }
    float GetStart() const { return m_Start; }
    uint8_t GetBitSize() const { return m_BitSize; }
    const dynamic_array<uint8_t>& GetData() const { return m_Data; }

    static const char* GetTypeString() { return "PackedBitVector"; }

protected:
    template<class TransferVisitor>
    void TransferCount(TransferVisitor& transfer) { transfer.Transfer(m_NumItems, "m_NumItems"); }
    template<class TransferVisitor>
    void TransferRangeAndStart(TransferVisitor& transfer)
    {
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
    }
    template<class TransferVisitor>
    void TransferStream(TransferVisitor& transfer)
    {
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
    }
    template<class TransferVisitor>
    void TransferBitSize(TransferVisitor& transfer)
    {
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }

private:
    template<class T>
    void PackIntegers(const T* values, int count);
    template<class T>
    bool UnpackIntegers(T* out) const;

    uint32_t m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    uint8_t m_BitSize = 0;
    dynamic_array<uint8_t> m_Data;
};

// The stored forms; each transfers as "PackedBitVector" with its own fields.
struct PackedFloatVector : PackedBitVector
{
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferCount(transfer);
        TransferRangeAndStart(transfer);
        TransferStream(transfer);
        TransferBitSize(transfer);
    }
};

struct PackedIntVector : PackedBitVector
{
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferCount(transfer);
        TransferStream(transfer);
        TransferBitSize(transfer);
    }
};

struct PackedQuatVector : PackedBitVector
{
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferCount(transfer);
        TransferStream(transfer);
    }
};
