#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryManager.h"

// A scratch array of trivial values for one operation: on the stack when it fits (with 15 bytes
// of alignment slack) in kStackBytes, else in temporary memory freed at the end of the scope.
// Data() is null when temporary memory could not be had.
template<class T>
class AnimationScratch
{
public:
    static constexpr size_t kStackBytes = 1999;

    explicit AnimationScratch(size_t count) : m_Count(count)
    {
        const size_t bytes = count * sizeof(T);
        if (bytes + 15 <= kStackBytes)
            m_Data = reinterpret_cast<T*>(m_Stack);
        else
            m_Data = static_cast<T*>(m_Heap = QUORL_MALLOC(kMemTempAlloc, bytes));
    }
    ~AnimationScratch() { QUORL_FREE(kMemTempAlloc, m_Heap); }
    AnimationScratch(const AnimationScratch&) = delete;
    AnimationScratch& operator=(const AnimationScratch&) = delete;

    T* Data() { return m_Data; }
    size_t Size() const { return m_Count; }
    T& operator[](size_t index) { return m_Data[index]; }

private:
    alignas(16) unsigned char m_Stack[kStackBytes - 15];
    void* m_Heap = nullptr;
    T* m_Data = nullptr;
    size_t m_Count;
};
