/*
 * Keeps two link lists, the users that hear of changes and the clips this controller depends on,
 * and takes both apart before the object is deleted.
 */
#include "Runtime/Animator/RuntimeAnimatorController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

RuntimeAnimatorController::RuntimeAnimatorController(MemoryLabel label)
    : NamedObject(label)
    , m_Users(this)
    , m_ClipLinks(this)
{
}

void RuntimeAnimatorController::CleanupBeforeDelete()
{
    // The users are told first, while they are still linked; after UnlinkAll the message would
    // reach nobody.
    m_Users.SendMessageToAll(kOnDidModifyAnimatorController, nullptr);
    m_ClipLinks.UnlinkAll();
    m_Users.UnlinkAll();
    Super::CleanupBeforeDelete();
}

void RuntimeAnimatorController::RebuildClipLinks()
{
    const AnimationClipList clips = GetAnimationClipsCopy();
    // Old links go first, or each rebuild would add to them.
    m_ClipLinks.UnlinkAll();
    m_ClipLinks.Reserve(clips.size());
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = reference.Get())
            clip->LinkDependentList(m_ClipLinks);
}

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(RuntimeAnimatorController)
QUORL_IMPLEMENT_TRANSFER(RuntimeAnimatorController)
