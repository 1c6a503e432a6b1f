/*
 * Allocates, fills and releases the single block behind a texture's CPU pixels.
 */
#include "Runtime/Graphics/Texture/TextureMemoryBlock.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
constexpr size_t kBlockAlignment = 32;
}

bool TextureMemoryBlock::Allocate(size_t size, uint8_t fill)
{
    // A size of 0 still asks for one byte, so success always leaves a non-null pointer and Empty()
    // false.
    void* memory = AllocateMemory(size == 0 ? 1 : size, kBlockAlignment, kMemTexture, kAllocateOptionMayFail,
                                  __FILE__, __LINE__);
    if (memory == nullptr)
        return false;
    std::memset(memory, fill, size);
    // The old block goes only once the new one exists.
    Free();
    m_Data = static_cast<uint8_t*>(memory);
    return true;
}

void TextureMemoryBlock::Free()
{
    if (m_Data != nullptr)
        FreeMemory(m_Data, kMemTexture);
    m_Data = nullptr;
}
