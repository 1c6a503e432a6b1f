#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Serialize/Transfer/ByteSwap.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/ReadTransferSteps.h"
#include "Runtime/Serialize/Transfer/StreamingInfo.h"
#include "Runtime/Serialize/Transfer/TransferAllocatorSlot.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"
#include "Runtime/Serialize/Transfer/TransferContainerAccess.h"
#include "Runtime/Serialize/Transfer/TransferDispatch.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"
#include "Runtime/Serialize/TypeTree/StoredLayoutMatch.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCursor.h"

// Reads data stored with another layout than the running code's. Each field the class transfers
// is looked up by name (or former name) among the stored children of the enclosing field, its
// position is computed from the stored tree alone, and it is read there: directly when the stored
// type is the expected one, through a registered converter when it is another scalar type, not at
// all when it is absent (the member keeps its value). Counts read from the data are checked
// against the bytes that follow; a count that cannot fit fails the read with the corrupted-data
// report, after which every further field is left as it is.
class TypeTreeCheckedReader : public TransferAllocatorSlot
{
public:
    // BeginField results.
    enum FieldLookup : int
    {
        kFieldAbsent = 0,
        kFieldPresent = 1,
        kFieldPresentAsBlock = 2, // fixed size, no alignment inside: readable as one block
        kFieldOtherType = -1,
    };

    TypeTreeCheckedReader(MemoryBlockReader& stream, TransferOptions options, MemoryLabel label);

    // The stored tree of the object and where its data begins in the stream.
    void SetStoredLayout(const TypeTree& tree, size_t dataStart);
    // A table of former names consulted before the global one.
    void SetRenamedFieldTable(const RenamedFieldRegistry* table) { m_OwnRenamedFields = table; }

    // The root field "Base", typed with the object's class name.
    template<class T>
    void TransferRoot(T& object)
    {
        if (BeginField("Base", ClassRegistry::GetClassName(object.GetClassID()), nullptr, true) != kFieldAbsent)
        {
            object.T::TransferFields(*this);
            EndField();
        }
    }

    template<class T>
    void Transfer(T& data, const char* name, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        ScalarConverter converter = nullptr;
        int found = BeginField(name, TransferTypeName<T>(), &converter, !ScalarField<T>);
        if (found > 0)
            DispatchTransfer(*this, data, name, metaFlags);
        else if (found < 0 && converter != nullptr)
            converter(&data, *this);
        if (found != kFieldAbsent)
            EndField();
    }
    // Positions come from the stored tree: nothing to step over.
    void Align() {}

    void SetVersion(int16_t version) { m_Fields.back().declaredVersion = version; }
    bool IsOldVersion(int16_t version) const { return StoredVersion() == version; }
    bool IsVersionAtMost(int16_t version) const { return StoredVersion() <= version; }
    bool IsCurrentVersion() const { return StoredVersion() == m_Fields.back().declaredVersion; }
    // Whether every scalar read is byte-reversed (data of the other byte order).
    bool ReversesBytes() const { return HasOption(kTransferSwapEndianess); }
    // Former names of the script class named by text are used for the innermost field's children.
    void SetCurrentTypeName(const char* text) { m_Fields.back().expectedType = text; }
    // Whether the last field looked up existed in the stored data.
    bool DidReadLastField() const { return m_FieldRead; }

    void TransferTypelessSize(int32_t& count, const char* name, TransferMetaFlags metaFlags = kNoTransferFlags);
    void TransferTypelessBytes(int32_t count, void* destination);
    void TransferStreamingInfo(StreamingInfo& info, const char* name) { Transfer(info, name); }

    TransferOptions GetOptions() const { return m_Options; }
    bool HasOption(TransferOptions option) const { return (m_Options & option) != 0; }
    MemoryLabel GetMemoryLabel() const { return m_Label; }
    // The bytes from the start of the innermost field to the end of the data.
    size_t GetBytesLeft() const
    {
        const size_t start = m_Fields.empty() ? m_DataStart : m_Fields.back().start;
        return start < m_Stream.GetRangeEnd() ? m_Stream.GetRangeEnd() - start : 0;
    }

