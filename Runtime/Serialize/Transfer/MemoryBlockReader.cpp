/*
 * Keeps the readable range and the failure state behind the inline reads. Failure is permanent:
 * SetRange can move the range but does not make a failed reader readable again.
 */
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"

#include <algorithm>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"

void MemoryBlockReader::SetRange(size_t start, size_t length)
{
    m_Start = std::min(start, m_Size);
    // Clamping to what remains avoids overflow in start + length: size 100, start 90, length 50
    // gives an end of 100.
    m_End = m_Start + std::min(length, m_Size - m_Start);
    m_Position = m_Start;
    m_ReadEnd = m_Failed ? 0 : m_End;
}

bool MemoryBlockReader::CheckRange(size_t position, size_t count)
{
    if (!m_Failed && Fits(position, count))
        return true;
    ReportCorruption();
    return false;
}

void MemoryBlockReader::ReportCorruption()
{
    if (m_Failed)
        return;
    m_Failed = true;
    m_ReadEnd = 0;
    std::string message = std::string("The file '") + m_PathName +
                          "' is corrupted! Remove it and launch quorl again!\n[Position out of bounds!]";
    PostLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeCorruptedData);
}

bool MemoryBlockReader::FailRead(void* destination, size_t count)
{
    ReportCorruption();
    // The caller's variable gets a defined value even if it ignores the result.
    std::memset(destination, 0, count);
    return false;
}
