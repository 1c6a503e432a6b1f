/*
 * Builds a text about a failed allocation and sends it to the console and the log. The router's
 * ReportOutOfMemory claims a static buffer through an atomic flag, has FormatOutOfMemoryReport
 * fill it by way of a ReportWriter, prints it and lets the flag go. The formatter can also be
 * called alone with a caller's buffer, and then touches neither flag nor static buffer.
 */
#include "Runtime/Core/Allocator/OutOfMemoryReport.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
constexpr size_t kReportCapacity = 30720;

// The report is written while memory is exhausted, so it never allocates: one static buffer,
// and a flag that turns away a second report (from a failure inside the first, or another thread).
char g_ReportBuffer[kReportCapacity];
std::atomic<bool> g_Reporting { false };

// Keeps m_Length at most m_Capacity - 1, so the text stays terminated; what does not fit is cut
// off.
class ReportWriter
{
public:
    ReportWriter(char* buffer, size_t capacity) : m_Buffer(buffer), m_Capacity(capacity) { m_Buffer[0] = '\0'; }

    __attribute__((format(printf, 2, 3))) void Append(const char* format, ...)
    {
        if (m_Length + 1 >= m_Capacity)
            return;
        va_list arguments;
        va_start(arguments, format);
        // vsnprintf answers the length it wanted, not what it stored. With capacity 100 and 90
        // used, a 40-character piece stores 9 and returns 40; the min gives 99, not 130, and later
        // calls return at once.
        int written = std::vsnprintf(m_Buffer + m_Length, m_Capacity - m_Length, format, arguments);
        va_end(arguments);
        if (written > 0)
            m_Length = std::min(m_Length + static_cast<size_t>(written), m_Capacity - 1);
    }

    size_t Length() const { return m_Length; }

private:
    char* m_Buffer;
    size_t m_Capacity;
    size_t m_Length = 0;
};
}

size_t FormatOutOfMemoryReport(const AllocationRouter& router, char* buffer, size_t capacity, size_t size, size_t alignment,
                               MemoryLabel label, int line, const char* file)
{
    // The writer's constructor stores a terminator, which needs at least one byte.
    if (capacity == 0)
        return 0;
    ReportWriter writer(buffer, capacity);
    writer.Append("Could not allocate memory: System out of memory!\n");
    writer.Append("Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size, static_cast<int>(alignment), GetMemoryLabelName(label));
    writer.Append("Allocation happend at: Line:%d in %s\n", line, file ? file : "");
    writer.Append("Memory overview\n\n");
    for (int i = 0; i < router.GetAllocatorCount(); ++i)
    {
        const BaseAllocator* allocator = router.GetAllocator(i);
        if (allocator == nullptr)
            continue;
        writer.Append("[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(), allocator->GetAllocatedMemorySize(),
                      allocator->GetPeakAllocatedMemorySize(), allocator->GetReservedMemorySize());
    }
    return writer.Length();
}

void AllocationRouter::ReportOutOfMemory(size_t size, size_t alignment, MemoryLabel label, int line, const char* file)
{
    // Test and set are one step, so of two threads failing together just one gets the buffer.
    if (g_Reporting.exchange(true))
        return;
    FormatOutOfMemoryReport(*this, g_ReportBuffer, kReportCapacity, size, alignment, label, line, file);
    PrintConsole("%s", g_ReportBuffer);
    PostLogMessage(g_ReportBuffer, 0, file, line, kLogModeCorruptedData);
    // Released last, as both outputs above read the shared buffer.
    g_Reporting.store(false);
}

void ReportOutOfMemory(size_t size, size_t alignment, MemoryLabel label, int line, const char* file)
{
    GetAllocationRouter().ReportOutOfMemory(size, alignment, label, line, file);
}
