/*
 * Detaches a motion's dependents first, then lets the base class clean up.
 */
#include "Runtime/Animation/Motion.h"

#include "Runtime/Objects/ObjectClassDefinition.h"

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Motion)

void Motion::CleanupBeforeDelete()
{
    m_Dependents.UnlinkAll();
    Super::CleanupBeforeDelete();
}
