/*
 * Loads an avatar's constant into the object's own arena, checks it before anything uses it, and
 * tells dependents when it changes or goes. Reading runs the validation at once, and a damaged
 * constant is dropped whole, so GetAvatarConstant returns either a checked constant or null.
 * CheckConsistency may later add a missing index array from the same arena.
 */
#include "Runtime/Animator/Avatar.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Strings/FormatToLabelledString.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Serialize/Blob/BlobRoot.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Avatar)

Avatar::Avatar(MemoryLabel label)
    : NamedObject(label)
    , m_Dependents(this)
{
}

Avatar::~Avatar()
{
    // Animators keep no link into a list that is gone.
    m_Dependents.UnlinkAll();
    ReleaseAvatarConstant();
}

// The constant lives in the arena, so the pointer is cleared along with the memory; otherwise
// IsHuman would read freed data.
void Avatar::ReleaseAvatarConstant()
{
    m_Avatar = nullptr;
    m_AvatarSize = 0;
    m_Allocator.Release();
}

// Dependents are told before the base class cleans up, while the constant is still in place.
void Avatar::CleanupBeforeDelete()
{
    m_Dependents.SendMessageToAll(kOnDidModifyAvatar, nullptr);
    Super::CleanupBeforeDelete();
}

void Avatar::OnPostLoad(int mode)
{
    m_Dependents.SendMessageToAll(kOnDidModifyAvatar, nullptr);
    Super::OnPostLoad(mode);
}

bool Avatar::IsHuman() const
{
    return m_Avatar != nullptr && kinemo::IsHumanAvatar(*m_Avatar);
}

EngineString Avatar::GetNameOfHash(uint32_t hash) const
{
    const auto found = m_TOS.find(hash);
    return found != m_TOS.end() ? found->second : EngineString();
}

void Avatar::CheckConsistency()
{
    Super::CheckConsistency();
    if (!IsHuman() || m_Avatar->m_AvatarSkeleton.IsNull())
        return;
    const kinemo::skeleton::Skeleton& humanSkeleton = *m_Avatar->m_Human->m_Skeleton;
    if (m_Avatar->m_HumanSkeletonIndexCount == humanSkeleton.m_NodeCount)
        return;
    // Taken from the arena that holds the constant, so the array is freed together with it. If the
    // allocation fails, the constant keeps its old array and count.
    auto* indices = static_cast<int32_t*>(m_Allocator.Allocate(humanSkeleton.m_NodeCount * sizeof(int32_t), alignof(int32_t)));
    if (indices == nullptr)
        return;
    std::fill_n(indices, humanSkeleton.m_NodeCount, 0);
    kinemo::skeleton::MapSkeletonNodes(indices, humanSkeleton, *m_Avatar->m_AvatarSkeleton);
    m_Avatar->m_HumanSkeletonIndexArray = indices;
    m_Avatar->m_HumanSkeletonIndexCount = humanSkeleton.m_NodeCount;
}

void Avatar::ValidateAvatarConstant()
{
    // Checked before the constant is looked at, since a failed allocation may have left it
    // incomplete. The failure flag is cleared so that it does not count against a later read.
    if (m_Allocator.HasFailed())
    {
        m_Allocator.ClearFailure();
        ErrorStringObject(FormatToLabelledString("Avatar '%s' could not get the memory for its constant and is left without one", GetName()),
                          GetInstanceID());
        ReleaseAvatarConstant();
        return;
    }
    if (m_Avatar == nullptr)
        return;
    const std::string fault = kinemo::FindAvatarConstantFault(*m_Avatar);
    if (fault.empty())
    {
        // Retargeting and inverse kinematics leave such a human's pose untouched; said once, at load.
        if (IsHuman() && !kinemo::human::IsHumanComplete(*m_Avatar->m_Human))
            WarningStringObject(FormatToLabelledString("Avatar '%s' lacks a body bone its humanoid poses need; they are not applied to it",
                                                       GetName()),
                                GetInstanceID());
        return;
    }
    ErrorStringObject(FormatToLabelledString("Avatar '%s' is damaged and is left without a skeleton: %s", GetName(), fault.c_str()),
                      GetInstanceID());
    ReleaseAvatarConstant();
}

template<class TransferVisitor>
void Avatar::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_AvatarSize, "m_AvatarSize");
    // The size is transferred first because the blob transfer takes it as an argument. Validation
    // follows only when reading, and the hash names are read even if the constant was dropped.
    TransferBlobRoot(transfer, m_Allocator, m_Avatar, m_AvatarSize, "m_Avatar");
    if constexpr (kTransferReads<TransferVisitor>)
        ValidateAvatarConstant();
    transfer.Transfer(m_TOS, "m_TOS");
}

QUORL_IMPLEMENT_TRANSFER(Avatar)
