/*
 * Builds small trees of animation playables over one fixed value layout and checks the values and
 * mask they write into a shared node output. Leaves that write fixed numbers take the place of
 * clips, so the expected blends can be worked out by hand. The fixture's Evaluate binds a tree to
 * the shared constant and then evaluates its root; the tests read the result back through
 * FloatValue and FloatMask. Trees handed to Root are destroyed in TearDown, others by the test
 * that made them. The event tests at the end add a muscle clip and a clip asset, joined by a
 * resolver, and move a clip playable between two times to see the interval it reports.
 */
#include <gtest/gtest.h>

#include "DirectorTestSupport.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animator/Director/AnimationClipPlayable.h"
#include "Runtime/Animator/Director/AnimationLayerMixerPlayable.h"
#include "Runtime/Animator/Director/AnimationMixerPlayable.h"
#include "Runtime/Animator/Director/AnimationPosePlayable.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "tests/Runtime/Kinemo/KinemoTestSupport.h"

using namespace kinemo;
using kinemo::math::float4;

namespace
{
// Writes fixed values under a fixed mask: what a clip would have sampled.
class FixedValuesPlayable final : public AnimationPlayable
{
public:
    // The mask needs at least as many entries as the values, since Evaluate indexes both by the
    // number of values. That number must also fit the two floats of the fixture's layout.
    FixedValuesPlayable(std::vector<float> floatValues, std::vector<uint8_t> floatMask, int32_t intValue = 0, float4 rotation = float4(0, 0, 0, 1))
        : floats(std::move(floatValues)), mask(std::move(floatMask)), integer(intValue), quaternion(rotation)
    {
    }

    void Evaluate(const AnimationEvalConstant&, const AnimationEvalInput& input, AnimationEvalOutput& output) override
    {
        AnimationNodeOutput& node = *output.nodeOutput;
        // The fill marks the int and the rotation as written. It has to come before the loop,
        // which then puts the test's own mask on the floats.
        ValueArrayMaskFill(*node.m_ValuesMask, 1);
        for (size_t i = 0; i < floats.size(); ++i)
        {
            node.m_Values->m_FloatValues.Get()[i] = floats[i];
            node.m_ValuesMask->m_FloatValues.Get()[i] = mask[i];
        }
        node.m_Values->m_IntValues.Get()[0] = integer;
        node.m_Values->m_QuaternionValues.Get()[0] = quaternion;
        // Kept so that a test can tell which inputs a layer mixer evaluated as additive ones.
        sawComputeReference = input.computeReference;
        ++evaluations;
    }

