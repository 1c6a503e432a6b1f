/*
 * Builds, copies, frees, searches and checks tables of bound values, each a header pointing to an
 * array allocated on its own. Creating and copying both go through CreateConstantHeader, which
 * leaves the array raw, so they fill every entry before returning. IsValueArrayConstantConsistent
 * tells whether the indices in a table can address a value array.
 */
#include "Runtime/Kinemo/ValueArrayConstant.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

#include "Runtime/Kinemo/ValueArray.h"
#include "Runtime/Core/Containers/dynamic_array.h"

namespace kinemo
{
namespace
{
// Returns null if either allocation fails, giving the header back when only the array failed. A
// count of 0 yields a header without an array.
ValueArrayConstant* CreateConstantHeader(uint32_t count, memory::Allocator& allocator)
{
    auto* constant = allocator.Construct<ValueArrayConstant>();
    if (constant == nullptr || count == 0)
        return constant;
    void* values = allocator.Allocate(count * sizeof(ValueConstant), alignof(ValueConstant));
    if (values == nullptr)
    {
        allocator.Deallocate(constant);
        return nullptr;
    }
    constant->m_ValueArray = static_cast<ValueConstant*>(values);
    constant->m_Count = count;
    return constant;
}
}

ValueArrayConstant* CreateValueArrayConstant(uint32_t kind, uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = CreateConstantHeader(count, allocator);
    if (constant != nullptr)
        for (uint32_t i = 0; i < count; ++i)
            new (&constant->m_ValueArray[i]) ValueConstant{0, 0, kind, i};
    return constant;
}

// Entries keep their m_Index, so a copy cut short may no longer hold 0 .. n - 1 for a kind.
ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& source, uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = CreateConstantHeader(count, allocator);
    if (constant == nullptr || count == 0)
        return constant;
    // A count beyond the source's values copies what is there; the rest are new values.
    const uint32_t stored = std::min(count, source.m_ValueArray.IsNull() ? 0u : source.m_Count);
    if (stored != 0)
        std::memcpy(constant->m_ValueArray.Get(), source.m_ValueArray.Get(), stored * sizeof(ValueConstant));
    // With 3 source values and a count of 5, entries 3 and 4 are built here with the default kind
    // 10, which has no storage.
    std::uninitialized_fill(constant->m_ValueArray.Get() + stored, constant->m_ValueArray.Get() + count, ValueConstant());
    return constant;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The array goes first, as its pointer lives in the header. The allocator must be the one that
    // made both.
    if (!constant->m_ValueArray.IsNull())
        allocator.Deallocate(constant->m_ValueArray.Get());
    allocator.Deallocate(constant);
}

// A linear search. In a new table every ID is 0 until the caller writes them, so looking for 0
// finds entry 0.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id)
{
    if (constant == nullptr || constant->m_ValueArray.IsNull())
        return -1;
    for (uint32_t i = 0; i < constant->m_Count; ++i)
        if (constant->m_ValueArray[i].m_ID == id)
            return int32_t(i);
    return -1;
}

bool IsValueArrayConstantConsistent(const ValueArrayConstant& constant)
{
    if (constant.m_Count == 0)
        return true;
    if (constant.m_ValueArray.IsNull())
        return false;
    std::array<uint32_t, 6> counts{};
    for (uint32_t i = 0; i < constant.m_Count; ++i)
    {
        ValueGroup group;
        if (ValueTypeGroup(constant.m_ValueArray[i].m_Type, group))
            ++counts[group];
    }
    // Each stored index must be below its group's count and appear once: one flag per value,
    // the groups one after another.
    std::array<uint32_t, 6> firstFlag{};
    // Group counts 2, 3, 0 ... start at flags 0, 2, 5 ..., so index 1 of the second group uses
    // flag 3.
    for (size_t group = 1; group < counts.size(); ++group)
        firstFlag[group] = firstFlag[group - 1] + counts[group - 1];
    dynamic_array<uint8_t> seen(constant.m_Count, 0, kMemTempAlloc);
    for (uint32_t i = 0; i < constant.m_Count; ++i)
    {
        const ValueConstant& value = constant.m_ValueArray[i];
        ValueGroup group;
        if (!ValueTypeGroup(value.m_Type, group))
            continue;
        // The range test must come first, since it keeps the flag lookup inside the group's
        // stretch. n distinct indices below n leave no gap, so no final scan is needed.
        if (value.m_Index >= counts[group] || seen[firstFlag[group] + value.m_Index] != 0)
            return false;
        seen[firstFlag[group] + value.m_Index] = 1;
    }
    return true;
}
}
