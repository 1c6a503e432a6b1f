#pragma once
#include <cstdint>
#include <string>

// A byte range of a resource file: how serialized objects refer to data stored outside them.
// Stored as m_Source, m_Offset, m_Size.
struct StreamedResource
{
    std::string m_Source;
    uint64_t m_Offset = 0;
    uint64_t m_Size = 0;

    bool operator==(const StreamedResource& other) const
    {
        return m_Source == other.m_Source && m_Offset == other.m_Offset && m_Size == other.m_Size;
    }
    bool operator!=(const StreamedResource& other) const { return !(*this == other); }
};
