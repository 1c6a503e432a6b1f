#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

#include "Runtime/Core/Allocator/MemoryManager.h"

// The engine's growable array. Its memory carries a MemoryLabel and is allocated through the
// allocation router with the element's alignment. It can also wrap memory it does not own (a block
// inside a file image, a stack buffer): such memory is never freed or reallocated by the array,
// and the first growth copies the elements into memory of its own.
template<class T>
class dynamic_array
{
public:
    using value_type = T;
    using size_type = size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    dynamic_array() = default;
    explicit dynamic_array(MemoryLabel label) : m_label(label) {}
    dynamic_array(size_t count, const T& value, MemoryLabel label = kMemDynamicArray) : m_label(label)
    {
        resize_initialized(count, value);
    }
    dynamic_array(std::initializer_list<T> values, MemoryLabel label = kMemDynamicArray) : m_label(label)
    {
        assign(values.begin(), values.end());
    }
    // `dynamic_array<int> a{kMemX}` would otherwise be a one-element array holding the label's
    // value: a braced label does not compile where the label converts to an element.
    template<class Label, class = std::enable_if_t<std::is_same_v<Label, MemoryLabel> && std::is_convertible_v<MemoryLabel, T>>>
    dynamic_array(std::initializer_list<Label>) = delete;
    dynamic_array(const dynamic_array& other) : m_label(other.m_label) { assign(other.begin(), other.end()); }
    dynamic_array(dynamic_array&& other) noexcept { swap(other); }
    ~dynamic_array() { clear_dealloc(); }

