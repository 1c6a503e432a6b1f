/*
 * Keeps one query pointer shared by all callers, tested before the object so that a null one, at
 * start or set later, gives 0.
 */
#include "Runtime/Serialize/PostLoad/BehaviourExecutionOrder.h"

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/Object.h"

static BehaviourExecutionOrderQuery s_Query = nullptr;

void SetBehaviourExecutionOrderQuery(BehaviourExecutionOrderQuery query)
{
    s_Query = query;
}

int GetBehaviourExecutionOrder(Object& object)
{
    if (s_Query == nullptr || !object.IsDerivedFromClass(kClassIDMonoBehaviour))
        return 0;
    return s_Query(object);
}