    // The field protocol. Every non-zero BeginField is closed with EndField.
    int BeginField(const char* name, const char* typeName, ScalarConverter* converter, bool acceptAnyType);
    void EndField();
    // Opens an array field and reads its count; false when the field is absent.
    bool BeginArray(const char* name, const char* typeName, int32_t& count);
    void EndArray();
    // As BeginArray, for arrays whose elements the caller opens one by one as "data" fields: a
    // count that cannot fit in the bytes that follow becomes 0 (with the corrupted-data report).
    bool BeginElementArray(const char* name, const char* typeName, int32_t& count);

    // The stored value of the innermost field, read at its start (reversed when the data's byte
    // order differs).
    template<class T>
    T ReadCurrentFieldValue()
    {
        static_assert(!std::is_same_v<T, bool>, "a stored bool may hold any byte: read it as UInt8");
        T value{};
        m_Stream.ReadAt(&value, sizeof(T), m_Fields.back().start);
        if (HasOption(kTransferSwapEndianess))
            value = SwapEndianBytes(value);
        return value;
    }

    // Reading a field that BeginField found; called through the field dispatch.
    template<class T>
    void TransferScalar(T& data, const char*, TransferMetaFlags)
    {
        if constexpr (std::is_same_v<T, bool>)
            data = ReadCurrentFieldValue<uint8_t>() != 0;
        else
            data = ReadCurrentFieldValue<T>();
    }
    template<class S>
    void TransferString(S& text, const char*, TransferMetaFlags)
    {
        if constexpr (std::is_same_v<S, SharedConstString>)
        {
            TempString read;
            if (ReadCharacters(read))
                text.Assign(read.c_str(), m_Label);
        }
        else
            ReadCharacters(text);
    }
    template<class P>
    void TransferPair(P& pair, const char*, TransferMetaFlags)
    {
        ReadPairFields(*this, pair);
    }
    template<class P>
    void TransferPPtr(P& pointer, const char*, TransferMetaFlags)
    {
        LocalObjectRef ref;
        Transfer(ref.m_FileID, "m_FileID");
        Transfer(ref.m_PathID, "m_PathID");
        pointer = PPtrFromStoredReference<P>(ref, HasOption(kTransferReadWriteFromSerializedFile));
    }
    template<class C>
    void TransferContainer(C& container, const char*, TransferMetaFlags)
    {
        using Traits = TransferContainerTraits<C>;
        using Element = typename Traits::Element;
        ElementProbe probe;
        if (!BeginElements<Element>(probe))
            return;
        if constexpr (Traits::kInsertsElements)
            InsertReadElements(container, probe.count, [this, &probe](Element& element, int32_t i) { ReadElement(element, i, probe); });
        else
        {
            ResizeForRead(container, static_cast<size_t>(probe.count), m_Label);
            if constexpr ((BlockScalarField<Element> || kTransfersOwnMembersOnly<Element>) && ContiguousContainer<C>)
            {
                if (IsPlainBlock<Element>(probe))
                    ReadElementBlock(container.data(), container.size(), probe);
                else
                    ReadEachElement(container, probe);
            }
            else
                ReadEachElement(container, probe);
        }
        EndElements(probe);
    }
    template<class T>
    void TransferStruct(T& data, const char*, TransferMetaFlags)
    {
        data.TransferFields(*this);
    }

private:
    struct FieldRecord
    {
        size_t node;
        const char* expectedType;
        size_t start;
        int16_t declaredVersion;
        // The child found last and where it starts; lookups begin there.
        TypeTreeCursor scanChild;
        size_t scanPosition;
    };
    struct ArrayRecord
    {
        size_t node;
        int32_t elementIndex;
        int32_t cachedIndex;
        size_t cachedPosition;
    };
    // What the first lookup of an array's "data" child told.
    struct ElementProbe
    {
        int32_t count = 0;
        int lookup = kFieldAbsent;
        size_t firstStart = 0;
        int32_t byteSize = -1;
    };