    std::vector<float> floats;
    std::vector<uint8_t> mask;
    int32_t integer;
    float4 quaternion;
    bool sawComputeReference = false;
    int evaluations = 0;
};

// Two floats, one int and one rotation, defaults 10 and 20; each test's playables are created
// with the test's allocator and destroyed as one tree.
class AnimationPlayables : public directortest::DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        // The last number of a row counts within its type: 0 and 1 for the floats, then 0 again
        // for the int and the rotation. These are the indices the tests use on the typed arrays.
        valueConstant = kinemotest::MakeConstant(arena, { { 1, 0, kinemo::kFloatValueType, 0 },
                                                          { 2, 0, kinemo::kFloatValueType, 1 },
                                                          { 3, 0, kIntValueType, 0 },
                                                          { 4, 0, kQuaternionValueType, 0 } });
        defaults = CreateValueArray(*valueConstant, allocator);
        // Defaults that differ from zero and from the inputs' values make it visible in a result
        // when a default was blended in.
        defaults->m_FloatValues.Get()[0] = 10.0f;
        defaults->m_FloatValues.Get()[1] = 20.0f;
        defaults->m_QuaternionValues.Get()[0] = float4(0, 0, 0, 1);
        node = CreateAnimationNodeOutput(*valueConstant, false, false, false, allocator);
        // The constant only points at the layout and the defaults. The fixture keeps them alive
        // until the trees that were bound to them are gone.
        constant.valueArrayConstant = valueConstant;
        constant.defaultValues = defaults;
    }
    void TearDown() override
    {
        // Only roots belong in this list. DestroyTree takes the connected inputs along, so an
        // input that was also listed would be destroyed twice.
        for (AnimationPlayable* root : roots)
            root->DestroyTree(playableAllocator);
        DestroyAnimationNodeOutput(node, allocator);
        DestroyValueArray(defaults, allocator);
        DirectorFixture::TearDown();
    }

    template<class T, class... Arguments>
    T* Make(Arguments&&... arguments)
    {
        // Whatever is made here has to be destroyed with the same allocator, which is why
        // DestroyTree is given playableAllocator throughout.
        return AnimationPlayable::CreateWithAllocator<T>(playableAllocator, std::forward<Arguments>(arguments)...);
    }
    template<class T>
    T* Root(T* playable)
    {
        // Returns its argument so that it can be wrapped around Make in one expression.
        roots.push_back(playable);
        return playable;
    }
    static void Feed(Playable* source, Playable* target, float weight)
    {
        // Port -1 appends, so the new input is the last one and its weight goes to index
        // GetInputCount() - 1. A failed assertion leaves only Feed, not the calling test, but it
        // does keep the weight from landing on an older input.
        ASSERT_TRUE(Playable::Connect(source, target, 0, -1));
        Playable::SetInputWeight(target, target->GetInputCount() - 1, weight);
    }
    AnimationEvalOutput Evaluate(AnimationPlayable& root, const AnimationEvalInput& input = {})
    {
        // Binding on every call lets a test connect inputs or choose another clip just before it
        // evaluates. It also means that state a playable has to keep, such as a captured pose,
        // must survive being bound again.
        AnimationPlayable::BindTree(root, constant);
        // The output refers to the fixture's node, so the next call overwrites the values of the
        // previous one.
        AnimationEvalOutput output { node, false };
        root.Evaluate(constant, input, output);
        return output;
    }
    float FloatValue(int i) const { return node->m_Values->m_FloatValues.Get()[i]; }
    uint8_t FloatMask(int i) const { return node->m_ValuesMask->m_FloatValues.Get()[i]; }

    memory::ChainedAllocator arena;
    kinemotest::RecordingAllocator allocator;
    // Apart from the allocator for value arrays, so playables and value data are never released
    // through each other's allocator.
    kinemotest::RecordingAllocator playableAllocator;
    ValueArrayConstant* valueConstant = nullptr;
    ValueArray* defaults = nullptr;
    AnimationNodeOutput* node = nullptr;
    AnimationEvalConstant constant;
    std::vector<AnimationPlayable*> roots;
};

// The first case gives 0.25 * 1 + 0.75 * 3 = 2.5 and 0.25 * 2 + 0.75 * 20 = 15.5, where 20 is the
// default of the second float. With two full weights the sum 4 is not divided by the total weight
// of 2, and the second float stays at A's 2 without any share of the default.
TEST_F(AnimationPlayables, MixerWeighsInputsAndTopsUpWithDefaults)
{
    struct Case
    {
        const char* name;
        float weightA, weightB;
        float expectedFirst, expectedSecond;
        uint8_t expectedMask;
    };
    // A writes both floats (1, 2), B only the first (3): B's missing second value counts as its default.
    const Case cases[] = {
        { "quarter and three quarters", 0.25f, 0.75f, 0.25f * 1 + 0.75f * 3, 0.25f * 2 + 0.75f * 20, 1 },
        { "two full weights sum", 1.0f, 1.0f, 1 + 3, 2, 1 },
        { "all weights zero", 0.0f, 0.0f, 0, 0, 0 },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Not passed to Root, because each case destroys its own tree at the end of the loop body.
        auto* mixer = Make<AnimationMixerPlayable>();
        Feed(Make<FixedValuesPlayable>(std::vector<float> { 1, 2 }, std::vector<uint8_t> { 1, 1 }), mixer, test.weightA);
        Feed(Make<FixedValuesPlayable>(std::vector<float> { 3, 0 }, std::vector<uint8_t> { 1, 0 }), mixer, test.weightB);
        // Starts from a full mask, so the case with zero weights passes only if the mixer clears
        // it.
        ValueArrayMaskFill(*node->m_ValuesMask, 1);
        Evaluate(*mixer);
        EXPECT_EQ(FloatMask(0), test.expectedMask);
        // Without any weight only the mask says that nothing was written, so the values are not
        // compared.
        if (test.expectedMask != 0)
        {
            kinemotest::ExpectNear(FloatValue(0), test.expectedFirst, "first");
            kinemotest::ExpectNear(FloatValue(1), test.expectedSecond, "second");
        }
        mixer->DestroyTree(playableAllocator);
    }
}

