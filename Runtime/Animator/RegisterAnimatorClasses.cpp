/*
 * Hands the class registry the record builders of three asset classes, and for two of them a
 * further callback; the one for Avatar pairs field names of AvatarConstant in the renamed field
 * registry.
 */
#include "Runtime/Animator/RegisterAnimatorClasses.h"

#include "Runtime/Animator/AnimatorController.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"

namespace
{
void RegisterFormerAvatarFieldNames()
{
    RenamedFieldRegistry& names = GetRenamedFieldRegistry();
    names.RegisterRenamedField("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    names.RegisterRenamedField("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}
}

void RegisterAnimatorClasses()
{
    // The rename function goes in as a callback, so the registry decides when the names are
    // entered.
    ClassRegistry::QueueClassRegistration(Avatar::kClassID, &Avatar::InitClassRecord, &RegisterFormerAvatarFieldNames, nullptr, nullptr);
    QueueClassRegistrationOf<RuntimeAnimatorController>();
    ClassRegistry::QueueClassRegistration(AnimatorController::kClassID, &AnimatorController::InitClassRecord,
                                          &AnimatorController::InitializeClass, nullptr, nullptr);
}