    int16_t StoredVersion() const { return m_Tree->GetNode(m_Fields.back().node).m_Version; }
    void PushField(size_t node, size_t start, const char* expectedType);
    bool FindChild(FieldRecord& parent, const char* name, TypeTreeCursor& found, size_t& position);
    bool IsFormerName(const char* typeName, const char* currentName, const char* storedName) const;
    size_t ElementStart(const TypeTreeCursor& element, size_t firstStart);
    // Where the data after a stored node starts; fails the read when it passes the end.
    size_t SkipNode(const TypeTreeCursor& node, size_t position);
    size_t SkipArray(const TypeTreeCursor& node, size_t position);
    int32_t ReadInt32At(size_t position);
    bool AcceptCount(int32_t count, size_t position, int32_t elementSize);
    bool IsAlignedOrVariable(const TypeTreeEntry& node) const;

    // Opens the array, its count and its first element; false when the array is absent.
    template<class Element>
    bool BeginElements(ElementProbe& probe)
    {
        if (!BeginArray("Array", "Array", probe.count))
            return false;
        OpenFirstElement(probe, TransferTypeName<Element>(), !ScalarField<Element>);
        return true;
    }
    void OpenFirstElement(ElementProbe& probe, const char* elementType, bool acceptAnyType);
    void EndElements(const ElementProbe& probe);
    // Puts the open element record on element index (block elements only).
    void MoveElementRecord(const ElementProbe& probe, int32_t index);

    template<class Element>
    void ReadElement(Element& element, int32_t index, const ElementProbe& probe)
    {
        if (probe.lookup == kFieldPresentAsBlock)
        {
            MoveElementRecord(probe, index);
            DispatchTransfer(*this, element, "data", kNoTransferFlags);
        }
        else
            Transfer(element, "data");
    }
    template<class C>
    void ReadEachElement(C& container, const ElementProbe& probe)
    {
        int32_t index = 0;
        for (auto& element : container)
            ReadElement(element, index++, probe);
    }
    // Elements stored as they lie in memory: scalars, or values whose stored node matches their
    // memory field for field (checked once per array, on the open first element).
    template<class Element>
    bool IsPlainBlock(const ElementProbe& probe) const
    {
        if (probe.lookup != kFieldPresentAsBlock || probe.byteSize != static_cast<int32_t>(sizeof(Element)) || std::is_same_v<Element, bool>)
            return false;
        if constexpr (kTransfersOwnMembersOnly<Element>)
            return !HasOption(kTransferSwapEndianess) && IsStoredAsInMemory<Element>(TypeTreeCursor(m_Tree, m_Fields.back().node));
        else
            return true;
    }
    // count is at most the stored count: a container may keep fewer elements than were stored.
    template<class Element>
    void ReadElementBlock(Element* elements, size_t count, const ElementProbe& probe)
    {
        m_Stream.ReadAt(elements, count * sizeof(Element), probe.firstStart);
        // Values are only read as a block in the data's own byte order.
        if constexpr (BlockScalarField<Element>)
            if (HasOption(kTransferSwapEndianess))
                for (size_t i = 0; i < count; ++i)
                    elements[i] = SwapEndianBytes(elements[i]);
    }
    template<class S>
    bool ReadCharacters(S& text)
    {
        ElementProbe probe;
        if (!BeginElements<char>(probe))
            return false;
        text.resize(static_cast<size_t>(probe.count));
        if (IsPlainBlock<char>(probe))
            ReadElementBlock(text.data(), text.size(), probe);
        else
            for (int32_t i = 0; i < probe.count; ++i)
                ReadElement(text[i], i, probe);
        EndElements(probe);
        return true;
    }

    MemoryBlockReader& m_Stream;
    TransferOptions m_Options;
    MemoryLabel m_Label;
    const TypeTree* m_Tree;
    size_t m_DataStart;
    const RenamedFieldRegistry* m_OwnRenamedFields;
    dynamic_array<FieldRecord> m_Fields;
    dynamic_array<ArrayRecord> m_Arrays;
    size_t m_TypelessDataStart;
    bool m_FieldRead;
};
