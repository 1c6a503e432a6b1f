/*
 * Serializes the Animation component through one template that serves both reading and writing
 * visitors. The order of the calls is the order of the stored fields. Older culling data is
 * converted on the way in, first from the version 2 flag and then from retired culling values.
 */
#include "Runtime/Animation/Animation.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

namespace
{
constexpr TransferMetaFlags kClipReferenceFlags = 2048;
constexpr TransferMetaFlags kPlayAutomaticallyFlags = 2048;

// Culling types 2 and 3 of older data both meant "only while visible".
int32_t NormalizedCullingType(int32_t stored)
{
    return stored == 2 || stored == 3 ? int32_t(kCullingBasedOnRenderers) : stored;
}
}

template<class TransferVisitor>
void Animation::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_Animation, "m_Animation", kClipReferenceFlags);
    transfer.Transfer(m_Animations, "m_Animations", kClipReferenceFlags);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    // Version 2 stored a flag where later versions store the culling type.
    if (transfer.IsOldVersion(2))
    {
        // Stays false if the transfer leaves it untouched, which selects kCullingAlwaysAnimate.
        bool animateOnlyIfVisible = false;
        transfer.Transfer(animateOnlyIfVisible, "m_AnimateOnlyIfVisible");
        m_CullingType = animateOnlyIfVisible ? kCullingBasedOnRenderers : kCullingAlwaysAnimate;
    }
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", kPlayAutomaticallyFlags);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    transfer.Align();
    // Comes after the version 2 branch, so that branch cannot overwrite a culling type read here.
    transfer.Transfer(m_CullingType, "m_CullingType");
    // Only reading visitors normalize, so writing does not change the component's member.
    if constexpr (kTransferReads<TransferVisitor>)
        m_CullingType = NormalizedCullingType(m_CullingType);
}

QUORL_IMPLEMENT_TRANSFER(Animation)
