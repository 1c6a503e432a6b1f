#pragma once
#include <map>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Services/DependentList.h"

class AnimationClip;
class MonoBehaviour;
struct AnimationSetBindings;
struct StateMachineBehaviourVectorDescription;
namespace kinemo
{
struct ControllerConstant;
}

using AnimationClipList = dynamic_array<PPtr<AnimationClip>>;
using StateMachineBehaviourList = dynamic_array<PPtr<MonoBehaviour>>;

// What an animator and its controller playable ask of a controller. Users (animators) link their
// dependent list here and hear "OnDidModifyAnimatorController" when the controller or one of its
// clips changes or goes; the controller links itself to each clip it plays.
class RuntimeAnimatorController : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(RuntimeAnimatorController, NamedObject, 93)
    QUORL_DECLARE_TRANSFER()

    explicit RuntimeAnimatorController(MemoryLabel label);

    void CleanupBeforeDelete() override;

    // The constant blob; null when the asset has none.
    virtual const kinemo::ControllerConstant* GetControllerConstant(bool forPlayback) const = 0;
    // The bindings of all clips together; null before the controller is ready.
    virtual const AnimationSetBindings* GetAnimationSetBindings() const = 0;
    virtual const AnimationClipList& GetAnimationClips() const = 0;
    // The name behind a hash of the blob; "" for a hash without a name.
    virtual EngineString GetStringFromHash(uint32_t hash) const = 0;
    virtual const StateMachineBehaviourList& GetStateMachineBehaviours() const = 0;
    virtual const StateMachineBehaviourVectorDescription& GetStateMachineBehaviourVectorDescription() const = 0;
    virtual bool GetMultiThreadedStateMachine() const = 0;
    // No controller class of this engine has an evaluation object.
    virtual const void* GetEvaluationObject() const { return nullptr; }
    // Links this controller to every clip it plays (a clip listed twice is linked twice).
    virtual void RebuildClipLinks();
    virtual AnimationClipList GetAnimationClipsCopy() const = 0;

    // Links the user's list and the users list both ways.
    void LinkUser(DependentList& user) { m_Users.Connect(user); }
    DependentList& GetUsers() { return m_Users; }
    const DependentList& GetClipLinks() const { return m_ClipLinks; }

private:
    DependentList m_Users;
    DependentList m_ClipLinks;
};

template<class TransferVisitor>
void RuntimeAnimatorController::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
}
