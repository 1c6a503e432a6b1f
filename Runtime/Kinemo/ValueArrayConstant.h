#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Serialize/Blob/BlobArrays.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"

namespace kinemo
{
// Value kinds (ValueConstant::m_Type). Any other kind has no storage and is skipped everywhere.
enum ValueType : uint32_t
{
    kFloatValueType = 1,
    kIntValueType = 3,
    kBoolValueType = 4,
    kPositionValueType = 6,
    kQuaternionValueType = 7,
    kScaleValueType = 8,
    // A second boolean kind, stored with the first.
    kSecondBoolValueType = 9,
};

// One bound value: m_ID names the value, m_TypeID is the CRC-32 of the name of its kind
// ("PositionX", ...), m_Type its value kind and m_Index its place in its group.
struct ValueConstant
{
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0;
    uint32_t m_Type = 10;
    uint32_t m_Index = 0;

    static constexpr size_t kStoredSize = 16;
    static const char* GetTypeString() { return "ValueConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};

// The values a clip, controller or avatar binds, in blob form.
struct ValueArrayConstant
{
    uint32_t m_Count = 0;
    OffsetPtr<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, m_Count, m_ValueArray, "m_ValueArray");
    }
};

// kind: the m_Type of every value; value i gets m_Index i and ID 0 for the caller to write.
// Null when no memory is left.
ValueArrayConstant* CreateValueArrayConstant(uint32_t kind, uint32_t count, memory::Allocator& allocator);
// A copy of the first count values of source; values past the source's own are new ones.
ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& source, uint32_t count, memory::Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);
// The position in m_ValueArray of the first value named id; -1 for none (or a null constant).
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);

// Whether the values of each stored kind carry the indices 0 .. n - 1 of that kind, each once, so
// every operation that indexes a value array by m_Index stays inside it. Stored constants are
// checked with it before use.
bool IsValueArrayConstantConsistent(const ValueArrayConstant& constant);
}