TEST_F(AnimationPlayables, MixerTakesHeavierIntAndKeepsOppositeRotations)
{
    auto* mixer = Root(Make<AnimationMixerPlayable>());
    // Normalized this is about (0, 0.447, 0, 0.894). Negating all four components gives the same
    // rotation, so both inputs agree although their numbers are opposite.
    const float4 q = math::Normalize(float4(0.0f, 0.5f, 0.0f, 1.0f));
    const float4 minusQ(-q.x, -q.y, -q.z, -q.w);
    Feed(Make<FixedValuesPlayable>(std::vector<float> { 0, 0 }, std::vector<uint8_t> { 0, 0 }, 7, q), mixer, 0.4f);
    // The int goes to the heavier input as a whole. A weighted mean would be 0.4 * 7 + 0.6 * 9 =
    // 8.2, which is neither input's value.
    Feed(Make<FixedValuesPlayable>(std::vector<float> { 0, 0 }, std::vector<uint8_t> { 0, 0 }, 9, minusQ), mixer, 0.6f);
    Evaluate(*mixer);
    EXPECT_EQ(node->m_Values->m_IntValues.Get()[0], 9);
    const float4 blended = node->m_Values->m_QuaternionValues.Get()[0];
    // Opposite signs of one rotation blend into that rotation, not into nothing.
    EXPECT_NEAR(std::fabs(blended.y), q.y, 1e-5f);
    // The absolute values accept the blend as q or as its negation, which are one rotation.
    EXPECT_NEAR(std::fabs(blended.w), q.w, 1e-5f);
}

TEST_F(AnimationPlayables, MixerWithOneFullInputEvaluatesItStraightThrough)
{
    auto* mixer = Root(Make<AnimationMixerPlayable>());
    auto* only = Make<FixedValuesPlayable>(std::vector<float> { 4, 5 }, std::vector<uint8_t> { 1, 0 });
    Feed(only, mixer, 1.0f);
    Evaluate(*mixer);
    EXPECT_EQ(FloatValue(0), 4.0f);
    // The input's own mask arrives unchanged: the second float is not written, although the input
    // holds a 5 for it.
    EXPECT_EQ(FloatMask(1), 0);
    // Counts the evaluations, so a mixer that evaluated its only input and then blended it in a
    // second pass would fail here.
    EXPECT_EQ(only->evaluations, 1);
}

TEST_F(AnimationPlayables, PassThroughPlayablesAreFollowedThroughTheirFirstInput)
{
    auto* mixer = Root(Make<AnimationMixerPlayable>());
    // Comes from the director and not from playableAllocator, so the mixer's DestroyTree must not
    // reach it.
    Playable* plain = NewPlayable();
    auto* leaf = Make<FixedValuesPlayable>(std::vector<float> { 6, 6 }, std::vector<uint8_t> { 1, 1 });
    ASSERT_TRUE(Playable::Connect(leaf, plain, 0, -1));
    Feed(plain, mixer, 1.0f);
    // The search skips the plain playable, which has no animation output of its own, and returns
    // the leaf below it.
    EXPECT_EQ(AnimationPlayable::FindAnimationInput(*mixer, 0), leaf);
    Evaluate(*mixer);
    EXPECT_EQ(FloatValue(0), 6.0f);
    // The tree is taken apart before anything is destroyed, so that each playable goes back to
    // where it came from: the plain one to the director, the leaf to playableAllocator. The mixer
    // is left without inputs for TearDown.
    Playable::Disconnect(mixer, 0);
    Playable::Disconnect(plain, 0);
    Director().DestroyPlayable(plain);
    leaf->DestroyTree(playableAllocator);
}

