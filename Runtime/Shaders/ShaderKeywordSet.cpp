/*
 * Turns a text of space-separated keywords into bits of the set. Each word is copied to scratch
 * memory to get a terminator, then looked up or registered in ShaderKeywordMap, which must already
 * exist.
 */
#include "Runtime/Shaders/ShaderKeywordSet.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"

namespace
{
constexpr size_t kStackScratchLimit = 1999;

// Scratch memory for one word at a time: on the stack for ordinary texts, a temporary block for
// long ones, released on every exit.
class WordScratch
{
public:
    // With the 16 bytes ParseFromString adds, a text of 1983 characters still fits the stack
    // buffer; 1984 takes the heap.
    explicit WordScratch(size_t size)
        : m_Heap(size > kStackScratchLimit ? static_cast<char*>(QUORL_MALLOC(kMemTempAlloc, size)) : nullptr)
    {
    }
    ~WordScratch() { QUORL_FREE(kMemTempAlloc, m_Heap); }
    WordScratch(const WordScratch&) = delete;
    WordScratch& operator=(const WordScratch&) = delete;
    char* Data() { return m_Heap != nullptr ? m_Heap : m_Stack; }

private:
    char m_Stack[kStackScratchLimit];
    char* m_Heap;
};
}

void ShaderKeywordSet::ParseFromString(const EngineString& text)
{
    Clear();
    const char* cursor = text.c_str();
    const char* end = cursor + text.size();
    WordScratch scratch(text.size() + 16);
    // Reaching end is allowed: the search then covers zero bytes, the word is empty and the cursor
    // moves past end, which stops the loop.
    while (cursor <= end)
    {
        const char* space = static_cast<const char*>(std::memchr(cursor, ' ', size_t(end - cursor)));
        const char* wordEnd = space != nullptr ? space : end;
        size_t length = size_t(wordEnd - cursor);
        if (length > 0)
        {
            std::memcpy(scratch.Data(), cursor, length);
            scratch.Data()[length] = '\0';
            Enable(ShaderKeywordMap::GetOrCreate(scratch.Data()));
        }
        cursor = wordEnd + 1;
    }
}
