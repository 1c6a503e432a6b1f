#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Serialize/Blob/OffsetPtr.h"
#include "Runtime/Serialize/Transfer/TransferTypeTraits.h"

// The two array forms of constant blobs, as the transfer visitors see them. Records keep a blob
// array as a uint32 count followed by an OffsetPtr to the elements, and a static array as a plain
// fixed array; a transfer wraps them in these views for the duration of one field.

// A blob array: reading allocates fresh elements from the transfer's allocator (earlier ones stay
// in the arena). When no memory is given, the count stays 0, nothing is written through the null
// link and the stored elements are stepped over. The record may keep the elements as Stored, a type
// of the same size that it reads and writes as T (bytes that are stored as bools).
template<class T, class Stored = T>
class BlobArrayView
{
    static_assert(sizeof(T) == sizeof(Stored) && alignof(T) == alignof(Stored));

public:
    BlobArrayView(uint32_t& count, OffsetPtr<Stored>& elements, kinemo::memory::Allocator* allocator)
        : m_Count(count)
        , m_Elements(elements)
        , m_Allocator(allocator)
    {
    }

    size_t size() const { return m_Elements.IsNull() ? 0 : m_Count; }
    T* data() const { return reinterpret_cast<T*>(m_Elements.Get()); }
    T* begin() const { return data(); }
    T* end() const { return data() + size(); }
    // The record's link to the elements.
    OffsetPtr<Stored>& GetElementsLink() const { return m_Elements; }

    void ResizeForRead(size_t count)
    {
        m_Surplus = 0;
        T* elements = count == 0 || m_Allocator == nullptr ? nullptr
                                                           : static_cast<T*>(m_Allocator->Allocate(count * sizeof(T), alignof(T)));
        if (elements == nullptr)
        {
            m_Surplus = count;
            count = 0;
        }
        if constexpr (std::is_scalar_v<T>)
            std::fill_n(elements, count, T());
        else
            for (size_t i = 0; i < count; ++i)
                new (elements + i) T();
        m_Count = uint32_t(count);
        m_Elements.Set(reinterpret_cast<Stored*>(elements));
    }
    // Stored elements that found no room in memory.
    size_t GetStoredSurplus() const { return m_Surplus; }

private:
    uint32_t& m_Count;
    OffsetPtr<Stored>& m_Elements;
    kinemo::memory::Allocator* m_Allocator;
    size_t m_Surplus = 0;
};

// A static array of a fixed capacity with no count in memory. It is written with its capacity as
// count; reading fills the smaller of the stored count and the capacity, leaves later entries as
// they are and steps over the stored surplus.
template<class T>
class StaticArrayView
{
public:
    template<size_t N>
    explicit StaticArrayView(T (&elements)[N])
        : m_Elements(elements)
        , m_Capacity(N)
        , m_Size(N)
    {
    }

    size_t size() const { return m_Size; }
    T* data() const { return m_Elements; }
    T* begin() const { return m_Elements; }
    T* end() const { return m_Elements + m_Size; }

    void ResizeForRead(size_t count)
    {
        m_Size = std::min(count, m_Capacity);
        m_Surplus = count - m_Size;
    }
    size_t GetStoredSurplus() const { return m_Surplus; }

private:
    T* m_Elements;
    size_t m_Capacity;
    size_t m_Size;
    size_t m_Surplus = 0;
};

template<class T, class Stored>
struct TransferContainerTraits<BlobArrayView<T, Stored>> : TransferVectorTraits<T> {};
template<class T>
struct TransferContainerTraits<StaticArrayView<T>> : TransferVectorTraits<T>
{
    static constexpr const char* kTypeName = "staticvector";
};

template<class T, class Stored>
void ResizeForRead(BlobArrayView<T, Stored>& array, size_t count, MemoryLabel)
{
    array.ResizeForRead(count);
}
template<class T>
void ResizeForRead(StaticArrayView<T>& array, size_t count, MemoryLabel)
{
    array.ResizeForRead(count);
}

// A blob array field: its count and its elements under one name.
template<class TransferVisitor, class T>
void TransferBlobArray(TransferVisitor& transfer, uint32_t& count, OffsetPtr<T>& elements, const char* name)
{
    TransferBlobArrayAs<T>(transfer, count, elements, name);
}

// A blob array field whose elements the record keeps as Stored and stores as T.
template<class T, class TransferVisitor, class Stored>
void TransferBlobArrayAs(TransferVisitor& transfer, uint32_t& count, OffsetPtr<Stored>& elements, const char* name)
{
    if constexpr (!kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        BlobArrayView<T, Stored> view(count, elements, transfer.GetAllocator());
        transfer.Transfer(view, name);
    }
}

// A static array field.
template<class TransferVisitor, class T, size_t N>
void TransferStaticArray(TransferVisitor& transfer, T (&elements)[N], const char* name)
{
    if constexpr (!kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        StaticArrayView<T> view(elements);
        transfer.Transfer(view, name);
    }
}
