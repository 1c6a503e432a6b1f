#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Game/Tween/EasingCurves.h"
#include "Game/Tween/TweenDefaults.h"
#include "Game/Tween/TweenRunner.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Mathf.h"
#include "BaselineRatio.h"
#include "BenchScriptWorld.h"

// The tween engine as game scripts use it, on the whole player started in this process (headless,
// on a bundle of one empty stage, frames at a fixed 1/60 s on an injected clock):
// - 1000 position tweens run from launch to their end over 600 frames of the player loop (rendering
//   skipped), against the same 600 player frames each followed by a plain loop that applies the
//   same curve (ExpoOut, the starters' default) and the same position writes to the same objects;
//   both sides must leave the objects on the goal;
// - the damped step StepPositionToward on 1000 objects in a frame, against a plain loop of three
//   Mathf damped steps and a position write per object.
namespace
{
using QuorlEngine::GameObject;
using QuorlEngine::Transform;
using QuorlEngine::Vector3;

constexpr int kTweenCount = 1000;
constexpr int kFrameCount = 600;
constexpr double kFrameSeconds = benchworld::kFrameSeconds;
constexpr float kTweenSeconds = kFrameCount * kFrameSeconds;
constexpr Vector3 kStart = {0.0f, 0.0f, 0.0f};
constexpr Vector3 kGoal = {10.0f, 5.0f, -3.0f};

// The animated objects, made once; the managed collector sees them through the scene.
const std::vector<GameObject*>& Objects()
{
    static const std::vector<GameObject*> objects = [] {
        benchworld::StartPlayer("TweenBenchBundle", "TweenBenchmark");
        std::vector<GameObject*> made;
        for (int i = 0; i < kTweenCount; ++i)
            made.push_back(GameObject::New(Vaxo::NewStringUtf8("Tweened")));
        return made;
    }();
    return objects;
}

// One player frame at the fixed step, without rendering: the stage has nothing to draw, and the
// headless presentation's waits would only hide the tweens' cost.
void StepFrameWithoutRendering()
{
    scriptworld::InjectedClockSeconds() += kFrameSeconds;
    ShellPlayerLoop(true);
}

void PlaceAtStart(const std::vector<GameObject*>& objects)
{
    for (GameObject* object : objects)
        object->get_transform()->set_position(kStart);
}

// Every object's position, which the two sides of a pair must leave alike.
std::vector<float> PositionsOf(const std::vector<GameObject*>& objects)
{
    std::vector<float> positions;
    for (GameObject* object : objects)
    {
        const Vector3 position = object->get_transform()->get_position();
        positions.insert(positions.end(), { position.x, position.y, position.z });
    }
    return positions;
}

constexpr float kPositionTolerance = 1e-4f;

void CheckEndedOnGoal(benchmark::State& state, const std::vector<GameObject*>& objects)
{
    if (objects.back()->get_transform()->get_position().x != kGoal.x)
        state.SkipWithError("the tweens did not end on their goal");
}

void BM_TweenPositionFrames(benchmark::State& state)
{
    const std::vector<GameObject*>& objects = Objects();
    int frames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        PlaceAtStart(objects);
        state.ResumeTiming();
        for (GameObject* object : objects)
            Game::TweenRunner::TweenPositionTo(object, kGoal, kTweenSeconds);
        for (frames = 0; Game::TweenRunner::Count() > 0; ++frames)
            StepFrameWithoutRendering();
    }
    CheckEndedOnGoal(state, objects);
    QUORL_CHECK_CLOSE_RESULT(state, PositionsOf(objects), kPositionTolerance);
    state.counters["frames"] = frames;
    state.SetItemsProcessed(state.iterations() * kTweenCount * kFrameCount);
}
BENCHMARK(BM_TweenPositionFrames)->Unit(benchmark::kMillisecond);

