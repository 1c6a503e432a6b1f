#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Runtime/Animator/Director/AnimationClipPlayable.h"
#include "Runtime/Animator/Director/AnimationPlayable.h"
#include "Runtime/Kinemo/ControllerConstant.h"
#include "Runtime/Kinemo/ControllerMemory.h"
#include "Runtime/Kinemo/StateMachineInput.h"

class AnimationLayerMixerPlayable;
struct StateMachineBehaviourAudience;
class RuntimeAnimatorController;

// Result codes of the parameter operations; the animator adds kParameterNotInitialized.
enum AnimatorParameterResult : int32_t
{
    kParameterSucceeded = 1,
    kParameterTypeMismatch = 2,
    kParameterNotFound = 4,
    kParameterPlayableInvalid = 8,
    kParameterDrivenByCurve = 16,
    kParameterNotInitialized = 64,
};

// Plays one animator controller: it owns the animator's run-time state of the controller, builds
// the fixed tree the state machines drive (a layer mixer; per layer a motion-set mixer over the
// current-state mixer, the next-state mixer and an interruption pose; per state mixer one clip
// playable per blend tree slot and a pose), steps the state machines each frame and turns their
// results into layer weights. It is the sender of the state machines' behaviour messages.
class AnimatorControllerPlayable final : public AnimationPlayable, public kinemo::IStateMachineBehaviourSender, public IAnimationClipResolver
{
public:
    AnimatorControllerPlayable();
    ~AnimatorControllerPlayable() override;

    // The same controller again does nothing; another one rebuilds the data and the tree.
    void SetController(RuntimeAnimatorController* controller);
    RuntimeAnimatorController* GetController() const { return m_Controller; }
    void UpdateStateMachines(float deltaTime);
    void AdvanceFirstEvaluation();
    // The state machines stepped outside the director's frame (an animator catching up): the first
    // evaluation counts as begun once time passes, or at once for a disabled animator.
    void AdvanceDirectly(float deltaTime, bool animatorDisabled);
    void SetSpeed(float speed);

    int32_t GetLayerCount() const;
    // Whether the layer asks for an IK pass; false for a layer the controller does not have.
    bool LayerHasIKPass(int32_t layer) const;
    // Logs "Invalid Layer Index" for a layer out of range of a valid playable.
    bool ValidateLayerIndex(int32_t layer) const;
    bool IsInTransition(int32_t layer) const;
    const kinemo::StateMachineMemory& GetLayerStateMachineMemory(int32_t layer) const;
    // which: 0 current, 1 next (only during a transition), 2 exit.
    bool GetAnimatorStateInfo(int32_t layer, int32_t which, AnimatorStateInfo& info) const;
    bool FillAnimatorStateInfo(int32_t layer, uint32_t stateIndex, AnimatorStateInfo& info) const;
    AnimationLayerMixerPlayable* GetLayerMixer() const;

    int32_t GetFloat(uint32_t id, float& value) const;
    int32_t SetFloat(uint32_t id, float value);
    int32_t GetInteger(uint32_t id, int32_t& value) const;
    int32_t SetInteger(uint32_t id, int32_t value);
    int32_t GetBool(uint32_t id, bool& value) const;
    int32_t SetBool(uint32_t id, bool value);
    int32_t ResetTrigger(uint32_t id);
    int32_t SetTrigger(uint32_t id);

    // The state machines' behaviour messages come through here.
    bool IsValid() const override { return m_Memory != nullptr; }
    bool HasBehaviours() const override { return !m_BehaviourInstances.empty(); }
    void SendStateMachineMessage(int32_t message, uint32_t fullPathID, int32_t layerIndex) override;
    const dynamic_array<InstanceID>& GetBehaviourInstances() const { return m_BehaviourInstances; }
    // Delivers the state messages of the given bits the last step left on each layer's current and
    // next state to their behaviours; true when a behaviour method ran.
    bool DeliverStateMessages(int32_t messageMask);

    AnimationClip* FindAnimationClip(const kinemo::ClipMuscleConstant* muscleClip) const override;

    bool IsJobSafe() const override;
    void PrepareFrame(const FrameData& frame) override;
    void SetPlayState(PlayState state) override;
    void ReleaseManaged() override;

    void Evaluate(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output) override;
    void CollectClips(PlayableClipList& clips) override;
    void PrepareEvaluation(const AnimationEvalConstant& constant, const kinemo::AnimationNodeOutput* source) override;
    void CollectControllerPlayables(ControllerPlayableList& playables) override;
    void BindAnimatorObject(Animator* animator) override;
    void UnbindAnimatorObject() override;
    void ReleaseBindings() override;
    void AddControllerDependent(DependentList& dependents) override;
    Object* GetAnimationSource() const override;

protected:
    const char* GetManagedClassName() const override { return "AnimatorControllerPlayable"; }

private:
    enum class ParameterAccess
    {
        kRead,
        kWrite,
    };

    StateMachineBehaviourAudience BehaviourAudience() const;
    // The first clip of a state playable the last step left messages on.
    static const AnimationClipPlayable* FirstMessagedClip(const Playable* statePlayable);
    void RebuildFromController();
    void ReleaseControllerData();
    void DestroyGraph();
    void BuildGraph();
    void BuildLayer(AnimationLayerMixerPlayable& layerMixer, uint32_t stateMachine, uint32_t motionSet);
    void CheckControllerChanged();
    void StepStateMachine(uint32_t stateMachine, float deltaTime);
    void WriteLayerWeights();
    void CopyCurveDrivenParameters(const AnimationEvalConstant& constant, const kinemo::AnimationNodeOutput& output);
    // The parameter's value constant when the id names one of the accepted kinds; else the result code.
    int32_t FindParameter(uint32_t id, std::initializer_list<uint32_t> kinds, ParameterAccess access, const kinemo::ValueConstant*& found) const;
    // The parameter's element in the controller's values (group is the value array's member of its
    // kind); null with the result code when it cannot be read or written.
    template<class Group>
    auto* ParameterSlot(uint32_t id, std::initializer_list<uint32_t> kinds, ParameterAccess access, Group group, int32_t& result) const;
    const int32_t* ParameterCurveTable() const;
    template<class T>
    T* MakePlayable();

    RuntimeAnimatorController* m_Controller = nullptr;
    const kinemo::ControllerConstant* m_Constant = nullptr;
    kinemo::ControllerInput* m_Input = nullptr;
    kinemo::ControllerMemory* m_Memory = nullptr;
    kinemo::ControllerWorkspace* m_Workspace = nullptr;
    // Parentheses: braces would take the label for a first InstanceID.
    dynamic_array<InstanceID> m_BehaviourInstances = dynamic_array<InstanceID>(kMemDynamicArray);
    Animator* m_Animator = nullptr;
    // The root of the tree built for the controller, its only input.
    AnimationLayerMixerPlayable* m_LayerMixer = nullptr;
    // [state machine][motion set]: the motion-set mixer the state machine drives.
    std::vector<std::vector<Playable*>> m_MotionSetMixers;
    // The controller's clips by clip id, as muscle clips for the state machines and as assets.
    std::vector<const kinemo::ClipMuscleConstant*> m_MuscleClips;
    std::vector<AnimationClip*> m_ClipAssets;
};
