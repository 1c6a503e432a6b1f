#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Runtime/Serialize/Transfer/TransferOptions.h"
#include "Runtime/Serialize/Transfer/TransferTypeTraits.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCursor.h"

// Value types whose TransferFields transfers only their own fixed-size members in place (with
// Transfer, SetVersion and Align). A stored node of such a type can be compared with the value's
// memory, and when they agree an array of them is copied whole instead of field by field. Mark a
// type beside its definition, so every reader of the type sees the same mark.
template<class T>
inline constexpr bool kTransfersOwnMembersOnly = false;

// Walks a value's TransferFields beside the stored children of its node: every member must be the
// next stored child, by name, type, size and version, stored at the member's own offset in the
// value, and no stored child may be left over.
class StoredLayoutMatcher
{
public:
    StoredLayoutMatcher(const void* value, const TypeTreeCursor& node)
        : m_Value(static_cast<const uint8_t*>(value))
        , m_Node(node)
        , m_Child(node.FirstChild())
    {
    }

    template<class T>
    void Transfer(T& member, const char* name, TransferMetaFlags = kNoTransferFlags)
    {
        if (!m_Matches)
            return;
        const TypeTreeCursor stored = m_Child;
        if (!IsSameField(stored, name, TransferTypeName<T>(), sizeof(T)))
        {
            m_Matches = false;
            return;
        }
        if constexpr (BlockScalarField<T>)
        {
            const size_t offset = static_cast<size_t>(reinterpret_cast<const uint8_t*>(&member) - m_Value);
            m_Matches = offset == m_Position && !stored.FirstChild();
            m_Position += sizeof(T);
        }
        else if constexpr (kTransfersOwnMembersOnly<T>)
        {
            const TypeTreeCursor outer = m_Node;
            m_Node = stored;
            m_Child = stored.FirstChild();
            member.TransferFields(*this);
            m_Matches = m_Matches && !m_Child;
            m_Node = outer;
        }
        else
            m_Matches = false;
        m_Child = stored.NextSibling();
    }
    void Align() {}
    void SetVersion(int16_t version) { m_Matches = m_Matches && m_Node->m_Version == version; }

    bool Matches() const { return m_Matches && !m_Child; }

private:
    static bool IsSameField(const TypeTreeCursor& stored, const char* name, const char* typeName, size_t size)
    {
        return stored && !stored->IsArray() && stored->m_ByteSize == static_cast<int32_t>(size) &&
               (stored->m_MetaFlag & (kTransferAlignAfter | kTransferAnyChildAligns)) == 0 && std::strcmp(stored.GetName(), name) == 0 &&
               std::strcmp(stored.GetType(), typeName) == 0;
    }

    const uint8_t* m_Value;
    TypeTreeCursor m_Node;
    TypeTreeCursor m_Child;
    size_t m_Position = 0;
    bool m_Matches = true;
};

// Whether the stored node holds a T exactly as T lies in memory.
template<class T>
bool IsStoredAsInMemory(const TypeTreeCursor& node)
{
    static_assert(kTransfersOwnMembersOnly<T> && std::is_trivially_copyable_v<T>);
    if (!node || node->m_ByteSize != static_cast<int32_t>(sizeof(T)) || std::strcmp(node.GetType(), TransferTypeName<T>()) != 0)
        return false;
    T value {};
    StoredLayoutMatcher matcher(&value, node);
    value.TransferFields(matcher);
    return matcher.Matches();
}
