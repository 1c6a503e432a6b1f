#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabel.h"

// Pages for per-frame data, handed out to several job threads at once and released together.
class PageAllocator
{
public:
    static constexpr int kMaxPages = 8192;
    static constexpr uint32_t kDefaultPageSize = 32768;

    PageAllocator(MemoryLabel label, const char* name);
    ~PageAllocator();
    PageAllocator(const PageAllocator&) = delete;
    PageAllocator& operator=(const PageAllocator&) = delete;

    // A page of size bytes aligned to 128, or null when the page table is full.
    void* AllocatePage(size_t size);
    void FreeAllPages();
    int GetPageCount() const { return std::min(m_PageCount.load(), kMaxPages); }

private:
    MemoryLabel m_Label;
    const char* m_Name;
    void* m_Pages[kMaxPages] = {};
    std::atomic<int32_t> m_PageCount { 0 };
};

// Writes items into pages one after another; its users bump `used` themselves and start a new
// page when the next item does not fit.
struct PageCursor
{
    explicit PageCursor(PageAllocator& pageAllocator);

    void StartPage(uint32_t size);
    void Clear();

    char* page = nullptr;
    uint32_t used = 0;
    uint32_t pageSize = 0;
    PageAllocator* owner = nullptr;
};