TEST_F(AnimationPlayables, LayerMixerAddsAnAdditiveLayerOverItsBase)
{
    auto* layers = Root(Make<AnimationLayerMixerPlayable>());
    auto* base = Make<FixedValuesPlayable>(std::vector<float> { 2, 3 }, std::vector<uint8_t> { 1, 1 });
    auto* additive = Make<FixedValuesPlayable>(std::vector<float> { 1, 0 }, std::vector<uint8_t> { 1, 0 });
    auto* overriding = Make<FixedValuesPlayable>(std::vector<float> { 0, 7 }, std::vector<uint8_t> { 0, 1 });
    // The order of feeding sets the layer index: base 0, additive 1, overriding 2. GetLayerInfo(1)
    // below relies on it.
    Feed(base, layers, 1.0f);
    Feed(additive, layers, 0.5f);
    Feed(overriding, layers, 0.5f);
    layers->GetLayerInfo(1).additive = true;
    Evaluate(*layers);
    // An additive layer is evaluated with a request for its reference, while the base is evaluated
    // as an ordinary pose.
    EXPECT_TRUE(additive->sawComputeReference);
    EXPECT_FALSE(base->sawComputeReference);
    // The additive layer adds its weighted value to the base, 2 + 0.5 * 1 = 2.5. The overriding
    // layer has a zero mask on this float and leaves the sum alone.
    kinemotest::ExpectNear(FloatValue(0), 2.0f + 0.5f * 1.0f, "additive");
    // Here the additive layer is masked off and the overriding one blends with the base by its
    // weight: 0.5 * 7 + 0.5 * 3 = 5.
    kinemotest::ExpectNear(FloatValue(1), 0.5f * 7.0f + 0.5f * 3.0f, "override at half");
    EXPECT_EQ(FloatMask(0), 1);
    EXPECT_EQ(FloatMask(1), 1);
}

TEST_F(AnimationPlayables, LayerMaskKeepsALayerOffTheValuesItExcludes)
{
    auto* layers = Root(Make<AnimationLayerMixerPlayable>());
    Feed(Make<FixedValuesPlayable>(std::vector<float> { 2, 3 }, std::vector<uint8_t> { 1, 1 }), layers, 1.0f);
    // At full weight this layer would replace both floats with 8 and 9; the mask lets only the 9
    // through.
    Feed(Make<FixedValuesPlayable>(std::vector<float> { 8, 9 }, std::vector<uint8_t> { 1, 1 }), layers, 1.0f);
    ValueArrayMask* layerMask = CreateValueArrayMask(*valueConstant, allocator);
    // Only the second entry is set. The test counts on a new mask starting at zero, which excludes
    // the first float.
    layerMask->m_FloatValues.Get()[1] = 1;
    layers->GetLayerInfo(1).valueMask = layerMask;
    Evaluate(*layers);
    EXPECT_EQ(FloatValue(0), 2.0f);
    EXPECT_EQ(FloatValue(1), 9.0f);
    // The mask stays the test's property, so it is released here, after the last evaluation that
    // reads it.
    DestroyValueArrayMask(layerMask, allocator);
}

TEST_F(AnimationPlayables, PoseCapturesOnRequestAndReplaysTheCapture)
{
    auto* pose = Root(Make<AnimationPosePlayable>());
    // Bound by hand because PrepareEvaluation comes before the first call of Evaluate, which would
    // otherwise do the binding.
    AnimationPlayable::BindTree(*pose, constant);
    AnimationNodeOutput* source = CreateAnimationNodeOutput(*valueConstant, false, false, false, allocator);
    // The capture takes over the mask along with the values, so a full mask here is what later
    // shows up as mask 1 in the replay.
    ValueArrayMaskFill(*source->m_ValuesMask, 1);
    source->m_Values->m_FloatValues.Get()[0] = 42.0f;
    pose->PrepareEvaluation(constant, source);   // no request: nothing captured
    Evaluate(*pose);
    EXPECT_EQ(FloatMask(0), 0);
    pose->RequestCapture();
    pose->PrepareEvaluation(constant, source);
    // A capture uses up its request, so one request takes one pose and later preparations leave it
    // alone.
    EXPECT_FALSE(pose->IsCaptureRequested());
    // Changing the source after the capture shows that the pose holds a copy: the replay has to
    // give 42 and not 1.
    source->m_Values->m_FloatValues.Get()[0] = 1.0f;
    Evaluate(*pose);
    EXPECT_EQ(FloatValue(0), 42.0f);
    EXPECT_EQ(FloatMask(0), 1);
    DestroyAnimationNodeOutput(source, allocator);
}

