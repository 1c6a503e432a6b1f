#pragma once
#include <cstddef>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/Transfer/TransferTypeTraits.h"

// Map entries hold const keys; visitors that only read or rewrite references reach them through this.
template<class T>
T& MutableKey(const T& key)
{
    return const_cast<T&>(key);
}

// Sizes a vector-like container to count elements: new ones default-constructed (plain scalars
// left to be overwritten), surplus ones destroyed. An array without storage takes the reader's label.
template<class T>
void ResizeForRead(dynamic_array<T>& array, size_t count, MemoryLabel label)
{
    if (array.capacity() == 0)
        array.set_memory_label(label);
    if constexpr (BlockScalarField<T>)
        array.resize_uninitialized(count, false);
    else
        array.resize_initialized(count, T(), false);
}
template<class T, class Allocator>
void ResizeForRead(std::vector<T, Allocator>& vector, size_t count, MemoryLabel /*label*/)
{
    vector.resize(count);
}

// Element storage of vector-like containers that keep their elements contiguous.
template<class C>
concept ContiguousContainer = requires(C& c) {
    { c.data() } -> std::convertible_to<typename TransferContainerTraits<C>::Element*>;
};
