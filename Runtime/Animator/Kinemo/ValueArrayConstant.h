#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Serialize/Blob/BlobArrays.h"

namespace kinemo
{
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
}
