/*
 * Hands out pages under one label and remembers them in a fixed table, so that they are freed
 * together and not singly. A PageCursor takes its pages from such an allocator and tracks how much
 * of the current one is used.
 */
#include "Runtime/Core/Allocator/PageAllocator.h"

#include <cstdio>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
constexpr size_t kPageAlignment = 128;
}

PageAllocator::PageAllocator(MemoryLabel label, const char* name) : m_Label(label), m_Name(name) {}

PageAllocator::~PageAllocator() { FreeAllPages(); }

void* PageAllocator::AllocatePage(size_t size)
{
    // Claims a slot atomically, so threads allocating at once write different entries; a claim
    // past the table is given back below.
    int index = m_PageCount.fetch_add(1);
    if (index >= kMaxPages)
    {
        m_PageCount.fetch_sub(1);
        const std::string limit = FormatBytesReadable(int64_t(kMaxPages) * kDefaultPageSize);
        char message[256];
        std::snprintf(message, sizeof(message), "%s Page Allocator out of memory. Maximum allowed memory: %s", m_Name,
                      limit.c_str());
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

// Frees nothing: the page stays in the allocator's table until FreeAllPages. With owner null,
// StartPage must not be called afterwards.
void PageCursor::Clear()
{
    page = nullptr;
    used = 0;
    pageSize = 0;
    owner = nullptr;
}
