/*
 * Manages the storage behind the inline Write. Until Complete runs, the array's size includes
 * unused room and only m_Position tells how much is data.
 */
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"

#include <algorithm>

#include "Runtime/Serialize/Transfer/TransferAlignment.h"

MemoryBlockWriter::MemoryBlockWriter(dynamic_array<uint8_t>& target)
    : m_Target(target)
    , m_Position(0)
{
    m_Target.clear_dealloc();
}

void MemoryBlockWriter::Align()
{
    static const uint8_t kZeros[kTransferAlignment] = {};
    // At position 5 this writes 3 zeros, at 8 none.
    Write(kZeros, AlignTransferPosition(m_Position) - m_Position);
}

void MemoryBlockWriter::Grow(size_t count)
{
    size_t needed = m_Position + count;
    // A first write of 10 bytes makes 256; a full 256 then becomes 512.
    size_t grown = std::max({needed, m_Target.size() * 2, kMinimumGrowth});
    m_Target.resize_uninitialized(grown, false);
}

bool MemoryBlockWriter::Complete()
{
    m_Target.resize_uninitialized(m_Position, false);
    if (m_Target.owns_data() && m_Target.capacity() != m_Position)
    {
        // The replacement uses the same memory label, so the caller's array stays in its
        // allocation category.
        dynamic_array<uint8_t> exact(m_Target.get_memory_label());
        exact.assign(m_Target.begin(), m_Target.end());
        m_Target.swap(exact);
    }
    return m_Target.size() == m_Position;
}
