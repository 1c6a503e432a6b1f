/*
 * Flattens an object into bytes by recursion. Transfer passes each field to the dispatcher with
 * this visitor; structs, pairs and containers call Transfer again for their parts, until scalars,
 * strings and references put bytes into the stream. The methods here store neither names nor
 * flags, so a reader has to visit the same fields in the same order. The stream is held by
 * reference and must outlive the transfer; trimming it with Complete is left to its owner.
 */
#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/StreamingInfo.h"
#include "Runtime/Serialize/Transfer/TransferAllocatorSlot.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"
#include "Runtime/Serialize/Transfer/TransferContainerAccess.h"
#include "Runtime/Serialize/Transfer/TransferDispatch.h"
#include "Runtime/Serialize/Transfer/TransferVersionAnswers.h"

// Writes every field to the stream in the machine's byte order, zero bytes where alignment is asked.
class StreamWriteTransfer : public TransferVersionAnswers, public TransferAllocatorSlot
{
public:
    StreamWriteTransfer(MemoryBlockWriter& stream, TransferOptions options)
        : m_Stream(stream)
        , m_Options(options)
    {
    }

    template<class T>
    void Transfer(T& data, const char* name, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        DispatchTransfer(*this, data, name, metaFlags);
    }
    void Align() { m_Stream.Align(); }

    // Raw bytes the class writes itself: the count, then the bytes and alignment.
    void TransferTypelessSize(int32_t& count, const char* /*name*/, TransferMetaFlags /*metaFlags*/ = kNoTransferFlags)
    {
        WriteValue(count);
    }
    void TransferTypelessBytes(int32_t count, const void* source)
    {
        if (count > 0 && source != nullptr)
            m_Stream.Write(source, static_cast<size_t>(count));
        // Runs for a count of 0 as well. With the count at position 0, 5 bytes end at 9 and are
        // padded to 12.
        m_Stream.Align();
    }
    void TransferStreamingInfo(StreamingInfo& info, const char* name) { Transfer(info, name); }

    TransferOptions GetOptions() const { return m_Options; }
    bool HasOption(TransferOptions option) const { return (m_Options & option) != 0; }
    MemoryLabel GetMemoryLabel() const { return kMemDefault; }

    template<class T>
    void TransferScalar(T& data, const char*, TransferMetaFlags)
    {
        WriteValue(data);
    }
    template<class S>
    void TransferString(S& text, const char*, TransferMetaFlags)
    {
        int32_t length = static_cast<int32_t>(text.view().size());
        WriteValue(length);
        // No terminator is stored, and the length excludes the padding: "abc" at position 0 takes
        // 4 + 3 + 1 = 8 bytes.
        m_Stream.Write(text.view().data(), static_cast<size_t>(length));
        m_Stream.Align();
    }
    template<class P>
    void TransferPPtr(P& pointer, const char*, TransferMetaFlags)
    {
        LocalObjectRef ref;
        // Without this option the instance id itself travels in m_FileID, which is how
        // PPtrFromStoredReference takes it back.
        if (HasOption(kTransferReadWriteFromSerializedFile))
            ref = InstanceIDToFileAndPathID(pointer.GetInstanceID());
        else
            ref.m_FileID = pointer.GetInstanceID();
        // Both parts are written in either case, so a reference has one stored size. Writing them
        // separately keeps any struct padding out of the stream.
        WriteValue(ref.m_FileID);
        WriteValue(ref.m_PathID);
    }
    template<class P>
    void TransferPair(P& pair, const char*, TransferMetaFlags)
    {
        Transfer(MutableKey(pair.first), "first");
        Transfer(pair.second, "second");
    }
    template<class C>
    void TransferContainer(C& container, const char*, TransferMetaFlags)
    {
        using Element = typename TransferContainerTraits<C>::Element;
        int32_t count = static_cast<int32_t>(container.size());
        WriteValue(count);
        // Contiguous block scalars go out in one write: three 4-byte elements take 4 + 12 = 16
        // bytes. Other elements are transferred one by one in iteration order. No padding is added
        // here after the last element.
        if constexpr (BlockScalarField<Element> && ContiguousContainer<C>)
            m_Stream.Write(container.data(), container.size() * sizeof(Element));
        else
            for (auto& element : container)
                Transfer(MutableKey(element), "data");
    }
    template<class T>
    void TransferStruct(T& data, const char*, TransferMetaFlags)
    {
        // The order of the calls in TransferFields is the stored order.
        data.TransferFields(*this);
    }

private:
    template<class T>
    void WriteValue(const T& value)
    {
        // Copies the value's memory as it is, so T must be a plain value without pointers to owned
        // data.
        m_Stream.Write(&value, sizeof(T));
    }

    MemoryBlockWriter& m_Stream;
    TransferOptions m_Options;
};