    dynamic_array& operator=(const dynamic_array& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    dynamic_array& operator=(dynamic_array&& other) noexcept
    {
        if (this != &other)
        {
            clear_dealloc();
            swap(other);
        }
        return *this;
    }

    // The label travels with the memory.
    void swap(dynamic_array& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_label, other.m_label);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    // Wraps count elements at data without taking ownership; the current contents are released.
    void assign_external(T* data, size_t count)
    {
        static_assert(std::is_trivially_copyable_v<T>, "only plain data can live in foreign memory");
        clear_dealloc();
        m_data = data;
        m_size = count;
        m_capacity = count | kNotOwnedBit;
    }
    void assign_external(T* first, T* last) { assign_external(first, static_cast<size_t>(last - first)); }

    template<class InputPointer>
    void assign(InputPointer first, InputPointer last)
    {
        clear();
        size_t count = static_cast<size_t>(last - first);
        reserve(count);
        for (size_t i = 0; i < count; ++i)
            new (m_data + i) T(first[i]);
        m_size = count;
    }

    T& push_back(const T& value) { return emplace_back(value); }
    T& push_back(T&& value) { return emplace_back(std::move(value)); }
    template<class... Args>
    T& emplace_back(Args&&... args)
    {
        if (m_size + 1 > capacity())
        {
            // The argument may live in this array; build the element before the memory moves.
            T element(std::forward<Args>(args)...);
            grow_for_one_more();
            return *new (m_data + m_size++) T(std::move(element));
        }
        return *new (m_data + m_size++) T(std::forward<Args>(args)...);
    }
    void pop_back()
    {
        --m_size;
        m_data[m_size].~T();
    }

    T* insert(T* position, const T& value) { return insert(position, &value, &value + 1); }
    T* insert(T* position, const T* first, const T* last)
    {
        static_assert(std::is_trivially_copyable_v<T>, "insert moves elements bytewise");
        size_t index = static_cast<size_t>(position - m_data);
        size_t count = static_cast<size_t>(last - first);
        if (count == 0)
            return m_data + index;
        dynamic_array copy(m_label);
        if (first >= m_data && first < m_data + m_size)
        {
            // Inserting part of this array: keep the source alive while the memory moves.
            copy.assign(first, last);
            first = copy.begin();
        }
        if (m_size + count > capacity())
            reserve(grown_capacity(m_size + count));
        std::memmove(static_cast<void*>(m_data + index + count), m_data + index, (m_size - index) * sizeof(T));
        std::memcpy(static_cast<void*>(m_data + index), first, count * sizeof(T));
        m_size += count;
        return m_data + index;
    }

    T* erase(T* position) { return erase(position, position + 1); }
    T* erase(T* first, T* last)
    {
        T* end = m_data + m_size;
        T* destination = std::move(last, end, first);
        for (T* p = destination; p != end; ++p)
            p->~T();
        m_size -= static_cast<size_t>(last - first);
        return first;
    }

    void reserve(size_t count)
    {
        if (count <= capacity())
            return;
        if (!owns_data())
            move_into_new_block(count);
        else if constexpr (std::is_trivially_copyable_v<T>)
            // A first block is allocated inline: a reallocation of nothing is the same allocation
            // behind an out-of-line call (a loaded object's every array comes so).
            m_data = static_cast<T*>(m_data == nullptr
                                         ? AllocateMemory(count * sizeof(T), alignof(T), m_label, kAllocateOptionNone, __FILE__, __LINE__)
                                         : ReallocateMemory(m_data, count * sizeof(T), alignof(T), m_label, kAllocateOptionNone, __FILE__, __LINE__));
        else
            move_into_new_block(count);
        m_capacity = count;
    }

    // Grows to count elements, setting the new ones to value. With doubleOnGrowth the memory grows
    // to twice its capacity when that is enough, so repeated small growth stays amortised.
    void resize_initialized(size_t count, const T& value, bool doubleOnGrowth = true)
    {
        if (count > capacity())
        {
            size_t doubled = capacity() * 2;
            reserve(doubleOnGrowth && count < doubled ? doubled : count);
        }
        for (size_t i = m_size; i < count; ++i)
            new (m_data + i) T(value);
        destroy_from(count);
        m_size = count;
    }
    // Like resize_initialized, but plain data is left as it was.
    void resize_uninitialized(size_t count, bool doubleOnGrowth = true)
    {
        if (count > capacity())
        {
            size_t doubled = capacity() * 2;
            reserve(doubleOnGrowth && count < doubled ? doubled : count);
        }
        for (size_t i = m_size; i < count; ++i)
            new (m_data + i) T;
        destroy_from(count);
        m_size = count;
    }

    void clear()
    {
        destroy_from(0);
        m_size = 0;
    }
    // Clears and gives the memory back (owned memory is freed; foreign memory is let go).
    void clear_dealloc()
    {
        clear();
        if (owns_data() && m_data != nullptr)
            FreeMemory(m_data, m_label);
        m_data = nullptr;
        m_capacity = 0;
    }

    void set_memory_label(MemoryLabel label) { m_label = label; }
    MemoryLabel get_memory_label() const { return m_label; }
    bool owns_data() const { return (m_capacity & kNotOwnedBit) == 0; }

    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity & ~kNotOwnedBit; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T& operator[](size_t index) { return m_data[index]; }
    const T& operator[](size_t index) const { return m_data[index]; }
    T& front() { return m_data[0]; }
    const T& front() const { return m_data[0]; }
    T& back() { return m_data[m_size - 1]; }
    const T& back() const { return m_data[m_size - 1]; }

private:
    static constexpr size_t kNotOwnedBit = size_t(1) << 63;

    static size_t grown_capacity_from(size_t current) { return current == 0 ? 1 : current * 2; }
    size_t grown_capacity(size_t needed) const
    {
        size_t doubled = grown_capacity_from(capacity());
        return needed > doubled ? needed : doubled;
    }
    void grow_for_one_more() { reserve(grown_capacity_from(capacity())); }

    // Copies (or moves) the elements into a new owned block; foreign memory is left to its owner.
    void move_into_new_block(size_t count)
    {
        T* block = static_cast<T*>(AllocateMemory(count * sizeof(T), alignof(T), m_label, kAllocateOptionNone, __FILE__, __LINE__));
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            if (m_size != 0)
                std::memcpy(static_cast<void*>(block), m_data, m_size * sizeof(T));
        }
        else
        {
            for (size_t i = 0; i < m_size; ++i)
            {
                new (block + i) T(std::move(m_data[i]));
                m_data[i].~T();
            }
        }
        if (owns_data() && m_data != nullptr)
            FreeMemory(m_data, m_label);
        m_data = block;
    }

    void destroy_from(size_t first)
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (size_t i = first; i < m_size; ++i)
                m_data[i].~T();
    }

    T* m_data = nullptr;
    MemoryLabel m_label = kMemDynamicArray;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
