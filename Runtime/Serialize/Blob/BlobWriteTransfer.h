#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/Blob/BlobArrays.h"
#include "Runtime/Serialize/Blob/OffsetBlobWriter.h"
#include "Runtime/Serialize/Blob/OffsetPtr.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"
#include "Runtime/Serialize/Transfer/TransferTypeTraits.h"
#include "Runtime/Serialize/Transfer/TransferVersionAnswers.h"

template<class T>
inline constexpr bool kIsOffsetPtr = false;
template<class T>
inline constexpr bool kIsOffsetPtr<OffsetPtr<T>> = true;
template<class T>
inline constexpr bool kIsBlobArrayView = false;
template<class T, class Stored>
inline constexpr bool kIsBlobArrayView<BlobArrayView<T, Stored>> = true;
template<class T>
inline constexpr bool kIsStaticArrayView = false;
template<class T>
inline constexpr bool kIsStaticArrayView<StaticArrayView<T>> = true;

// Lays a constant blob out into one byte array as a reader of its stored form builds it in its
// arena: each record reached through a link or a blob array is placed after the records before it,
// in the order the reader allocates them (a record, then the records its fields link to, field by
// field; array elements in order), at its type's alignment, and every link holds the distance to
// its target. The array is the blob in the machine's own form, usable in place at any 16-aligned
// address, and its size is the exact size to store before the blob: a reader that reserves that
// much reads the whole blob into its one reserved block and leaves no byte of it unused.
//
// A record's bytes are copied whole, then its links are rewritten, so every link a field walk hands
// over must be the record's own field, not a copy. A null link is laid out with a default target:
// the stored form always holds the target's fields, and a reader gives it one.
class BlobWriteTransfer : public TransferVersionAnswers
{
public:
    // The platform code whose blobs are this machine's own: offsets as wide as an OffsetPtr.
    static constexpr int32_t kMachinePlatform = -2;

    explicit BlobWriteTransfer(dynamic_array<uint8_t>& image)
        : m_Writer(image, kTransferNoOptions, kMachinePlatform)
    {
        static_assert(sizeof(OffsetPtr<int>) == 8, "the machine's offsets are 8 bytes wide");
    }

    // Appends the blob rooted at root to the image. The field walks that readers share take the
    // records as mutable; this one changes none of their values.
    template<class Root>
    void TransferRoot(Root& root)
    {
        LayOutRecords(&root, 1);
    }

    template<class T>
    void Transfer(T& data, const char* /*name*/, TransferMetaFlags /*metaFlags*/ = kNoTransferFlags)
    {
        if constexpr (kIsOffsetPtr<T>)
            TransferLink(data);
        else if constexpr (kIsBlobArrayView<T>)
            TransferBlobArray(data);
        else if constexpr (kIsStaticArrayView<T>)
            TransferElements(data.data(), data.size());
        else if constexpr (!ScalarField<T>)
        {
            static_assert(StructField<T>, "a blob holds only scalars, records, links and blob arrays");
            data.TransferFields(*this);
        }
        // A scalar was copied with its record.
    }
    void Align() {}
    // Nothing is read, so blob arrays get no memory to read into.
    kinemo::memory::Allocator* GetAllocator() const { return nullptr; }

private:
    template<class T>
    void LayOutRecords(T* first, size_t count)
    {
        m_Writer.PushStruct(count * sizeof(T), first, alignof(T));
        m_Writer.WriteBytes(first, count * sizeof(T));
        TransferElements(first, count);
        m_Writer.PopStruct();
    }

    template<class T>
    void TransferElements(T* first, size_t count)
    {
        if constexpr (!ScalarField<T>)
            for (size_t i = 0; i < count; ++i)
                Transfer(first[i], "data");
    }

    template<class T>
    void TransferLink(OffsetPtr<T>& link)
    {
        m_Writer.SeekToSourceField(&link);
        m_Writer.WritePointer(true, nullptr, alignof(T));
        if (T* target = link.Get())
            LayOutRecords(target, 1);
        else
        {
            T standIn{};
            LayOutRecords(&standIn, 1);
        }
    }

    template<class T, class Stored>
    void TransferBlobArray(BlobArrayView<T, Stored>& array)
    {
        m_Writer.SeekToSourceField(&array.GetElementsLink());
        m_Writer.WritePointer(array.size() > 0, nullptr, alignof(T));
        if (array.size() > 0)
            LayOutRecords(array.data(), array.size());
    }

    OffsetBlobWriter m_Writer;
};

// The exact stored size of the blob rooted at root: the size of its layout. Laying out changes
// no field, so a blob its owner hands out as constant is measured as it is.
template<class Root>
uint32_t MeasureBlob(const Root& root)
{
    dynamic_array<uint8_t> image(kMemTempAlloc);
    BlobWriteTransfer transfer(image);
    transfer.TransferRoot(const_cast<Root&>(root));
    return uint32_t(image.size());
}
