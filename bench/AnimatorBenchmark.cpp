// One frame of 200 generic animators, each driving 20 transforms from dense clips through a
// two-state controller (state machines, one job batch of evaluation, the write-back), against 200
// legacy Animation components playing the same curves on the same hierarchies (the animators
// should stay within 3x of them). The legacy curves' tangents make them linear between keys, as
// the dense clip's samples are, and both sides check they pose every child alike at one time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "AnimationBenchScene.h"
#include "BaselineRatio.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorController.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Core/Hash/NameHash.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
using animationbench::MakeNode;
using animationbench::Produce;
using animationbench::StartAnimationClasses;

constexpr int kCharacters = 200;
constexpr int kTransformsPerCharacter = 20;
// Nine keys a quarter of a second apart span (9 - 1) * 0.25 = 2 seconds.
constexpr int kKeys = 9;
constexpr float kKeySeconds = 0.25f;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The sides keep time their own ways (the animator a float state time, the legacy side a double).
constexpr float kPoseTolerance = 1e-3f;

// The object read from its fields as the data builder stores them, then loaded.
template<class T>
T& LoadDescribed(const char* className, const std::string& fieldsJson)
{
    // The text describes a single object, which is why its bytes are taken from objects[0] and its
    // layout from the first entry of types below.
    std::string text = R"({"bigEndian": false, "objects": [{"pathID": 1, "class": ")";
    text += className;
    text += R"(", "fields": )";
    text += fieldsJson;
    text += "}]}";
    rapidjson::Document json;
    json.Parse(text.c_str());
    SerializedFileDescription description;
    std::string error;
    DataBuilder::Describe(json, description, error);
    T* object = Produce<T>();
    MemoryBlockReader stream(description.objects[0].bytes.data(), description.objects[0].bytes.size());
    TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemBaseObject);
    // The layout has to be set before the transfer, because the reader matches the stored fields
    // by it. OnPostLoad comes last, once the fields are filled in.
    reader.SetStoredLayout(description.types.begin()->second, 0);
    object->VirtualTransfer(reader);
    object->OnPostLoad(0);
    return *object;
}

// Child i of a character stands at key k at (i + phase·(k mod 3), phase, 0).
Vector3f KeyPosition(int child, int key, float phase)
{
    // With phase 0.5 the x offsets over the nine keys are 0, 0.5, 1, 0, 0.5, 1, 0, 0.5, 1. Key 8
    // therefore differs from key 0 and the pose jumps where the clip loops, so poses taken right
    // at that point would differ widely for a tiny difference in time.
    return Vector3f(float(child) + phase * float(key % 3), phase, 0.0f);
}

std::string ChildName(int child)
{
    // The nodes, the hashed paths of the dense clip and the text paths of the legacy clip all take
    // their names from here, so they have to agree for the curves to find their children.
    return "c" + std::to_string(child);
}

