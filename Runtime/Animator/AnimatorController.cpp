/*
 * Loads a controller's constant blob into its own arena, refuses it when it is inconsistent, and
 * builds the set bindings from it and the clips. TransferFields reads the fields and checks the
 * blob; OnPostLoad then rebuilds the clip links and makes the bindings, provided a constant
 * survived the check. Constant and bindings share one arena, so they are dropped together.
 * Messages about a changed or deleted clip are passed on to the controller's users.
 */
#include "Runtime/Animator/AnimatorController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Kinemo/ControllerConstantValidation.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Strings/FormatToLabelledString.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Serialize/Blob/BlobRoot.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

namespace
{
constexpr TransferMetaFlags kStoredFlagFlags = 1;
}

AnimatorController::AnimatorController(MemoryLabel label)
    : RuntimeAnimatorController(label)
{
}

AnimatorController::~AnimatorController()
{
    m_Allocator.Release();
}

void AnimatorController::InitializeClass()
{
    kinemo::RegisterFormerControllerFieldNames();
    MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return;
    // A changed or deleted clip changes what every user of the controller plays.
    const MessageHandler passOn = [](Object* receiver, int, MessageData*) {
        static_cast<AnimatorController*>(receiver)->GetUsers().SendMessageToAll(kOnDidModifyAnimatorController, nullptr);
    };
    table->RegisterHandler(kClassID, kOnDidModifyMotion, passOn, 0);
    table->RegisterHandler(kClassID, kOnDidDeleteMotion, passOn, 0);
}

void AnimatorController::ReleaseConstant()
{
    // Both pointers lead into the arena, so they are nulled along with releasing it. A null
    // m_Controller also keeps OnPostLoad from building bindings for a refused constant.
    m_AnimationSetBindings = nullptr;
    m_Controller = nullptr;
    m_Allocator.Release();
}

void AnimatorController::CleanupBeforeDelete()
{
    ReleaseConstant();
    m_TOS.clear();
    m_AnimationClips.clear_dealloc();
    m_StateMachineBehaviours.clear_dealloc();
    m_StateMachineBehaviourVectorDescription.m_StateMachineBehaviourRanges.clear();
    m_StateMachineBehaviourVectorDescription.m_StateMachineBehaviourIndices.clear_dealloc();
    m_MultiThreadedStateMachine = true;
    Super::CleanupBeforeDelete();
}

void AnimatorController::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    if (m_AnimationSetBindings != nullptr || m_Controller == nullptr)
        return;
    // Reached once per constant: the test above returns if bindings exist already. The links are
    // rebuilt before the bindings are made from the same clip list.
    RebuildClipLinks();
    m_AnimationSetBindings = BuildControllerSetBindings(m_Controller, m_AnimationClips, m_Allocator);
}

EngineString AnimatorController::GetStringFromHash(uint32_t hash) const
{
    const auto found = m_TOS.find(hash);
    return found != m_TOS.end() ? found->second : EngineString();
}

void AnimatorController::RefuseInconsistentConstant()
{
    // When the arena ran out of memory the blob is not walked at all, as it may be incomplete.
    // Otherwise the clip count gives the check a limit for the blob's clip indices.
    const char* fault = m_Allocator.HasFailed() ? "its blob found no memory"
                                                : kinemo::FindControllerConstantFault(*m_Controller, uint32_t(m_AnimationClips.size()));
    m_Allocator.ClearFailure();
    if (fault == nullptr)
        return;
    ErrorStringObject(FormatToLabelledString("AnimatorController '%s' cannot be played: %s", GetName(), fault), GetInstanceID());
    ReleaseConstant();
}

template<class TransferVisitor>
void AnimatorController::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(kVersion);
    if constexpr (!kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        // The size comes before the blob because TransferBlobRoot takes it as an argument.
        // Visitors that gather only references skip these three fields.
        transfer.Transfer(m_ControllerSize, "m_ControllerSize");
        TransferBlobRoot(transfer, m_Allocator, m_Controller, m_ControllerSize, "m_Controller");
        transfer.Transfer(m_TOS, "m_TOS");
    }
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Transfer(m_StateMachineBehaviourVectorDescription, "m_StateMachineBehaviourVectorDescription");
    transfer.Transfer(m_StateMachineBehaviours, "m_StateMachineBehaviours");
    transfer.Transfer(m_MultiThreadedStateMachine, "m_MultiThreadedStateMachine", kStoredFlagFlags);
    transfer.Align();
    // The check waits until here because it needs the number of clips, which are transferred after
    // the blob.
    if constexpr (kTransferReads<TransferVisitor>)
        if (m_Controller != nullptr)
            RefuseInconsistentConstant();
}

QUORL_IMPLEMENT_OBJECT_CLASS(AnimatorController)
QUORL_IMPLEMENT_TRANSFER(AnimatorController)
