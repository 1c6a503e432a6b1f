#pragma once
#include <cstdint>

// One stored field of a type tree. This record is also the node's stored form in the node block of
// serialized files, so its layout is a file format.
struct TypeTreeEntry
{
    // A string offset with this bit names a common type string; without it, the tree's own buffer.
    static constexpr uint32_t kCommonStringBit = 0x80000000u;

    int16_t m_Version = 1;   // layout version declared for the field's type
    uint8_t m_Depth = 0;     // 0 for the root, parent's + 1
    uint8_t m_IsArray = 0;   // 1 for an array node: its children are "size" and "data"
    uint32_t m_Type = 0;     // type name, as a string offset
    uint32_t m_Name = 0;     // field name, as a string offset
    int32_t m_ByteSize = -1; // stored size when fixed, -1 when it varies
    int32_t m_Index = -1;    // pre-order number of the field, -1 when not numbered
    uint32_t m_MetaFlag = 0; // TransferMetaFlags

    bool IsArray() const { return m_IsArray != 0; }
};
static_assert(sizeof(TypeTreeEntry) == 24, "the node block stores entries as they are in memory");