// A looping two-second clip of dense position curves for the children.
AnimationClip& MakeDenseClip(float phase)
{
    std::string bindings, samples;
    for (int i = 0; i < kTransformsPerCharacter; ++i)
        bindings += std::string(i == 0 ? "" : ", ") + R"({"path": )" + std::to_string(kinemo::NameHash(ChildName(i))) +
                    R"(, "attribute": 1, "classID": 4, "customType": 0, "isPPtrCurve": 0})";
    // Samples run key by key, and within a key child by child in the order of the bindings, three
    // floats each. Child 3's x at key 2 is number 2 * 60 + 3 * 3 = 129 of the 540 values.
    for (int key = 0; key < kKeys; ++key)
        for (int i = 0; i < kTransformsPerCharacter; ++i)
        {
            const Vector3f p = KeyPosition(i, key, phase);
            // std::to_string keeps six decimals, which loses nothing here: with phases 0.5 and 1.5
            // every coordinate is a multiple of 0.5.
            samples += std::string(samples.empty() ? "" : ", ") + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z);
        }
    // The stop time 2 and the sample rate 4 are written out by hand and must follow kKeys and
    // kKeySeconds: (9 - 1) * 0.25 = 2 and 1 / 0.25 = 4.
    return LoadDescribed<AnimationClip>("AnimationClip", R"({"m_Name": "Dense", "m_Legacy": false, "m_MuscleClipSize": 65536,
        "m_MuscleClip": {"m_StopTime": 2, "m_LoopTime": true, "m_Clip": {"data": {"m_StreamedClip": {"curveCount": 0},
        "m_DenseClip": {"m_FrameCount": )" + std::to_string(kKeys) + R"(, "m_CurveCount": )" + std::to_string(3 * kTransformsPerCharacter) +
        R"(, "m_SampleRate": 4, "m_BeginTime": 0, "m_SampleArray": [)" + samples + R"(]}, "m_ConstantClip": {"data": []}}}},
        "m_ClipBindingConstant": {"genericBindings": [)" + bindings + "]}}");
}

std::string Hash(const std::string& name)
{
    // Decimal text, ready to be spliced into the JSON as a number.
    return std::to_string(kinemo::NameHash(name));
}

// Idle plays clip 0; a trigger nobody sets would take it to Run, which plays clip 1. A node's
// duration scales its clip's length: 1 plays the clip at its own pace, as the legacy side does.
AnimatorController& MakeTwoStateController(AnimationClip& idle, AnimationClip& run)
{
    // The clip number is an index into m_AnimationClips below, and the path hashes start with the
    // layer's name, "Base Layer". An empty transitions string gives a state that has no way out of
    // its own.
    const auto state = [](const std::string& name, int clip, const std::string& transitions) {
        return R"({"data": {"m_TransitionConstantArray": [)" + transitions + R"(], "m_BlendTreeConstantIndexArray": [0],
            "m_BlendTreeConstantArray": [{"data": {"m_NodeArray": [{"data": {"m_ClipID": )" + std::to_string(clip) + R"(, "m_Duration": 1}}]}}],
            "m_NameID": )" + Hash(name) + R"(, "m_PathID": )" + Hash("Base Layer." + name) + R"(, "m_FullPathID": )" + Hash("Base Layer." + name) +
               R"(, "m_Speed": 1, "m_Loop": true, "m_WriteDefaultValues": true}})";
    };
    // The condition finds its trigger by the hash of "Go", which must equal the m_ID in
    // m_ValueArray. Destination 1 is the second entry of m_StateConstantArray, so the order of the
    // states below matters.
    const std::string toRun = R"({"data": {"m_ConditionConstantArray": [{"data": {"m_ConditionMode": 1, "m_EventID": )" + Hash("Go") +
                              R"(}}], "m_DestinationState": 1, "m_ID": 1, "m_TransitionDuration": 0, "m_HasExitTime": false}})";
    // The reference carries the clip's instance ID as its file ID, so the clips must exist before
    // the controller is described.
    const auto reference = [](const Object& clip) { return R"({"m_FileID": )" + std::to_string(clip.GetInstanceID()) + R"(, "m_PathID": 0})"; };
    return LoadDescribed<AnimatorController>("AnimatorController", R"({"m_Name": "Two States", "m_ControllerSize": 8192, "m_Controller": {
        "m_LayerArray": [{"data": {"m_StateMachineIndex": 0, "m_StateMachineMotionSetIndex": 0, "m_SkeletonMask": {"data": {"m_Data": []}},
                                   "m_Binding": )" + Hash("Base Layer") + R"(, "m_DefaultWeight": 1}}],
        "m_StateMachineArray": [{"data": {"m_StateConstantArray": [)" + state("Idle", 0, toRun) + ", " + state("Run", 1, "") +
        R"(], "m_DefaultState": 0, "m_MotionSetCount": 1}}],
        "m_Values": {"data": {"m_ValueArray": [{"m_ID": )" + Hash("Go") + R"(, "m_TypeID": 0, "m_Type": 9, "m_Index": 0}]}},
        "m_DefaultValues": {"data": {"m_BoolValues": [false]}}},
        "m_TOS": [], "m_AnimationClips": [)" + reference(idle) + ", " + reference(run) +
        R"(], "m_StateMachineBehaviours": [], "m_MultiThreadedStateMachine": false})");
}

AnimationClip& MakeLegacyClip(float phase)
{
    auto* clip = Produce<AnimationClip>();
    clip->SetName("Legacy");
    clip->SetLegacy(true);
    for (int i = 0; i < kTransformsPerCharacter; ++i)
    {
        Vector3Curve curve;
        curve.path = ChildName(i).c_str();
        for (int key = 0; key < kKeys; ++key)
        {
            const Vector3f value = KeyPosition(i, key, phase);
            // A tangent is the slope to the neighbouring key, which makes the Hermite curve a
            // straight line. For child 0 with phase 0.5, key 2 has x = 1 after 0.5, so its in
            // slope is (1 - 0.5) / 0.25 = 2, and its out slope towards key 3 at 0 is -4. The first
            // in slope and the last out slope belong to no segment and stay zero.
            const Vector3f in = key == 0 ? Vector3f() : (value - KeyPosition(i, key - 1, phase)) / kKeySeconds;
            const Vector3f out = key + 1 == kKeys ? Vector3f() : (KeyPosition(i, key + 1, phase) - value) / kKeySeconds;
            curve.curve.AddKey(KeyframeTpl<Vector3f>(float(key) * kKeySeconds, value, in, out));
        }
        clip->GetPositionCurves().push_back(curve);
    }
    // Called after all curves are in place, as LoadDescribed does after reading the fields.
    clip->OnPostLoad(0);
    return *clip;
}

// A character's root with its children, not yet active.
GameObject& MakeCharacter()
{
    // The counter runs on across both scenes, so no two roots share a name. The children's names
    // repeat from one character to the next, since the clips address them by name.
    static int made = 0;
    Transform& root = MakeNode("Character " + std::to_string(made++), nullptr);
    for (int i = 0; i < kTransformsPerCharacter; ++i)
        MakeNode(ChildName(i), &root);
    return root.GetGameObject();
}

std::vector<DirectorProcessEntry>& AnimatorScene()
{
    // Built once and kept, because the library may call the benchmark function several times while
    // it looks for an iteration count. The animators then play on from where the previous call
    // left them.
    static std::vector<DirectorProcessEntry> entries = [] {
        StartAnimationClasses();
        // Clip 0 uses the same phase as the legacy clip, and clip 1 a different one. An animator
        // that wrongly ended up in Run would have y at 1.5 instead of 0.5 and fail the pose check.
        AnimatorController& controller = MakeTwoStateController(MakeDenseClip(0.5f), MakeDenseClip(1.5f));
        std::vector<DirectorProcessEntry> made;
        for (int i = 0; i < kCharacters; ++i)
        {
            GameObject& character = MakeCharacter();
            auto* animator = Produce<Animator>();
            character.AddComponentInternal(animator);
            character.Activate();
            animator->SetRuntimeAnimatorController(&controller);
            // The entry is filled in after the controller is set, so that it holds the playable
            // made for this controller.
            made.push_back({ animator->GetGraph(), animator, 0, animator->GetControllerPlayable() });
        }
        return made;
    }();
    return entries;
}

std::vector<Animation*>& LegacyScene()
{
    static std::vector<Animation*> components = [] {
        StartAnimationClasses();
        AnimationClip& clip = MakeLegacyClip(0.5f);
        std::vector<Animation*> made;
        for (int i = 0; i < kCharacters; ++i)
        {
            GameObject& character = MakeCharacter();
            auto* animation = Produce<Animation>();
            // Automatic play is off so that the explicit Play below is what starts the clip. It
            // names the clip "Legacy", which must match the name given in MakeLegacyClip.
            animation->SetPlayAutomatically(false);
            animation->SetWrapMode(kWrapLoop);
            animation->GetAnimations().push_back(PPtr<AnimationClip>(clip.GetInstanceID()));
            character.AddComponentInternal(animation);
            character.Activate();
            animation->Play("Legacy", kStopSameLayer);
            made.push_back(animation);
        }
        return made;
    }();
    return components;
}

// Every character's children's positions, character after character.
template<class Components>
std::vector<float> ChildPositions(const Components& components)
{
    std::vector<float> positions;
    for (const Component* component : components)
    {
        // The positions come out as x, y, z per child in child order, 200 * 20 * 3 = 12000 floats.
        // The two sides can be compared value by value only because MakeCharacter builds both
        // hierarchies in the same order.
        const auto* root = static_cast<const Transform*>(component->GetGameObject().FindTransformComponent());
        for (int i = 0; i < root->GetChildCount(); ++i)
        {
            const Vector3f p = root->GetChild(i).GetLocalPosition();
            positions.insert(positions.end(), { p.x, p.y, p.z });
        }
    }
    return positions;
}

// After the timed frames both sides pose their characters this far into the next loop of the clip.
constexpr double kCheckedLoopTime = 0.3;
// The length of one pass of the clip, 8 * 0.25 = 2 seconds.
constexpr double kLoopSeconds = (kKeys - 1) * kKeySeconds;

double NextCheckedTime(double time)
{
    // From 5.1 seconds this gives (floor(2.55) + 1) * 2 + 0.3 = 6.3. The result is always later
    // than the given time, by more than 0.3 and at most 2.3 seconds, so neither side has to play
    // backwards. The offset 0.3 lies between the keys at 0.25 and 0.5, so the check covers
    // interpolation too: with phase 0.5 the x offset is 0.6 there.
    return (std::floor(time / kLoopSeconds) + 1.0) * kLoopSeconds + kCheckedLoopTime;
}

// The time step goes into the state machines alone. Both passes work from the times these have
// reached, so every state machine must be updated before the first pass.
void AnimatorFrame(std::vector<DirectorProcessEntry>& entries, float deltaTime)
{
    for (const DirectorProcessEntry& entry : entries)
        static_cast<AnimatorControllerPlayable*>(entry.root)->UpdateStateMachines(deltaTime);
    Animator::FirstPass(entries);
    Animator::SecondPass(entries);
}

// Gives ChildPositions a list of components, the form it already gets from the legacy side.
std::vector<const Component*> AnimatorsOf(const std::vector<DirectorProcessEntry>& entries)
{
    std::vector<const Component*> animators;
    for (const DirectorProcessEntry& entry : entries)
        animators.push_back(entry.player);
    return animators;
}
}

static void BM_AnimatorFrame(benchmark::State& state)
{
    std::vector<DirectorProcessEntry>& entries = AnimatorScene();
    for (auto _ : state)
        AnimatorFrame(entries, kFrameSeconds);
    state.SetItemsProcessed(state.iterations() * kCharacters * kTransformsPerCharacter);
    AnimatorStateInfo played;
    static_cast<AnimatorControllerPlayable*>(entries[0].root)->GetAnimatorStateInfo(0, 0, played);
    // Normalized time counts in clip lengths, so the product is in seconds: 2.55 * 2 = 5.1. The
    // untimed frame that follows advances by just the gap to the checked time, whatever number of
    // frames was measured.
    const double time = double(played.normalizedTime) * double(played.length);
    AnimatorFrame(entries, float(NextCheckedTime(time) - time));
    QUORL_CHECK_CLOSE_RESULT(state, ChildPositions(AnimatorsOf(entries)), kPoseTolerance);
}
// Evaluation runs as jobs, so wall-clock time is measured; the calling thread's CPU time would
// leave out work done on other threads.
BENCHMARK(BM_AnimatorFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void BM_LegacyAnimationFrame(benchmark::State& state)
{
    std::vector<Animation*>& components = LegacyScene();
    // Static like the scene itself: UpdateAnimation takes an absolute time, and starting from zero
    // on a later call would send the running animations back.
    static double time = 0.0;
    for (auto _ : state)
    {
        time += kFrameSeconds;
        for (Animation* animation : components)
            animation->UpdateAnimation(time);
    }
    state.SetItemsProcessed(state.iterations() * kCharacters * kTransformsPerCharacter);
    // Both sides stop after different numbers of frames, so each is moved to the same point of the
    // loop before its poses are compared.
    time = NextCheckedTime(time);
    for (Animation* animation : components)
        animation->UpdateAnimation(time);
    QUORL_CHECK_CLOSE_RESULT(state, ChildPositions(components), kPoseTolerance);
}
BENCHMARK(BM_LegacyAnimationFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The goal 0.33 is the limit of 3x seen from the other side: if the legacy frame takes 100
// microseconds, the animators may take about 300.
QUORL_BASELINE_RATIO_GOAL(BM_AnimatorFrame, BM_LegacyAnimationFrame, 0.33);
