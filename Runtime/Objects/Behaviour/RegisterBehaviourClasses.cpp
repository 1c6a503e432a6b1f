#include "Runtime/Objects/Behaviour/RegisterBehaviourClasses.h"

#include "Runtime/Objects/Behaviour/Behaviour.h"

void RegisterBehaviourClasses()
{
    ClassRegistry::QueueClassRegistration(Behaviour::kClassID, &Behaviour::InitClassRecord, &Behaviour::StaticInitialize,
                                          nullptr, &Behaviour::StaticCleanup);
}
