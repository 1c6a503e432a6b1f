/*
 * Describes an object by acting as the visitor of its own transfer code. BeginField opens a node
 * and makes it current, and EndField closes it and folds its size and alignment bit into the
 * parent, so the calls must pair up in nesting order. BuildTypeTree drives a whole run and resets
 * the tree first, because the first field reuses the existing root.
 */
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCursor.h"

TypeTreeBuilder::TypeTreeBuilder(TypeTree& tree, TransferOptions options)
    : m_Tree(tree)
    , m_Options(options)
    , m_OpenFields(kMemTypeTree)
    , m_Current(0)
    , m_NextIndex(0)
    , m_ObjectAddress(nullptr)
    , m_ObjectSize(0)
    , m_ManagedAddress(nullptr)
    , m_ManagedSize(0)
{
}

void TypeTreeBuilder::SetObject(const void* address, size_t size)
{
    m_ObjectAddress = static_cast<const char*>(address);
    m_ObjectSize = size;
}

void TypeTreeBuilder::SetManagedInstance(const void* address, size_t size)
{
    m_ManagedAddress = static_cast<const char*>(address);
    m_ManagedSize = size;
}

void TypeTreeBuilder::BeginField(const char* name, const char* typeName, const void* member, TransferMetaFlags metaFlags)
{
    size_t node;
    if (m_OpenFields.empty())
    {
        node = 0;
        m_Tree.GetNode(node).m_MetaFlag = metaFlags;
    }
    else
    {
        // Flags pass down to every descendant; "a descendant aligns" is the node's own business.
        node = m_Tree.AppendChild(m_Current);
        m_Tree.GetNode(node).m_MetaFlag = (metaFlags | m_Tree.GetNode(m_Current).m_MetaFlag) & ~kTransferAnyChildAligns;
    }
    m_Tree.SetType(node, typeName);
    m_Tree.SetName(node, name);
    TypeTreeEntry& entry = m_Tree.GetNode(node);
    entry.m_ByteSize = 0;
    // Tests the inherited flags, so descendants of a marked field go unnumbered too. An unnumbered
    // field uses up no index: if the second of three scalar fields under the root is marked, they
    // get 1, -1 and 2.
    bool unnumbered = (entry.m_MetaFlag & kTransferNoIndexInTree) != 0 && HasOption(kTransferSkipIndexOfMarkedFields);
    entry.m_Index = unnumbered ? -1 : m_NextIndex++;
    RecordMemberOffset(node, member);
    m_OpenFields.push_back(node);
    m_Current = node;
}

void TypeTreeBuilder::RecordMemberOffset(size_t node, const void* member)
{
    if (member == nullptr || m_ObjectAddress == nullptr)
        return;
    const char* address = static_cast<const char*>(member);
    // Values outside both ranges, such as the temporary element that describes a container, get no
    // offset. A member 16 bytes into the managed instance is recorded with the bits 0x80000010.
    if (address >= m_ObjectAddress && address < m_ObjectAddress + m_ObjectSize)
        m_Tree.RecordByteOffset(node, static_cast<int32_t>(address - m_ObjectAddress));
    else if (m_ManagedAddress != nullptr && address >= m_ManagedAddress && address < m_ManagedAddress + m_ManagedSize)
        m_Tree.RecordByteOffset(node, static_cast<int32_t>((address - m_ManagedAddress) | 0x80000000u));
}

void TypeTreeBuilder::EndField()
{
    size_t closed = m_OpenFields.back();
    m_OpenFields.pop_back();
    if (m_OpenFields.empty())
        return;
    m_Current = m_OpenFields.back();
    TypeTreeEntry& parentEntry = m_Tree.GetNode(m_Current);
    const TypeTreeEntry& child = m_Tree.GetNode(closed);
    // A size of -1 means variable and spreads upwards: children of 4 and 8 bytes make 12, but a
    // string beside them makes the parent -1. Alignment padding is never added to the sum.
    if (parentEntry.m_ByteSize == -1 || child.m_ByteSize == -1)
        parentEntry.m_ByteSize = -1;
    else
        parentEntry.m_ByteSize += child.m_ByteSize;
    // Passes the bit up one level per closed field, so it reaches the root.
    if ((child.m_MetaFlag & kTransferAnyChildAligns) != 0)
        parentEntry.m_MetaFlag |= kTransferAnyChildAligns;
}

void TypeTreeBuilder::BeginArrayField(const char* name, const char* typeName, const void* count, TransferMetaFlags metaFlags)
{
    // The array node gets no byte offset; the address of the count, where there is one, belongs to
    // the "size" child.
    BeginField(name, typeName, nullptr, metaFlags);
    m_Tree.GetNode(m_Current).m_IsArray = 1;
    BeginField("size", "int", count, kNoTransferFlags);
    SetCurrentByteSize(sizeof(int32_t));
    EndField();
}

void TypeTreeBuilder::EndArrayField()
{
    // Replaces the sum of the count and one sample element, which for a string would pass for a
    // fixed 5 bytes.
    SetCurrentByteSize(-1);
    EndField();
}

void TypeTreeBuilder::Align()
{
    // The field to align is already closed, so it is the last child of the current node. Its
    // descendants exist by now and do not inherit the bit.
    TypeTreeCursor current(&m_Tree, m_Current);
    TypeTreeCursor last = current.LastChild();
    if (!last)
        return;
    m_Tree.GetNode(last.GetIndex()).m_MetaFlag |= kTransferAlignAfter;
    m_Tree.GetNode(m_Current).m_MetaFlag |= kTransferAnyChildAligns;
}

void TypeTreeBuilder::SetVersion(int16_t version)
{
    // Applies to the innermost open field, so a struct must call this between its own BeginField
    // and EndField, as from its TransferFields.
    m_Tree.GetNode(m_Current).m_Version = version;
}

void TypeTreeBuilder::TransferTypelessSize(int32_t& count, const char* name, TransferMetaFlags metaFlags)
{
    BeginArrayField(name, "TypelessData", &count, metaFlags);
    // One sample byte stands for the whole block; TransferTypelessBytes adds no node.
    uint8_t byte = 0;
    Transfer(byte, "data");
    EndArrayField();
    Align();
}

void BuildTypeTree(Object& object, TypeTree& tree, TransferOptions options)
{
    tree.Reset();
    TypeTreeBuilder builder(tree, options);
    const ClassRecord* record = ClassRegistry::FindClassRecord(object.GetClassID());
    // Without a class record the range is empty and members get no offsets, but the tree is still
    // built.
    builder.SetObject(&object, record != nullptr ? static_cast<size_t>(record->instanceSize) : 0);
    object.VirtualTransfer(builder);
}
