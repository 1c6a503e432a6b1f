#pragma once
#include <cstdint>

#include "Runtime/Core/Strings/EngineString.h"

// A byte range of a resource file: where a serialized object (an audio clip, a texture) keeps
// data stored outside itself.
struct StreamedResource
{
    EngineString m_Source;  // path of the resource file
    uint64_t m_Offset = 0;
    uint64_t m_Size = 0;

    bool operator==(const StreamedResource& other) const
    {
        return m_Source == other.m_Source && m_Offset == other.m_Offset && m_Size == other.m_Size;
    }
    bool operator!=(const StreamedResource& other) const { return !(*this == other); }

    // Stored as "StreamedResource": m_Source (aligned), m_Offset, m_Size.
    static const char* GetTypeString() { return "StreamedResource"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_Source, "m_Source");
        transfer.Align();
        transfer.Transfer(m_Offset, "m_Offset");
        transfer.Transfer(m_Size, "m_Size");
    }
};