TEST_F(AnimationPlayables, ConnectingAnInputAsksForARebindUntilTheNextPreparation)
{
    auto* mixer = Root(Make<AnimationMixerPlayable>());
    auto* inner = Make<AnimationMixerPlayable>();
    Feed(inner, mixer, 1.0f);
    // Preparing the root clears the request that the first connection raised, which gives the test
    // a known starting point.
    mixer->PrepareEvaluation(constant, nullptr);
    EXPECT_FALSE(mixer->NeedsRebind());
    Feed(Make<FixedValuesPlayable>(std::vector<float> { 1, 1 }, std::vector<uint8_t> { 1, 1 }), inner, 1.0f);
    // The connection was made on the inner mixer, yet it is the root that reports it. A caller
    // therefore only needs to ask the root.
    EXPECT_TRUE(mixer->NeedsRebind());
    mixer->PrepareEvaluation(constant, nullptr);
    EXPECT_FALSE(mixer->NeedsRebind());
    // The same kind of connection through this call leaves the root's request unset, even though
    // the inner mixer has gained an input.
    AnimationPlayable::ConnectWithoutRebind(Make<AnimationMixerPlayable>(), inner, 0, -1);
    EXPECT_FALSE(mixer->NeedsRebind());
}

TEST_F(AnimationPlayables, ClipPlayableAdvancesOncePerUpdateWhilePlaying)
{
    auto* clip = Root(Make<AnimationClipPlayable>());
    FrameData frame;
    frame.updateId = 1;
    frame.lastTime = 0.0;
    frame.time = 0.5;
    clip->PrepareFrame(frame);
    // The second call has the same update id and is ignored. Without that check the time would
    // have moved on by another half second.
    clip->PrepareFrame(frame);
    EXPECT_FLOAT_EQ(float(clip->GetTime()), 0.5f);
    clip->SetPlayState(kPlayStatePaused);
    // A new id makes sure that it is the pause, and not the check for a repeated update, that
    // holds the time.
    frame.updateId = 2;
    clip->PrepareFrame(frame);
    EXPECT_FLOAT_EQ(float(clip->GetTime()), 0.5f);
    clip->SetTime(2.0);
    // SetTime moves the old time into previousTime, so after 0.5 and then 2 the step runs from 0.5
    // to 2. The event tests below build their intervals this way.
    EXPECT_FLOAT_EQ(clip->GetStateFields().previousTime, 0.5f);
}

TEST_F(AnimationPlayables, ClipPlayableRefusesADurationOfItsOwn)
{
    auto* clip = Root(Make<AnimationClipPlayable>());
    directortest::DirectorLogCapture log;
    clip->SetDuration(3.0);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "Cannot set duration on AnimationClipPlayable, the duration is inherited from its AnimationClip");
    // The refused call leaves the duration as it was, which is zero while no clip is set.
    EXPECT_EQ(clip->GetDuration(), 0.0);
}

TEST_F(AnimationPlayables, ClipPlayableWithoutClipWritesNothingOrPassesCurrentValuesThrough)
{
    auto* clip = Root(Make<AnimationClipPlayable>());
    ValueArray* current = CreateValueArray(*valueConstant, allocator);
    current->m_FloatValues.Get()[0] = 5.0f;
    struct Case
    {
        bool writeDefaults;
        const ValueArray* current;
        uint8_t expectedMask;
    };
    // Current values pass through only when the state does not write defaults and there are values
    // to pass. Each of the first two cases lacks one of these conditions.
    for (const Case& test : { Case { true, current, 0 }, Case { false, nullptr, 0 }, Case { false, current, 1 } })
    {
        clip->GetStateFields().writeDefaults = test.writeDefaults;
        AnimationEvalInput input;
        input.currentValues = test.current;
        // Presets the mask to the opposite of what is expected, 1 for an expected 0 and 0 for an
        // expected 1, so an evaluation that leaves the mask untouched fails.
        ValueArrayMaskFill(*node->m_ValuesMask, 1 - test.expectedMask);
        const AnimationEvalOutput output = Evaluate(*clip, input);
        EXPECT_TRUE(output.feetPass);
        EXPECT_EQ(FloatMask(0), test.expectedMask);
        if (test.expectedMask != 0)
        {
            EXPECT_EQ(FloatValue(0), 5.0f);
        }
    }
    DestroyValueArray(current, allocator);
}

