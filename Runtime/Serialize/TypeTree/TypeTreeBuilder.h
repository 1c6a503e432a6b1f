#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Serialize/Transfer/StreamingInfo.h"
#include "Runtime/Serialize/Transfer/TransferAllocatorSlot.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"
#include "Runtime/Serialize/Transfer/TransferContainerAccess.h"
#include "Runtime/Serialize/Transfer/TransferDispatch.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"

class Object;

// Appends one node per field to a type tree, nested as the fields are nested, with each field's
// type, name, byte size, version and meta flags, and (for members of the object being described)
// the member's byte offset.
class TypeTreeBuilder : public TransferAllocatorSlot
{
public:
    TypeTreeBuilder(TypeTree& tree, TransferOptions options);

    // The object whose members get byte offsets: [address, address + size).
    void SetObject(const void* address, size_t size);
    // A managed instance beside the native object; its members get offsets with bit 31 set.
    void SetManagedInstance(const void* address, size_t size);

    // The root field "Base", typed with the object's class name.
    template<class T>
    void TransferRoot(T& object)
    {
        BeginField("Base", ClassRegistry::GetClassName(object.GetClassID()), &object, kNoTransferFlags);
        object.T::TransferFields(*this);
        EndField();
    }

    template<class T>
    void Transfer(T& data, const char* name, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        DispatchTransfer(*this, data, name, metaFlags);
    }
    // Marks the field just closed as followed by alignment.
    void Align();
    void SetVersion(int16_t version);
    bool IsOldVersion(int16_t /*version*/) const { return false; }
    bool IsVersionAtMost(int16_t /*version*/) const { return false; }
    bool IsCurrentVersion() const { return true; }

    void TransferTypelessSize(int32_t& count, const char* name, TransferMetaFlags metaFlags = kNoTransferFlags);
    void TransferTypelessBytes(int32_t /*count*/, const void* /*data*/) {}
    void TransferStreamingInfo(StreamingInfo& info, const char* name) { Transfer(info, name); }

    TransferOptions GetOptions() const { return m_Options; }
    bool HasOption(TransferOptions option) const { return (m_Options & option) != 0; }
    MemoryLabel GetMemoryLabel() const { return kMemTypeTree; }

    // The node protocol.
    void BeginField(const char* name, const char* typeName, const void* member, TransferMetaFlags metaFlags);
    void EndField();
    // An array field with its "size" child; the caller adds the element "data" once.
    void BeginArrayField(const char* name, const char* typeName, const void* count, TransferMetaFlags metaFlags);
    void EndArrayField();

    template<class T>
    void TransferScalar(T& data, const char* name, TransferMetaFlags metaFlags)
    {
        BeginField(name, TransferScalarTraits<T>::kTypeName, &data, metaFlags);
        SetCurrentByteSize(sizeof(T));
        EndField();
    }
    template<class S>
    void TransferString(S& text, const char* name, TransferMetaFlags metaFlags)
    {
        BeginField(name, "string", &text, metaFlags);
        BeginArrayField("Array", "Array", nullptr, kTransferHideInEditor);
        char character = 0;
        Transfer(character, "data");
        EndArrayField();
        Align();
        EndField();
    }
    template<class P>
    void TransferPPtr(P& pointer, const char* name, TransferMetaFlags metaFlags)
    {
        BeginField(name, TransferTypeName<P>(), &pointer, metaFlags);
        int32_t fileID = 0;
        int64_t pathID = 0;
        Transfer(fileID, "m_FileID", kTransferHideInEditor);
        Transfer(pathID, "m_PathID", kTransferHideInEditor);
        EndField();
    }
    template<class P>
    void TransferPair(P& pair, const char* name, TransferMetaFlags metaFlags)
    {
        BeginField(name, "pair", &pair, metaFlags);
        Transfer(MutableKey(pair.first), "first");
        Transfer(pair.second, "second");
        EndField();
    }
    // The element is described once, from a default-constructed value.
    template<class C>
    void TransferContainer(C& container, const char* name, TransferMetaFlags metaFlags)
    {
        BeginField(name, TransferContainerTraits<C>::kTypeName, &container, metaFlags);
        BeginArrayField("Array", "Array", nullptr, kNoTransferFlags);
        typename TransferContainerTraits<C>::Element element{};
        Transfer(element, "data");
        EndArrayField();
        EndField();
    }
    template<class T>
    void TransferStruct(T& data, const char* name, TransferMetaFlags metaFlags)
    {
        BeginField(name, T::GetTypeString(), &data, metaFlags);
        data.TransferFields(*this);
        EndField();
    }

private:
    void SetCurrentByteSize(int32_t size) { m_Tree.GetNode(m_Current).m_ByteSize = size; }
    void RecordMemberOffset(size_t node, const void* member);

    TypeTree& m_Tree;
    TransferOptions m_Options;
    // The open fields, innermost last.
    dynamic_array<size_t> m_OpenFields;
    size_t m_Current;
    int32_t m_NextIndex;
    const char* m_ObjectAddress;
    size_t m_ObjectSize;
    const char* m_ManagedAddress;
    size_t m_ManagedSize;
};

// Describes the object's stored layout: resets the tree and runs the object's type-tree slot with
// the options, recording member offsets inside the object.
void BuildTypeTree(Object& object, TypeTree& tree, TransferOptions options);
