// One frame of the legacy animation: 50 Animation components of 20 animated transforms, each
// cross-fading two looping clips, against evaluating the same curves straight into floats (the
// engine should stay within 4x of that): a budget, the frame against its curve evaluation without
// the states, the fade's weights and the transforms written, so the two sides' results differ by
// design (floats blended half and half against transforms at the fade's weights); and one component blending 32 states on the fast path
// against 33 on the general path (the fast one should be faster).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnimationBenchScene.h"
#include "BaselineRatio.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
using animationbench::MakeNode;
using animationbench::Produce;

constexpr int kComponents = 50;
constexpr int kTransformsPerComponent = 20;
constexpr int kFastPathStates = 32;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Cross-fades last this long and turn round every kFramesPerTurn frames, so that both states
// always blend.
constexpr float kFadeSeconds = 1000.0f;
constexpr int kFramesPerTurn = 6000;

// A looping legacy clip moving children "c0".."c<n-1>" along x over two seconds, shifted by phase.
AnimationClip& MakeClip(const std::string& name, int children, float phase)
{
    auto* clip = Produce<AnimationClip>();
    clip->SetName(name.c_str());
    clip->SetLegacy(true);
    for (int i = 0; i < children; ++i)
    {
        Vector3Curve curve;
        curve.path = ("c" + std::to_string(i)).c_str();
        for (int key = 0; key <= 8; ++key)
            curve.curve.AddKey(KeyframeTpl<Vector3f>(key * 0.25f, Vector3f(float(i) + phase * float(key % 3), phase, 0.0f)));
        clip->GetPositionCurves().push_back(curve);
    }
    clip->OnPostLoad(0);
    return *clip;
}

Animation& MakeAnimated(const std::vector<AnimationClip*>& clips)
{
    static int made = 0;
    Transform& root = MakeNode("Animated " + std::to_string(made++), nullptr);
    for (int i = 0; i < kTransformsPerComponent; ++i)
        MakeNode("c" + std::to_string(i), &root);
    auto* animation = Produce<Animation>();
    animation->SetPlayAutomatically(false);
    animation->SetWrapMode(kWrapLoop);
    for (AnimationClip* clip : clips)
        animation->GetAnimations().push_back(PPtr<AnimationClip>(clip->GetInstanceID()));
    root.GetGameObject().AddComponentInternal(animation);
    root.GetGameObject().Activate();
    return *animation;
}

struct CrossFadeScene
{
    AnimationClip* walk;
    AnimationClip* run;
    std::vector<Animation*> components;
};

// Every component plays walk and fades over to run.
CrossFadeScene& CrossFading()
{
    static CrossFadeScene scene = [] {
        animationbench::StartAnimationClasses();
        CrossFadeScene made{&MakeClip("walk", kTransformsPerComponent, 0.5f), &MakeClip("run", kTransformsPerComponent, 1.5f), {}};
        for (int i = 0; i < kComponents; ++i)
        {
            Animation& animation = MakeAnimated({made.walk, made.run});
            animation.Play("walk", kStopSameLayer);
            animation.CrossFade("run", kFadeSeconds, kStopSameLayer);
            animation.UpdateAnimation(0.0);
            made.components.push_back(&animation);
        }
        return made;
    }();
    return scene;
}

void BM_LegacyAnimationCrossFadeFrame(benchmark::State& state)
{
    CrossFadeScene& scene = CrossFading();
    static double time = 0.0;
    static int frames = 0;
    static bool towardsWalk = true;
    for (auto _ : state)
    {
        time += kFrameSeconds;
        if (++frames % kFramesPerTurn == 0)
        {
            for (Animation* animation : scene.components)
                animation->CrossFade(towardsWalk ? "walk" : "run", kFadeSeconds, kStopSameLayer);
            towardsWalk = !towardsWalk;
        }
        for (Animation* animation : scene.components)
            animation->UpdateAnimation(time);
    }
    state.SetItemsProcessed(state.iterations() * kComponents * kTransformsPerComponent);
}
BENCHMARK(BM_LegacyAnimationCrossFadeFrame);

// The same curves evaluated at the same times and blended by two weights into floats.
void BM_EvaluateCrossFadeCurvesIntoFloats(benchmark::State& state)
{
    CrossFadeScene& scene = CrossFading();
    std::vector<float> out(size_t(kComponents) * kTransformsPerComponent * 3);
    double time = 0.0;
    for (auto _ : state)
    {
        time += kFrameSeconds;
        const float t = float(time - 2.0 * std::floor(time / 2.0));
        size_t o = 0;
        for (int c = 0; c < kComponents; ++c)
        {
            for (int i = 0; i < kTransformsPerComponent; ++i)
            {
                const Vector3f a = scene.walk->GetPositionCurves()[i].curve.EvaluateClamp(t);
                const Vector3f b = scene.run->GetPositionCurves()[i].curve.EvaluateClamp(t);
                out[o++] = a.x * 0.5f + b.x * 0.5f;
                out[o++] = a.y * 0.5f + b.y * 0.5f;
                out[o++] = a.z * 0.5f + b.z * 0.5f;
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kComponents * kTransformsPerComponent);
}
BENCHMARK(BM_EvaluateCrossFadeCurvesIntoFloats);
QUORL_BUDGET_RATIO(BM_LegacyAnimationCrossFadeFrame, BM_EvaluateCrossFadeCurvesIntoFloats);

// One component with this many states all blending every curve at different weights.
Animation& Blending(int states)
{
    static std::vector<AnimationClip*> clips;
    animationbench::StartAnimationClasses();
    while (int(clips.size()) < states)
        clips.push_back(&MakeClip("blend" + std::to_string(100 + clips.size()), kTransformsPerComponent, float(clips.size())));
    Animation& animation = MakeAnimated(std::vector<AnimationClip*>(clips.begin(), clips.begin() + states));
    for (int i = 0; i < states; ++i)
        animation.Blend(("blend" + std::to_string(100 + i)).c_str(), 0.2f + 0.01f * float(i), 0.0f);
    animation.UpdateAnimation(0.0);
    return animation;
}

void RunBlendFrames(benchmark::State& state, Animation& animation)
{
    double time = 0.0;
    for (auto _ : state)
    {
        time += kFrameSeconds;
        animation.UpdateAnimation(time);
    }
    state.SetItemsProcessed(state.iterations() * kTransformsPerComponent);
}

void BM_BlendFastPath32States(benchmark::State& state)
{
    static Animation& animation = Blending(kFastPathStates);
    RunBlendFrames(state, animation);
}
BENCHMARK(BM_BlendFastPath32States);

void BM_BlendGeneralPath33States(benchmark::State& state)
{
    static Animation& animation = Blending(kFastPathStates + 1);
    RunBlendFrames(state, animation);
}
BENCHMARK(BM_BlendGeneralPath33States);
// The engine against itself: the fast path of up to 32 blended states against the general one
// that a 33rd state takes (their poses differ by that state).
QUORL_VARIANT_RATIO(BM_BlendFastPath32States, BM_BlendGeneralPath33States);
}