TEST_F(AnimationPlayables, ClipPlayableSamplesTheClipItWasBoundTo)
{
    // One constant curve of value 12 driving the second float.
    kinemotest::ClipCurves curves;
    curves.constants = { 12.0f };
    ClipMuscleConstant* muscle = arena.Construct<ClipMuscleConstant>();
    muscle->m_Clip.Set(kinemotest::MakeClip(arena, curves));
    muscle->m_StartTime = 0.0f;
    muscle->m_StopTime = 1.0f;
    AnimationSetClip entry;
    entry.m_Clip = muscle;
    entry.m_CurveCount = 1;
    ASSERT_TRUE(CreateClipValueIndexMap(entry.m_Map, *valueConstant, allocator));
    // Indexed by value and holding the curve: the second float reads curve 0. The first float gets
    // no curve and is expected to show its default with a zero mask.
    entry.m_Map.m_FloatIndex[1] = 0;
    constant.clips = &entry;
    constant.clipCount = 1;

    auto* clip = Root(Make<AnimationClipPlayable>());
    // Only chooses the clip. The playable finds the matching entry among the constant's clips when
    // Evaluate binds it.
    clip->SetStateClip(muscle);
    EXPECT_EQ(clip->GetStateClip(), muscle);
    Evaluate(*clip);
    EXPECT_EQ(clip->GetBoundMuscleClip(), muscle);
    EXPECT_EQ(FloatValue(1), 12.0f);
    EXPECT_EQ(FloatMask(1), 1);
    EXPECT_EQ(FloatValue(0), 10.0f);   // the default where the clip has no curve
    EXPECT_EQ(FloatMask(0), 0);
    // Another clip chosen by the state machine rebinds at the next evaluation; none writes nothing.
    clip->SetStateClip(nullptr);
    Evaluate(*clip);
    EXPECT_EQ(clip->GetBoundMuscleClip(), nullptr);
    EXPECT_EQ(FloatMask(1), 0);
    clip->ReleaseManaged();
    DestroyClipValueIndexMap(entry.m_Map, allocator);
}
}

namespace
{
// Hands every muscle clip the one clip asset of a test.
class SingleClipResolver final : public IAnimationClipResolver
{
public:
    explicit SingleClipResolver(AnimationClip& clip) : m_Clip(clip) {}
    AnimationClip* FindAnimationClip(const ClipMuscleConstant*) const override { return &m_Clip; }

private:
    // Held by reference, so the asset has to outlive the resolver.
    AnimationClip& m_Clip;
};

// A clip asset with one event at its start, played through a muscle clip of the given span whose
// one dense curve drives the second float: 3 at 0 s, 5 at 1 s.
class ClipPlayableEvents : public AnimationPlayables
{
protected:
    void SetUp() override
    {
        // Has to run first, because the steps below use the arena, the layout and the allocator of
        // the base fixture.
        AnimationPlayables::SetUp();
        asset.GetEvents().push_back(AnimationEvent());
        kinemotest::ClipCurves curves;
        // Two frames at one sample per second span exactly one second, so frame 0 lies at 0 s and
        // frame 1 at 1 s.
        curves.denseFrames = 2;
        curves.denseCurves = 1;
        curves.sampleRate = 1.0f;
        curves.denseSamples = { 3.0f, 5.0f };
        muscle = arena.Construct<ClipMuscleConstant>();
        muscle->m_Clip.Set(kinemotest::MakeClip(arena, curves));
        entry.m_Clip = muscle;
        entry.m_CurveCount = 1;
        ASSERT_TRUE(CreateClipValueIndexMap(entry.m_Map, *valueConstant, allocator));
        entry.m_Map.m_FloatIndex[1] = 0;
        // The entry is a member, so the pointer stays good for every evaluation of the test.
        constant.clips = &entry;
        constant.clipCount = 1;
    }
    void TearDown() override
    {
        DestroyClipValueIndexMap(entry.m_Map, allocator);
        AnimationPlayables::TearDown();
    }

