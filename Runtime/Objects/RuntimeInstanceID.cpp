#include "Runtime/Objects/RuntimeInstanceID.h"

static InstanceID s_LastRuntimeInstanceID = -10;

InstanceID AllocateRuntimeInstanceID()
{
    s_LastRuntimeInstanceID -= 2;
    return s_LastRuntimeInstanceID;
}
