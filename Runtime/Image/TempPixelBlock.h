#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryManager.h"

// Scratch pixels of one operation on the TempAlloc label, freed when it ends.
class TempPixelBlock
{
public:
    explicit TempPixelBlock(size_t bytes) : m_Data(static_cast<uint8_t*>(QUORL_MALLOC(kMemTempAlloc, bytes))) {}
    ~TempPixelBlock() { QUORL_FREE(kMemTempAlloc, m_Data); }
    TempPixelBlock(const TempPixelBlock&) = delete;
    TempPixelBlock& operator=(const TempPixelBlock&) = delete;

    uint8_t* Data() const { return m_Data; }

private:
    uint8_t* m_Data;
};