void BM_PlainCurveLoopInPlayerFrames(benchmark::State& state)
{
    const std::vector<GameObject*>& objects = Objects();
    for (auto _ : state)
    {
        state.PauseTiming();
        PlaceAtStart(objects);
        state.ResumeTiming();
        for (int frame = 1; frame <= kFrameCount; ++frame)
        {
            StepFrameWithoutRendering();
            const float t = static_cast<float>(frame) / kFrameCount;
            // The curve comes near the goal at its end but not onto it: a tween's last frame writes
            // the goal itself.
            const bool last = frame == kFrameCount;
            for (GameObject* object : objects)
            {
                const Vector3 position = last ? kGoal
                                              : Vector3 {Game::EasingCurves::ExpoOut(kStart.x, kGoal.x, t), Game::EasingCurves::ExpoOut(kStart.y, kGoal.y, t),
                                                         Game::EasingCurves::ExpoOut(kStart.z, kGoal.z, t)};
                object->get_transform()->set_position(position);
            }
        }
    }
    CheckEndedOnGoal(state, objects);
    QUORL_CHECK_CLOSE_RESULT(state, PositionsOf(objects), kPositionTolerance);
    state.SetItemsProcessed(state.iterations() * kTweenCount * kFrameCount);
}
BENCHMARK(BM_PlainCurveLoopInPlayerFrames)->Unit(benchmark::kMillisecond);

// What the player's own 600 frames cost with nothing tweening: the floor under the tweens' frames.
void BM_EmptyPlayerFrames(benchmark::State& state)
{
    Objects();
    for (auto _ : state)
        for (int frame = 0; frame < kFrameCount; ++frame)
            StepFrameWithoutRendering();
    state.SetItemsProcessed(state.iterations() * kTweenCount * kFrameCount);
}
BENCHMARK(BM_EmptyPlayerFrames)->Unit(benchmark::kMillisecond);

void BM_StepPositionToward(benchmark::State& state)
{
    const std::vector<GameObject*>& objects = Objects();
    PlaceAtStart(objects);
    const auto step = [&objects] {
        for (GameObject* object : objects)
            Game::TweenRunner::StepPositionToward(object, kGoal, 1.0f);
    };
    for (auto _ : state)
        step();
    state.SetItemsProcessed(state.iterations() * kTweenCount);
    // One step from the start, where the timed steps' count does not matter.
    PlaceAtStart(objects);
    step();
    QUORL_CHECK_CLOSE_RESULT(state, PositionsOf(objects), kPositionTolerance);
}
BENCHMARK(BM_StepPositionToward);

void BM_PlainDampedSteps(benchmark::State& state)
{
    using QuorlEngine::Mathf;
    const std::vector<GameObject*>& objects = Objects();
    PlaceAtStart(objects);
    // The step form's smoothing time for a duration of 1 s.
    const float smoothing = 1.0f * Game::TweenDefaults::stepTimeFactor;
    const auto step = [&objects, smoothing] {
        for (GameObject* object : objects)
        {
            Transform* transform = object->get_transform();
            const Vector3 current = transform->get_position();
            float velocity[3] = {0.0f, 0.0f, 0.0f};
            transform->set_position({Mathf::SmoothDampFrame(current.x, kGoal.x, &velocity[0], smoothing),
                                     Mathf::SmoothDampFrame(current.y, kGoal.y, &velocity[1], smoothing),
                                     Mathf::SmoothDampFrame(current.z, kGoal.z, &velocity[2], smoothing)});
        }
    };
    for (auto _ : state)
        step();
    state.SetItemsProcessed(state.iterations() * kTweenCount);
    PlaceAtStart(objects);
    step();
    QUORL_CHECK_CLOSE_RESULT(state, PositionsOf(objects), kPositionTolerance);
}
BENCHMARK(BM_PlainDampedSteps);
}

QUORL_BASELINE_RATIO(BM_TweenPositionFrames, BM_PlainCurveLoopInPlayerFrames);
QUORL_BASELINE_RATIO(BM_StepPositionToward, BM_PlainDampedSteps);
