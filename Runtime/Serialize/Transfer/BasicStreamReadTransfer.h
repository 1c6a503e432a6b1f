#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Serialize/Transfer/ByteSwap.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/ReadTransferSteps.h"
#include "Runtime/Serialize/Transfer/StreamingInfo.h"
#include "Runtime/Serialize/Transfer/TransferAllocatorSlot.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"
#include "Runtime/Serialize/Transfer/TransferContainerAccess.h"
#include "Runtime/Serialize/Transfer/TransferDispatch.h"
#include "Runtime/Serialize/Transfer/TransferVersionAnswers.h"

// The stream readers: every field read from the stream in stored order, alignment gaps stepped
// over. With kSwapBytes every value of 2, 4 or 8 bytes (counts and lengths too) is byte-reversed
// after reading; single bytes, text and raw bytes are copied as they are. Counts and lengths that
// could not fit in the bytes left are refused: the read fails with the corrupted-data report and
// nothing is allocated for them.
template<class Derived, bool kSwapBytes>
class BasicStreamReadTransfer : public TransferVersionAnswers, public TransferAllocatorSlot
{
public:
    BasicStreamReadTransfer(MemoryBlockReader& stream, TransferOptions options, MemoryLabel label)
        : m_Stream(stream)
        , m_Options(options)
        , m_Label(label)
    {
    }

    template<class T>
    void Transfer(T& data, const char* name, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        DispatchTransfer(Self(), data, name, metaFlags);
    }
    void Align() { m_Stream.Align(); }

    void TransferTypelessSize(int32_t& count, const char* /*name*/, TransferMetaFlags /*metaFlags*/ = kNoTransferFlags)
    {
        ReadValue(count);
        if (!AcceptCount(count, 1))
            count = 0;
    }
    // Reads the bytes into destination, or steps over them when it is null; a count of 0 reads
    // nothing and does not align.
    void TransferTypelessBytes(int32_t count, void* destination)
    {
        if (count <= 0)
            return;
        if (destination != nullptr)
            m_Stream.Read(destination, static_cast<size_t>(count));
        else if (m_Stream.CheckRange(m_Stream.GetPosition(), static_cast<size_t>(count)))
            m_Stream.Skip(static_cast<size_t>(count));
        m_Stream.Align();
    }
    void TransferStreamingInfo(StreamingInfo& info, const char* name) { Transfer(info, name); }

    TransferOptions GetOptions() const { return m_Options; }
    bool HasOption(TransferOptions option) const { return (m_Options & option) != 0; }
    MemoryLabel GetMemoryLabel() const { return m_Label; }
    size_t GetBytesLeft() const { return m_Stream.GetBytesLeft(); }

    template<class T>
    void TransferScalar(T& data, const char*, TransferMetaFlags)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            uint8_t byte;
            ReadValue(byte);
            data = byte != 0;
        }
        else
            ReadValue(data);
    }
    template<class S>
    void TransferString(S& text, const char*, TransferMetaFlags)
    {
        int32_t length;
        ReadValue(length);
        if (!AcceptCount(length, 1))
            length = 0;
        if constexpr (std::is_same_v<S, SharedConstString>)
        {
            TempString read;
            ReadCharacters(read, length);
            text.Assign(read.c_str(), m_Label);
        }
        else
            ReadCharacters(text, length);
        m_Stream.Align();
    }
    template<class P>
    void TransferPPtr(P& pointer, const char*, TransferMetaFlags)
    {
        LocalObjectRef ref;
        ReadValue(ref.m_FileID);
        ReadValue(ref.m_PathID);
        pointer = PPtrFromStoredReference<P>(ref, HasOption(kTransferReadWriteFromSerializedFile));
    }
    template<class P>
    void TransferPair(P& pair, const char*, TransferMetaFlags)
    {
        ReadPairFields(*this, pair);
    }
    template<class C>
    void TransferContainer(C& container, const char*, TransferMetaFlags)
    {
        using Traits = TransferContainerTraits<C>;
        using Element = typename Traits::Element;
        int32_t count;
        ReadValue(count);
        if (!AcceptCount(count, MinimumStoredSize<Element>()))
            count = 0;
        if constexpr (Traits::kInsertsElements)
            InsertReadElements(container, count, [this](Element& element, int32_t) { Transfer(element, "data"); });
        else
        {
            ResizeForRead(container, static_cast<size_t>(count), m_Label);
            if constexpr (BlockScalarField<Element> && ContiguousContainer<C>)
                ReadScalarBlock(container.data(), container.size());
            else
                for (auto& element : container)
                    Transfer(element, "data");
            // Containers that keep fewer elements than were stored (fixed capacities, blob arrays
            // without memory) step over the rest, so the fields after them read the right bytes.
            if constexpr (requires { container.GetStoredSurplus(); })
                SkipStoredElements(container.GetStoredSurplus(), MinimumStoredSize<Element>());
        }
    }
    template<class T>
    void TransferStruct(T& data, const char*, TransferMetaFlags)
    {
        data.TransferFields(Self());
    }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }

    template<class T>
    void ReadValue(T& value)
    {
        m_Stream.Read(&value, sizeof(T));
        if constexpr (kSwapBytes)
            value = SwapEndianBytes(value);
    }
    template<class T>
    void ReadScalarBlock(T* values, size_t count)
    {
        m_Stream.Read(values, count * sizeof(T));
        if constexpr (kSwapBytes && sizeof(T) > 1)
            for (size_t i = 0; i < count; ++i)
                values[i] = SwapEndianBytes(values[i]);
    }
    void SkipStoredElements(size_t count, size_t elementSize)
    {
        if (count != 0 && m_Stream.CheckRange(m_Stream.GetPosition(), count * elementSize))
            m_Stream.Skip(count * elementSize);
    }
    template<class S>
    void ReadCharacters(S& text, int32_t length)
    {
        text.resize(static_cast<size_t>(length));
        m_Stream.Read(text.data(), static_cast<size_t>(length));
    }
    // A count read from data is refused when it is negative or its elements could not fit.
    bool AcceptCount(int32_t count, size_t minimumElementSize)
    {
        if (count >= 0 && static_cast<size_t>(count) <= m_Stream.GetBytesLeft() / minimumElementSize)
            return true;
        m_Stream.ReportCorruption();
        return false;
    }

    MemoryBlockReader& m_Stream;
    TransferOptions m_Options;
    MemoryLabel m_Label;
};
