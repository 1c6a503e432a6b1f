#pragma once
#include <cstdint>
#include <map>
#include "Runtime/Core/Strings/EngineString.h"

#include "Runtime/Kinemo/AvatarConstant.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/Services/DependentList.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"

// The skeleton an animator drives: one avatar constant blob in the avatar's own arena, and the
// names its hashes were made from. Animators link themselves to its dependents and hear
// "OnDidModifyAvatar" when it loads or goes.
class Avatar : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(Avatar, NamedObject, 90)
    QUORL_DECLARE_TRANSFER()

    explicit Avatar(MemoryLabel label);
    ~Avatar() override;

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    // Data written before the human index array existed gets it from the node identifiers.
    void CheckConsistency() override;

    // Null until a sound constant was read.
    const kinemo::AvatarConstant* GetAvatarConstant() const { return m_Avatar; }
    bool IsHuman() const;
    uint32_t GetAvatarSize() const { return m_AvatarSize; }
    // The name a hash was made from; empty when unknown.
    EngineString GetNameOfHash(uint32_t hash) const;
    const std::map<uint32_t, EngineString>& GetHashNames() const { return m_TOS; }
    std::map<uint32_t, EngineString>& GetHashNames() { return m_TOS; }

    DependentList& GetDependents() { return m_Dependents; }
    const kinemo::memory::ChainedAllocator& GetAllocator() const { return m_Allocator; }

private:
    // After reading: a constant whose indices do not fit its records is dropped with one error.
    void ValidateAvatarConstant();
    void ReleaseAvatarConstant();

    kinemo::memory::ChainedAllocator m_Allocator;
    kinemo::AvatarConstant* m_Avatar = nullptr;
    std::map<uint32_t, EngineString> m_TOS;
    uint32_t m_AvatarSize = 0;
    DependentList m_Dependents;
};
