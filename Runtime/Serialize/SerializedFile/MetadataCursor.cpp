/*
 * Extracts NUL-terminated text from a bounded range, once over raw pointers and once as the
 * cursor's method, which wraps the first.
 */
#include "Runtime/Serialize/SerializedFile/MetadataCursor.h"

std::string ReadCString(const uint8_t*& cursor, const uint8_t* end)
{
    const uint8_t* start = cursor;
    if (start == end) // also the case of an empty block, whose pointer may be null
        return std::string();
    const void* nul = std::memchr(start, 0, static_cast<size_t>(end - start));
    const uint8_t* stop = nul != nullptr ? static_cast<const uint8_t*>(nul) : end;
    // With no NUL the cursor stops at the end, never one past it, so BytesLeft() cannot wrap.
    cursor = stop == end ? end : stop + 1;
    return std::string(reinterpret_cast<const char*>(start), static_cast<size_t>(stop - start));
}

std::string MetadataCursor::ReadCString()
{
    if (m_Failed)
        return std::string();
    const uint8_t* cursor = m_Data + m_Position;
    std::string text = ::ReadCString(cursor, m_Data + m_Size);
    m_Position = static_cast<size_t>(cursor - m_Data);
    return text;
}