    // A clip playable over [0, stop] s that played from one time to the next.
    AnimationClipPlayable* Played(float stop, float from, float to, uint32_t eventFlags)
    {
        // The muscle clip is shared, so each call also changes the span seen by playables made
        // earlier in the same test. Finish with one playable before asking for the next.
        muscle->m_StartTime = 0.0f;
        muscle->m_StopTime = stop;
        auto* clip = Root(Make<AnimationClipPlayable>());
        clip->SetClipResolver(&resolver);
        clip->SetStateClip(muscle);
        clip->SetEventFlags(eventFlags);
        // The first call makes from the current time and the second turns it into the previous
        // time, so the playable holds the step from one to the other without any frame being run.
        clip->SetTime(from);
        clip->SetTime(to);
        return clip;
    }

    // Declared before the resolver that refers to it, so it is constructed first and destroyed
    // last.
    AnimationClip asset { kMemAnimation };
    SingleClipResolver resolver { asset };
    ClipMuscleConstant* muscle = nullptr;
    AnimationSetClip entry;
};
}

TEST_F(ClipPlayableEvents, IntervalsFollowTheEnterFlagAndALengthZeroClipStaysAtZero)
{
    struct Case
    {
        const char* name;
        float stop, from, to;
        uint32_t flags;
        // A weight of zero silences a plain step, but not one that carries the enter flag.
        float weight;
        bool recorded;
        // The enter flag moves the start to just below zero, -1e-6, which brings the event at 0
        // inside the interval. A clip of length 0 ends at 0 however far its time has moved.
        float expectedFrom, expectedTo;
    };
    const Case cases[] = {
        { "a state entered at 0 takes in the event at 0", 1.0f, 0.0f, 0.25f, 1u, 1.0f, true, -1e-6f, 0.25f },
        { "entered without weight still reports", 1.0f, 0.0f, 0.25f, 1u, 0.0f, true, -1e-6f, 0.25f },
        { "a plain step from 0 starts at 0", 1.0f, 0.0f, 0.25f, 0u, 1.0f, true, 0.0f, 0.25f },
        { "a plain step without weight reports nothing", 1.0f, 0.0f, 0.25f, 0u, 0.0f, false, 0.0f, 0.0f },
        { "a clip of length 0 reports from 0 to 0", 0.0f, 0.0f, 0.5f, 0u, 1.0f, true, 0.0f, 0.0f },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        AnimationEventList events(kMemTempAlloc);
        Played(test.stop, test.from, test.to, test.flags)->CollectEvents(events, test.weight);
        // Has to be fatal, because the checks below read the first element.
        ASSERT_EQ(events.size(), test.recorded ? 1u : 0u);
        if (!test.recorded)
            continue;
        EXPECT_EQ(events[0].clip, &asset);
        EXPECT_FLOAT_EQ(events[0].fromTime, test.expectedFrom);
        EXPECT_FLOAT_EQ(events[0].toTime, test.expectedTo);
        // The firing takes events after from and up to to: the event at 0 only with the enter flag.
        EXPECT_EQ(events[0].fromTime < 0.0f && events[0].toTime >= 0.0f, test.flags == 1u);
    }
}

TEST_F(ClipPlayableEvents, AClipOfLengthZeroEvaluatesAtItsStart)
{
    // The time stands at 0.5 s, halfway between the frames with 3 and 5. Getting exactly 3 shows
    // that a clip without length is held at its first frame.
    AnimationClipPlayable* clip = Played(0.0f, 0.25f, 0.5f, 0u);
    Evaluate(*clip);
    EXPECT_EQ(FloatMask(1), 1);
    EXPECT_EQ(FloatValue(1), 3.0f);
    // The same clip one second long samples its later frames.
    clip = Played(1.0f, 0.5f, 1.0f, 0u);
    // At 1 s, the very end of the span, the last frame is sampled; the time does not wrap round to
    // the 3 at the start.
    Evaluate(*clip);
    EXPECT_EQ(FloatValue(1), 5.0f);
}
