#pragma once
#include <map>

#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/Animator/StateMachineBehaviourVectorDescription.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"

// The controller asset: its constant blob (in its own arena, with the set bindings built from it),
// the clips the blob plays by index, the names behind the blob's hashes and its state machine
// behaviours. Read-only once loaded: every animator that plays it shares it.
class AnimatorController : public RuntimeAnimatorController
{
    QUORL_DECLARE_OBJECT_CLASS(AnimatorController, RuntimeAnimatorController, 91)
    QUORL_DECLARE_TRANSFER()

    static constexpr int16_t kVersion = 5;

    explicit AnimatorController(MemoryLabel label);
    ~AnimatorController() override;
    static void InitializeClass();

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;

    const kinemo::ControllerConstant* GetControllerConstant(bool) const override { return m_Controller; }
    const AnimationSetBindings* GetAnimationSetBindings() const override { return m_AnimationSetBindings; }
    const AnimationClipList& GetAnimationClips() const override { return m_AnimationClips; }
    EngineString GetStringFromHash(uint32_t hash) const override;
    const StateMachineBehaviourList& GetStateMachineBehaviours() const override { return m_StateMachineBehaviours; }
    const StateMachineBehaviourVectorDescription& GetStateMachineBehaviourVectorDescription() const override
    {
        return m_StateMachineBehaviourVectorDescription;
    }
    bool GetMultiThreadedStateMachine() const override { return m_MultiThreadedStateMachine; }
    AnimationClipList GetAnimationClipsCopy() const override { return m_AnimationClips; }

    uint32_t GetControllerSize() const { return m_ControllerSize; }
    const kinemo::memory::ChainedAllocator& GetAllocator() const { return m_Allocator; }

private:
    // Drops a constant that indexes outside its arrays (or that found no memory), with one error.
    void RefuseInconsistentConstant();
    void ReleaseConstant();

    AnimationClipList m_AnimationClips = AnimationClipList(kMemDynamicArray);
    kinemo::memory::ChainedAllocator m_Allocator;
    kinemo::ControllerConstant* m_Controller = nullptr;
    uint32_t m_ControllerSize = 0;
    AnimationSetBindings* m_AnimationSetBindings = nullptr;
    std::map<uint32_t, EngineString> m_TOS;
    bool m_MultiThreadedStateMachine = true;
    StateMachineBehaviourVectorDescription m_StateMachineBehaviourVectorDescription;
    StateMachineBehaviourList m_StateMachineBehaviours = StateMachineBehaviourList(kMemDynamicArray);
};
