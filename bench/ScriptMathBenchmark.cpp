/*
 * Times four loops, a script and an engine side for each of two operations, over inputs that both
 * sides generate from the same formula. Each input array is built on first use and fetched before
 * the timed loop, so building it is not measured. Every pass folds the whole array into one total,
 * and the total of the last pass is digested as raw bytes. The ratios at the end pair each script
 * loop with its engine counterpart.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "BaselineRatio.h"

// Quaternion products and vector normalisation over 1M values through the scripts' value types,
// against the same operations of the engine's math library: both must reach the same bits.
namespace
{
constexpr int kValueCount = 1000000;

// A plain function rather than a lambda: a lambda is implicitly constexpr, so the compiler tried to
// run the million-value loop at compile time to constant-initialise the static (13 s, 2 GB).
template<class T, class Make>
std::vector<T> MakeValues(Make make)
{
    std::vector<T> made;
    made.reserve(kValueCount);
    // The input cycles every 1000 values and stays between 0.1 and about 1.1: i = 1250 gives 250 *
    // 0.001 + 0.1 = 0.35.
    for (int i = 0; i < kValueCount; ++i)
        made.push_back(make(float(i % 1000) * 0.001f + 0.1f));
    return made;
}

// Each lambda has a type of its own, so each caller gets its own static array, filled once and
// then shared by later runs.
template<class T, class Make>
const std::vector<T>& Values(Make make)
{
    static const std::vector<T> values = MakeValues<T>(make);
    return values;
}

const std::vector<QuorlEngine::Quaternion>& ScriptRotations() { return Values<QuorlEngine::Quaternion>([](float f) { return QuorlEngine::Quaternion { f, 0.5f - f, 0.25f, 0.8f }; }); }
const std::vector<Quaternionf>& EngineRotations() { return Values<Quaternionf>([](float f) { return Quaternionf(f, 0.5f - f, 0.25f, 0.8f); }); }
// With f at least 0.1 no vector has zero length; f = 0.35 gives (0.35, 0.7, 2.65).
const std::vector<QuorlEngine::Vector3>& ScriptVectors() { return Values<QuorlEngine::Vector3>([](float f) { return QuorlEngine::Vector3 { f, 2.0f * f, 3.0f - f }; }); }
const std::vector<Vector3f>& EngineVectors() { return Values<Vector3f>([](float f) { return Vector3f(f, 2.0f * f, 3.0f - f); }); }
}

static void BM_ScriptQuaternionProducts(benchmark::State& state)
{
    const auto& rotations = ScriptRotations();
    QuorlEngine::Quaternion total;
    for (auto _ : state)
    {
        // Restarting in every pass keeps the result independent of the iteration count, which can
        // differ between the two sides.
        total = QuorlEngine::Quaternion::get_identity();
        for (const QuorlEngine::Quaternion& rotation : rotations)
            total = total * rotation;
        benchmark::DoNotOptimize(total);
    }
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(&total, sizeof total));
}
BENCHMARK(BM_ScriptQuaternionProducts);

static void BM_EngineQuaternionProducts(benchmark::State& state)
{
    const auto& rotations = EngineRotations();
    Quaternionf total;
    for (auto _ : state)
    {
        // Must equal the script side's identity, w last, or the digests part.
        total = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
        for (const Quaternionf& rotation : rotations)
            total = total * rotation;
        benchmark::DoNotOptimize(total);
    }
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(&total, sizeof total));
}
BENCHMARK(BM_EngineQuaternionProducts);

static void BM_ScriptVectorNormalize(benchmark::State& state)
{
    const auto& vectors = ScriptVectors();
    float sum = 0.0f;
    for (auto _ : state)
    {
        sum = 0.0f;
        for (const QuorlEngine::Vector3& vector : vectors)
            sum += QuorlEngine::Vector3::Normalize(vector).x;
        benchmark::DoNotOptimize(sum);
    }
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(&sum, sizeof sum));
}
BENCHMARK(BM_ScriptVectorNormalize);

static void BM_EngineVectorNormalize(benchmark::State& state)
{
    const auto& vectors = EngineVectors();
    float sum = 0.0f;
    for (auto _ : state)
    {
        // Float addition depends on order, so both sides must add from zero in array order to
        // match bit for bit.
        sum = 0.0f;
        for (const Vector3f& vector : vectors)
            sum += Normalize(vector).x;
        benchmark::DoNotOptimize(sum);
    }
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(&sum, sizeof sum));
}
BENCHMARK(BM_EngineVectorNormalize);

QUORL_BASELINE_RATIO(BM_ScriptQuaternionProducts, BM_EngineQuaternionProducts);
QUORL_BASELINE_RATIO(BM_ScriptVectorNormalize, BM_EngineVectorNormalize);
