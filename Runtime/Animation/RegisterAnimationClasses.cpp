/*
 * Queues Motion and AnimationClip for class registration. The clip also passes a callback that
 * enters two renamed fields in the shared registry.
 */
#include "Runtime/Animation/RegisterAnimationClasses.h"

#include "Runtime/Animation/AnimationClip.h"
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
}

void RegisterAnimationClasses()
{
    QueueClassRegistrationOf<Motion>();
    // The callback is handed over here, not run, so the renames are absent until it is called.
    ClassRegistry::QueueClassRegistration(AnimationClip::kClassID, &AnimationClip::InitClassRecord, &RegisterFormerClipFieldNames,
                                          nullptr, nullptr);
}
