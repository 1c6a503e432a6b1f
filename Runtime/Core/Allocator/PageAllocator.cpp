#include "Runtime/Core/Allocator/PageAllocator.h"

#include <cstdio>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
constexpr size_t kPageAlignment = 128;

// The readable form of the page table's capacity, e.g. "256.0 MB".
void FormatMegabytes(char* text, size_t capacity, uint64_t bytes)
{
    std::snprintf(text, capacity, "%01.1f MB", static_cast<double>(bytes / 1024) / 1024.0);
}
}

PageAllocator::PageAllocator(MemoryLabel label, const char* name) : m_Label(label), m_Name(name) {}

PageAllocator::~PageAllocator() { FreeAllPages(); }

void* PageAllocator::AllocatePage(size_t size)
{
    int index = m_PageCount.fetch_add(1);
    if (index >= kMaxPages)
    {
        m_PageCount.fetch_sub(1);
        char limit[32];
        FormatMegabytes(limit, sizeof(limit), uint64_t(kMaxPages) * kDefaultPageSize);
        char message[256];
        std::snprintf(message, sizeof(message), "%s Page Allocator out of memory. Maximum allowed memory: %s", m_Name, limit);
        PostLogMessage(message, 0, __FILE__, __LINE__, kLogModeFatalError);
        return nullptr;
    }
    void* page = AllocateMemory(size, kPageAlignment, m_Label, kAllocateOptionNone, __FILE__, __LINE__);
    m_Pages[index] = page;
    return page;
}

void PageAllocator::FreeAllPages()
{
    int count = GetPageCount();
    for (int i = 0; i < count; ++i)
    {
        FreeMemory(m_Pages[i], m_Label);
        m_Pages[i] = nullptr;
    }
    m_PageCount.store(0);
}

PageCursor::PageCursor(PageAllocator& pageAllocator) : owner(&pageAllocator) { StartPage(PageAllocator::kDefaultPageSize); }

void PageCursor::StartPage(uint32_t size)
{
    used = 0;
    page = static_cast<char*>(owner->AllocatePage(size));
    pageSize = size;
}

void PageCursor::Clear()
{
    page = nullptr;
    used = 0;
    pageSize = 0;
    owner = nullptr;
}
