/*
 * Hooks NamedObject into the class and transfer systems; setting equal text keeps a loaded name's
 * existing storage.
 */
#include "Runtime/Objects/NamedObject.h"

#include <cstring>

#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(NamedObject)
QUORL_IMPLEMENT_TRANSFER(NamedObject)

void NamedObject::SetName(const char* name)
{
    if (std::strcmp(m_Name.c_str(), name) == 0)
        return;
    m_Name.Assign(name, GetMemoryLabel());
}
