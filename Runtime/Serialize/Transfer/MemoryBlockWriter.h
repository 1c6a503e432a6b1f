#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Containers/dynamic_array.h"

// The stream the writer works on: a caller's growable byte array, filled from its start. The array
// grows at least by doubling while writing; Complete trims it to the bytes written.
class MemoryBlockWriter
{
public:
    // Empties the target and releases its storage.
    explicit MemoryBlockWriter(dynamic_array<uint8_t>& target);

    void Write(const void* source, size_t count)
    {
        if (count == 0) // the source of an empty write may be null, which memcpy must not get
            return;
        if (count > m_Target.size() - m_Position)
            Grow(count);
        std::memcpy(m_Target.data() + m_Position, source, count);
        m_Position += count;
    }
    // Writes zero bytes up to the next multiple of 4 counted from the start.
    void Align();
    size_t GetPosition() const { return m_Position; }

    // Sets the array to exactly the bytes written; false when it could not.
    bool Complete();

private:
    static constexpr size_t kMinimumGrowth = 256;
    void Grow(size_t count);

    dynamic_array<uint8_t>& m_Target;
    size_t m_Position;
};
