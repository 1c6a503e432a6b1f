#pragma once
#include "Runtime/ScriptSerialization/ScriptCommandList.h"

// An array field, or a List<T> field seen as its item array and count. With an owner whose List
// field is null, the view makes a List (constructed, not yet stored) that Set stores.
class ManagedArrayFieldView
{
public:
    // The state's address may be null (no owner): Get then gives (null, -1).
    void Init(const ScriptTransferState& state, const ScriptFieldDescriptor& descriptor);
    ManagedArrayHolder Get() const;
    void Set(const ManagedArrayHolder& holder);

    // The element class of an array or List<T> class.
    static ManagedClassPtr ElementClass(ManagedClassPtr fieldClass);

private:
    ManagedObjectPtr* m_FieldSlot = nullptr;
    ManagedObjectPtr m_List = nullptr;
    int32_t m_ItemsOffset = 0;
    bool m_IsList = false;
};
