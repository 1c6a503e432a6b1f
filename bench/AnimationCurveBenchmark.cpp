// Curve evaluation at slowly advancing times (as animation does): the cached Evaluate against
// the uncached Hermite evaluation that searches the keys every time; both must sum to the same bits.
#include <benchmark/benchmark.h>

#include "Runtime/Core/Math/Curves/AnimationCurve.h"
#include "BaselineRatio.h"

namespace
{
const int kSamples = 10000;

AnimationCurve MakeCurve()
{
    AnimationCurve curve;
    for (int i = 0; i < 64; ++i)
        curve.AddKey(Keyframe(float(i), float(i % 7), 0.5f, -0.25f));
    curve.SetPostInfinity(kCurveWrapRepeat);
    return curve;
}
}

static void BM_CurveEvaluateCached(benchmark::State& state)
{
    const AnimationCurve curve = MakeCurve();
    float sum = 0.0f;
    for (auto _ : state)
    {
        sum = 0.0f;
        for (int i = 0; i < kSamples; ++i)
            sum += curve.Evaluate(i * 0.01f);
        benchmark::DoNotOptimize(sum);
    }
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(&sum, sizeof sum));
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_CurveEvaluateCached);

static void BM_CurveEvaluateUncached(benchmark::State& state)
{
    const AnimationCurve curve = MakeCurve();
    float sum = 0.0f;
    for (auto _ : state)
    {
        sum = 0.0f;
        for (int i = 0; i < kSamples; ++i)
            sum += curve.HermiteEvaluate(i * 0.01f);
        benchmark::DoNotOptimize(sum);
    }
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(&sum, sizeof sum));
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_CurveEvaluateUncached);

QUORL_BASELINE_RATIO(BM_CurveEvaluateCached, BM_CurveEvaluateUncached);
