#include "Runtime/Objects/NamedObject.h"

#include <cstring>

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(NamedObject)

void NamedObject::SetName(const char* name)
{
    if (std::strcmp(m_Name.c_str(), name) == 0)
        return;
    m_Name.Assign(name, GetMemoryLabel());
}
