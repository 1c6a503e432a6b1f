/*
 * Lets array commands treat a plain array field and a List<T> field alike. Init locates the field
 * slot and, for a List, the offset of its item array; Get reads the array and count through them,
 * and Set writes them back. Init has to run first. For a List, Get and Set use the object captured
 * by Init, not whatever the field holds by then.
 */
#include "Runtime/ScriptSerialization/ManagedArrayFieldView.h"

#include <vector>

#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
ManagedFieldPtr ListItemsField(ManagedClassPtr listClass)
{
    std::vector<ManagedFieldPtr> fields;
    GetManagedClassFields(listClass, fields);
    // The item array is taken to be the second field the class reports; a class with fewer than
    // two gives null.
    return fields.size() >= 2 ? fields[1] : nullptr;
}

// The List's count is the 32-bit integer right after its item array reference.
int32_t* ListCountSlot(ManagedObjectPtr list, int32_t itemsOffset)
{
    // With 8-byte references and the item array at offset 16, the count lies at offset 24.
    return reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(list) + itemsOffset + sizeof(ManagedArrayPtr));
}
}

void ManagedArrayFieldView::Init(const ScriptTransferState& state, const ScriptFieldDescriptor& descriptor)
{
    m_IsList = IsManagedGenericList(descriptor.fieldClass);
    m_FieldSlot = state.address != nullptr ? reinterpret_cast<ManagedObjectPtr*>(state.FieldAddress(descriptor)) : nullptr;
    if (!m_IsList)
        return;
    ManagedFieldPtr items = ListItemsField(descriptor.fieldClass);
    m_ItemsOffset = items != nullptr ? GetManagedFieldOffset(items) : 0;
    if (m_FieldSlot == nullptr)
        return;
    m_List = *m_FieldSlot;
    // If no List can be created, m_List stays null: Get then reports no array and Set does
    // nothing.
    if (m_List == nullptr && (m_List = NewManagedObject(descriptor.fieldClass)) != nullptr)
        RunManagedDefaultConstructorLogged(m_List);
}

ManagedArrayHolder ManagedArrayFieldView::Get() const
{
    if (m_FieldSlot == nullptr)
        return {};
    if (!m_IsList)
    {
        ManagedArrayPtr array = reinterpret_cast<ManagedArrayPtr>(*m_FieldSlot);
        return array != nullptr ? ManagedArrayHolder { array, GetManagedArrayLengthNoNullCheck(array) } : ManagedArrayHolder {};
    }
    if (m_List == nullptr)
        return {};
    ManagedArrayPtr items = *reinterpret_cast<ManagedArrayPtr*>(reinterpret_cast<uint8_t*>(m_List) + m_ItemsOffset);
    // Uses the List's count and not the array's length: three items in an array of four give 3, so
    // spare capacity is not transferred.
    return items != nullptr ? ManagedArrayHolder { items, *ListCountSlot(m_List, m_ItemsOffset) } : ManagedArrayHolder {};
}

void ManagedArrayFieldView::Set(const ManagedArrayHolder& holder)
{
    if (m_FieldSlot == nullptr)
        return;
    // A plain array carries its own length, so holder.count is not needed here.
    if (!m_IsList)
    {
        *m_FieldSlot = reinterpret_cast<ManagedObjectPtr>(holder.array);
        return;
    }
    if (m_List == nullptr)
        return;
    *reinterpret_cast<ManagedArrayPtr*>(reinterpret_cast<uint8_t*>(m_List) + m_ItemsOffset) = holder.array;
    *ListCountSlot(m_List, m_ItemsOffset) = holder.count;
    *m_FieldSlot = m_List;
}

ManagedClassPtr ManagedArrayFieldView::ElementClass(ManagedClassPtr fieldClass)
{
    if (!IsManagedGenericList(fieldClass))
        return GetManagedClassFromType(GetManagedArrayElementType(fieldClass));
    ManagedFieldPtr items = ListItemsField(fieldClass);
    return items != nullptr ? GetManagedElementClassOfType(GetManagedFieldType(items)) : nullptr;
}
