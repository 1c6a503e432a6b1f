#include "Runtime/Animation/RegisterAnimationClasses.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animator/AnimatorController.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"

namespace
{
void RegisterFormerClipFieldNames()
{
    RenamedFieldRegistry& names = GetRenamedFieldRegistry();
    names.RegisterRenamedField("AnimationClip", "m_UseCompression", "m_Compressed");
    names.RegisterRenamedField("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

void RegisterFormerAvatarFieldNames()
{
    RenamedFieldRegistry& names = GetRenamedFieldRegistry();
    names.RegisterRenamedField("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    names.RegisterRenamedField("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}
}

void RegisterAnimationClasses()
{
    QueueClassRegistrationOf<Motion>();
    ClassRegistry::QueueClassRegistration(AnimationClip::kClassID, &AnimationClip::InitClassRecord, &RegisterFormerClipFieldNames,
                                          nullptr, nullptr);
    ClassRegistry::QueueClassRegistration(Avatar::kClassID, &Avatar::InitClassRecord, &RegisterFormerAvatarFieldNames, nullptr, nullptr);
    QueueClassRegistrationOf<RuntimeAnimatorController>();
    ClassRegistry::QueueClassRegistration(AnimatorController::kClassID, &AnimatorController::InitClassRecord,
                                          &AnimatorController::InitializeClass, nullptr, nullptr);
}
