/*
 * Queues Animation for registration, passing its set-up and clean-up functions as pointers without
 * calling them.
 */
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"

void RegisterLegacyAnimationClasses()
{
    ClassRegistry::QueueClassRegistration(Animation::kClassID, &Animation::InitClassRecord, &Animation::InitializeClass, nullptr,
                                          &Animation::CleanupClass);
}
