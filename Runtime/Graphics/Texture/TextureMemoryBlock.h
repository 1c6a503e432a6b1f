#pragma once
#include <cstddef>
#include <cstdint>

// The CPU pixels of an array or volume texture: one block, 32-byte aligned, on the Texture label.
class TextureMemoryBlock
{
public:
    TextureMemoryBlock() = default;
    ~TextureMemoryBlock() { Free(); }
    TextureMemoryBlock(const TextureMemoryBlock&) = delete;
    TextureMemoryBlock& operator=(const TextureMemoryBlock&) = delete;

    // A new block of the size, every byte set to fill; false (and nothing changed) when the
    // allocation fails.
    bool Allocate(size_t size, uint8_t fill);
    void Free();

    uint8_t* Data() const { return m_Data; }
    bool Empty() const { return m_Data == nullptr; }

private:
    uint8_t* m_Data = nullptr;
};
