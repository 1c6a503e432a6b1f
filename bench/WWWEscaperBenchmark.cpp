/*
 * Measures form encoding of the same megabyte by the managed encoder and by a native loop, and
 * checks that both give the same bytes. The input is generated once from a fixed seed and shared.
 * The managed side needs the scripting runtime started before it can build its input array. Each
 * side hands over a digest of its last output, so the two encoders must agree on every detail,
 * down to the case of the hex digits.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "BaselineRatio.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "ScriptingAPI/WWWEscaper.h"
#include "tests/TestSupport/EngineAreaInternalCalls.h"

// URL-encoding a form body of 1 MB of mixed bytes through the managed WWWEscaper (managed byte
// arrays in and out) against a plain table-driven percent encoder over native buffers.
namespace
{
constexpr size_t kInputSize = 1u << 20;

// Mostly text with spaces and reserved characters, and some bytes above ASCII.
const std::vector<uint8_t>& MixedBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> mixed(kInputSize);
        std::mt19937 random(42);
        const char text[] = "The quick brown fox jumps over the lazy dog & co=1+1/2?";
        // About one byte in eight falls in 0x80 to 0xFF; the rest are drawn from the text. The
        // minus one leaves out the string's terminating zero.
        for (size_t i = 0; i < mixed.size(); ++i)
            mixed[i] = random() % 8 == 0 ? static_cast<uint8_t>(0x80 + random() % 0x80) : static_cast<uint8_t>(text[random() % (sizeof text - 1)]);
        return mixed;
    }();
    return bytes;
}

void StartScriptRuntime()
{
    // The benchmark library may call a benchmark function several times, so a static keeps the
    // startup to one run. The registrations come before the runtime is initialized.
    static const bool ready = [] {
        CurrentThread::InitMainThreadID();
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        const char* arguments[] = { "" };
        AddEngineAreaInternalCalls();
        return InitializeScriptingRuntime("Data/Managed", "Data/Managed", 1, arguments);
    }();
    (void)ready;
}

// The baseline: one lookup table of which bytes pass, written once.
void PlainPercentEncode(const std::vector<uint8_t>& input, std::vector<uint8_t>& output)
{
    static const auto passes = [] {
        std::array<bool, 256> table {};
        // Only letters, digits and - . _ ~ pass. Control bytes, 0x7F and everything from 0x80 stay
        // false. Starting above zero matters, as strchr would find the terminator for 0.
        for (int c = 0x21; c < 0x7F; ++c)
            table[c] = std::strchr(":/?#[]@!$&'()*+,;=\"<>%{}|\\^`", c) == nullptr;
        return table;
    }();
    static constexpr char kDigits[] = "0123456789abcdef";
    output.clear();
    // Clearing keeps the capacity, so later rounds reuse the buffer. Input made up only of escaped
    // bytes would triple in size and still grow it.
    output.reserve(input.size() * 2);
    for (uint8_t b : input)
    {
        // A space becomes a plus, which is why a real plus must be escaped: it comes out as %2b.
        if (b == ' ')
            output.push_back('+');
        else if (passes[b])
            output.push_back(b);
        else
        {
            output.push_back('%');
            output.push_back(static_cast<uint8_t>(kDigits[b >> 4]));
            output.push_back(static_cast<uint8_t>(kDigits[b & 15]));
        }
    }
}
}

static void BM_WWWEscaperURLEncode(benchmark::State& state)
{
    StartScriptRuntime();
    VArrayOf<uint8_t>* input = QuorlEngine::NewByteArray(MixedBytes().data(), MixedBytes().size());
    VArrayOf<uint8_t>* encoded = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(encoded = QuorlEngine::WWWEscaper::URLEncode(input));
    // Taken after the timed loop, so the digest costs the measurement nothing.
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(VArrayElements<uint8_t>(encoded), size_t(Vaxo::ArrayLength(encoded))));
    // Counts input bytes, so the rate does not depend on how much the output grows.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kInputSize));
}
BENCHMARK(BM_WWWEscaperURLEncode)->Unit(benchmark::kMillisecond);

static void BM_PlainPercentEncode(benchmark::State& state)
{
    std::vector<uint8_t> output;
    for (auto _ : state)
    {
        PlainPercentEncode(MixedBytes(), output);
        benchmark::DoNotOptimize(output.data());
    }
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(output.data(), output.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kInputSize));
}
BENCHMARK(BM_PlainPercentEncode)->Unit(benchmark::kMillisecond);

QUORL_BASELINE_RATIO(BM_WWWEscaperURLEncode, BM_PlainPercentEncode);
