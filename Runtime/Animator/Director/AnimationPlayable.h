#pragma once
#include <cstdint>

#include "Runtime/Animation/AnimatorEventInfo.h"
#include "Runtime/Animator/Director/Playable.h"
#include "Runtime/Kinemo/AnimationSet.h"
#include "Runtime/Kinemo/AvatarEvaluation.h"
#include "Runtime/Kinemo/ValueArrayPose.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/Blob/KinemoAllocator.h"

class AnimationClip;
class AnimatorControllerPlayable;
class Animator;
class DependentList;
class Object;

// What an animator's bindings give every playable of its graph for one evaluation: the shape and
// defaults of the value array, the avatar and the clips the bindings know.
struct AnimationEvalConstant
{
    const kinemo::ValueArrayConstant* valueArrayConstant = nullptr;
    const kinemo::ValueArray* defaultValues = nullptr;
    const kinemo::AvatarConstant* avatar = nullptr;
    const kinemo::TransformValueIndex* transformValueIndices = nullptr;
    const kinemo::AnimationSetClip* clips = nullptr;
    uint32_t clipCount = 0;
    int32_t gravityWeightIndex = -1;
    uint32_t objectTableStride = 0;
    // Constant transform bindings were left out, so a clip's curve count is the entry's own.
    bool useStoredCurveCounts = false;
    bool genericRootMotion = false;
    bool humanoid = false;
    bool omitSecondPose = false;
};

struct AnimationEvalInput
{
    const kinemo::AvatarInput* avatarInput = nullptr;
    // Additive layers make their clips evaluate as differences from a reference pose.
    bool computeReference = false;
    const kinemo::human::HumanPoseMask* bodyMask = nullptr;
    // What the layers below wrote; null when the graph has nothing to pass through.
    const kinemo::ValueArray* currentValues = nullptr;
};

struct AnimationEvalOutput
{
    kinemo::AnimationNodeOutput* nodeOutput = nullptr;
    bool feetPass = false;
};

// One interval of a clip's playback the animator fires the events of.
struct AnimationEventRecord
{
    AnimationClip* clip = nullptr;
    float toTime = 0.0f;
    float fromTime = 0.0f;
    AnimatorStateInfo stateInfo;
    InstanceID clipInstanceID = 0;
    float weight = 0.0f;
    float speed = 0.0f;
};

using AnimationEventList = dynamic_array<AnimationEventRecord>;
using PlayableClipList = dynamic_array<AnimationClip*>;
using ControllerPlayableList = dynamic_array<AnimatorControllerPlayable*>;

// A playable an animator evaluates into values, root motion and a human pose. Walks over a tree
// visit animation inputs only: a port holding another kind of playable is followed through its
// input 0 until an animation playable (or nothing) is reached.
class AnimationPlayable : public Playable
{
public:
    AnimationPlayable();

    virtual void BindToAnimator(const AnimationEvalConstant& constant);
    virtual void Evaluate(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output) = 0;
    virtual const char* GetTypeName() const { return "AnimationPlayable"; }
    virtual void CollectClips(PlayableClipList& clips);
    // Clears the rebind flag down the tree; source is the node output a captured pose copies.
    virtual void PrepareEvaluation(const AnimationEvalConstant& constant, const kinemo::AnimationNodeOutput* source);
    virtual void CollectEvents(AnimationEventList& events, float weight);
    virtual void CollectControllerPlayables(ControllerPlayableList& playables);
    virtual void BindAnimatorObject(Animator* animator);
    virtual void UnbindAnimatorObject();
    virtual void ReleaseBindings();
    virtual void AddControllerDependent(DependentList& dependents);
    virtual bool NeedsRebind() const;
    virtual Object* GetAnimationSource() const { return nullptr; }
    virtual void SetEventFlags(uint32_t /*flags*/) {}
    // Destroys the animation inputs' trees, then this playable, through the allocator that made them.
    virtual void DestroyTree(kinemo::memory::Allocator& allocator);
    virtual void DestroyWithAllocator(kinemo::memory::Allocator& allocator);

    bool SetInputConnection(Playable* source, int32_t port) override;
    void ReleaseManaged() override;
    ManagedClassPtr GetManagedClass() const override;
    bool IsOfClass(ManagedClassPtr klass) const override;

    // The animation playable input port leads to, or null.
    static AnimationPlayable* FindAnimationInput(const Playable& playable, int32_t port);
    // The playable itself when it is an animation playable, else the first one along input 0.
    static AnimationPlayable* FollowToAnimationPlayable(Playable* playable);
    // Hands the constant to the playable and every animation playable below it.
    static void BindTree(AnimationPlayable& root, const AnimationEvalConstant& constant);
    // Releases the animation inputs' trees, then the playable's own bindings and script object.
    static void ReleaseTree(AnimationPlayable& root);
    // Rewiring done by the state machine or the tree builder, which must not ask for a rebind.
    static bool ConnectWithoutRebind(Playable* source, AnimationPlayable* target, int32_t sourcePort, int32_t targetPort);
    static void DisconnectWithoutRebind(AnimationPlayable* playable, int32_t inputPort);
    // Makes a playable of type T with the allocator; null when no memory is left.
    template<class T, class... Arguments>
    static T* CreateWithAllocator(kinemo::memory::Allocator& allocator, Arguments&&... arguments)
    {
        void* memory = allocator.Allocate(sizeof(T), alignof(T));
        return memory == nullptr ? nullptr : new (memory) T(std::forward<Arguments>(arguments)...);
    }

    bool IsBound() const { return m_Bound; }
    void ClearRebind() { m_Rebind = false; }

protected:
    // Calls visit(input, port) for each animation input in port order.
    template<class Visit>
    void ForEachAnimationInput(Visit&& visit) const
    {
        for (int32_t port = 0; port < GetInputCount(); ++port)
            if (AnimationPlayable* input = FindAnimationInput(*this, port))
                visit(*input, port);
    }
    // The managed class of the engine's Director namespace that stands for this playable.
    virtual const char* GetManagedClassName() const { return "AnimationPlayable"; }

    kinemo::memory::KinemoAllocator m_Allocator { kMemAnimation };
    bool m_Rebind = false;
    bool m_Bound = false;
};

// The frame around the root's evaluation: the output starts empty, and afterwards every value no
// playable wrote gets its default and the motion turns from displacements back into velocities.
void BeginGraphOutput(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output);
void EndGraphOutput(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output);
// The output of a playable that produced nothing: no value written, no motion, rest poses.
void ClearNodeOutput(const AnimationEvalConstant& constant, kinemo::AnimationNodeOutput& output);
