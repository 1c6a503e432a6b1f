#include <benchmark/benchmark.h>
#include <gc/gc.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Bus/TextCases.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "BaselineRatio.h"
#include "BenchScriptWorld.h"

// The game's message bus on the whole player started in this process:
// - Broadcast to 8 and 64 listeners with 0 and 450 message slots held by pending messages, against
//   a plain loop of the same interface calls to the same listeners (goal: within 3x);
// - the per-frame Update with 0, 100 and 499 pending messages of which none is due, against a scan
//   of a 500-entry bool array (goal: within 2x);
// - telling the 13 menu texts apart through the per-class dictionary, against a chain of text
//   comparisons.
// The broadcast and update runs count the managed bytes allocated per message (the bus allocates
// none once its tables exist).
namespace
{
using Bus = Game::MessageDispatcher;

constexpr int32_t kListenedChannel = 5;
constexpr int32_t kPendingChannel = 6;
constexpr float kNeverDue = 1.0e6f;

struct BenchListener : VObject
{
    int32_t received;
    void OnMessage(int32_t /*slot*/) { ++received; }
};

constexpr const char* kBenchImage = "GameBusBench.dll";

void RegisterBusBenchImage()
{
    Vaxo::Class<BenchListener>(kBenchImage, "", "BenchListener")
        .Implements<Game::IMessageListener>()
        .Field<&BenchListener::received>("received")
        .Method<&BenchListener::OnMessage>("OnMessage");
    Vaxo::FinishImage(kBenchImage);
}

VArrayOf<VObject*>* s_Listeners = nullptr;
const Vaxo::StaticRoot kListenersRoot {&s_Listeners};

// The bus with `listeners` listeners on the listened channel and `pending` messages waiting.
void SetUpBus(int32_t listeners, int32_t pending)
{
    benchworld::StartPlayer("GameBusBenchBundle", "GameBusBenchmark", kBenchImage, &RegisterBusBenchImage);
    if (Bus::messages == nullptr)
        Bus::Init();
    for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(s_Listeners); ++i)
        Bus::RemoveListener(Vaxo::ArrayAt<VObject*>(s_Listeners, i));
    Bus::CancelAllPending();
    s_Listeners = Vaxo::NewArrayOf<VObject*>(listeners);
    for (int32_t i = 0; i < listeners; ++i)
    {
        VObject* listener = Vaxo::NewObject(VClassOf<BenchListener>::Get());
        Vaxo::ArrayAt<VObject*>(s_Listeners, i) = listener;
        Bus::AddListener(listener, kListenedChannel);
    }
    for (int32_t i = 0; i < pending; ++i)
        Bus::SendAfter(kPendingChannel, Game::GameText<Game::EffectExpiredText>(), kNeverDue);
}

// Deliveries a side's listeners did not get: each listener must have received one call an iteration.
uint64_t MissedDeliveries(const benchmark::State& state, int32_t listeners)
{
    int64_t received = 0;
    for (int32_t i = 0; i < listeners; ++i)
        received += static_cast<BenchListener*>(Vaxo::ArrayAt<VObject*>(s_Listeners, i))->received;
    return uint64_t(int64_t(state.iterations()) * listeners - received);
}

std::string BusArguments(const benchmark::State& state, int arguments)
{
    std::string text;
    for (int at = 0; at < arguments; ++at)
        text += "/" + std::to_string(state.range(at));
    return text;
}

void CountManagedBytes(benchmark::State& state, size_t before, int64_t messages)
{
    state.counters["managed_bytes_per_message"] = static_cast<double>(GC_get_total_bytes() - before) / static_cast<double>(messages);
}

void BM_Broadcast(benchmark::State& state)
{
    const auto listeners = static_cast<int32_t>(state.range(0));
    SetUpBus(listeners, static_cast<int32_t>(state.range(1)));
    VString* text = Game::GameText<Game::PanelTapText>();
    const size_t before = GC_get_total_bytes();
    for (auto _ : state)
        Bus::Broadcast(kListenedChannel, text, 1, 1.0f, {0.0f, 0.0f, 0.0f});
    CountManagedBytes(state, before, state.iterations());
    QUORL_CHECK_RESULT_AT(state, BusArguments(state, 2), MissedDeliveries(state, listeners));
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(BM_Broadcast)->Args({8, 0})->Args({8, 450})->Args({64, 0})->Args({64, 450});

void BM_PlainInterfaceCalls(benchmark::State& state)
{
    const auto listeners = static_cast<int32_t>(state.range(0));
    SetUpBus(listeners, static_cast<int32_t>(state.range(1)));
    std::vector<VObject*> targets;
    for (int32_t i = 0; i < listeners; ++i)
        targets.push_back(Vaxo::ArrayAt<VObject*>(s_Listeners, i));
    for (auto _ : state)
        for (VObject* target : targets)
            Vaxo::Via<Game::IMessageListener>(target)->OnMessage(0);
    QUORL_CHECK_RESULT_AT(state, BusArguments(state, 2), MissedDeliveries(state, listeners));
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(BM_PlainInterfaceCalls)->Args({8, 0})->Args({8, 450})->Args({64, 0})->Args({64, 450});

void BM_UpdateNoneDue(benchmark::State& state)
{
    SetUpBus(0, static_cast<int32_t>(state.range(0)));
    const size_t before = GC_get_total_bytes();
    for (auto _ : state)
        Bus::Update();
    CountManagedBytes(state, before, state.iterations());
    // Both sides must count the pending messages' slots as used.
    uint64_t used = 0;
    for (int32_t i = 0; i < Bus::kCapacity; ++i)
        used += Vaxo::ArrayAt<bool>(Bus::messageFree, i) ? 0 : 1;
    QUORL_CHECK_RESULT_AT(state, BusArguments(state, 1), used);
    state.SetItemsProcessed(state.iterations() * Bus::kCapacity);
}
BENCHMARK(BM_UpdateNoneDue)->Arg(0)->Arg(100)->Arg(499);

void BM_PlainFlagScan(benchmark::State& state)
{
    std::array<bool, Bus::kCapacity> free {};
    for (int32_t i = static_cast<int32_t>(state.range(0)); i < Bus::kCapacity; ++i)
        free[i] = true;
    int32_t used = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(free.data());
        used = 0;
        for (bool slotFree : free)
            used += slotFree ? 0 : 1;
        benchmark::DoNotOptimize(used);
    }
    QUORL_CHECK_RESULT_AT(state, BusArguments(state, 1), uint64_t(used));
    state.SetItemsProcessed(state.iterations() * Bus::kCapacity);
}
BENCHMARK(BM_PlainFlagScan)->Arg(0)->Arg(100)->Arg(499);

// The 13 menu actions, as senders post them.
const std::array<VString*, 13>& MenuTexts()
{
    using namespace Game;
    static const std::array<VString*, 13> texts = {
        GameText<GameQuitText>(),   GameText<MenuShowText>(), GameText<ButtonsUpText>(),    GameText<ButtonsDownText>(), GameText<TitleUpText>(),
        GameText<TitleDownText>(),  GameText<TitleDropText>(), GameText<LinkText>(),        GameText<ScreenFourText>(),  GameText<AchievementsText>(),
        GameText<IdleText>(),       GameText<ComposedLinkText>(), GameText<ButtonsResetText>(),
    };
    return texts;
}

Game::TextCaseTable* s_MenuCases = nullptr;
const Vaxo::StaticRoot kMenuCasesRoot {&s_MenuCases};

int32_t MenuCaseByDictionary(VString* text)
{
    using namespace Game;
    return TextCase<When<0, GameQuitText>, When<1, MenuShowText>, When<2, ButtonsUpText>, When<3, ButtonsDownText>, When<4, TitleUpText>,
                    When<5, TitleDownText>, When<6, TitleDropText>, When<7, LinkText>, When<8, ScreenFourText>, When<9, AchievementsText>,
                    When<10, IdleText>, When<11, ComposedLinkText>, When<12, ButtonsResetText>>(s_MenuCases, text);
}

int32_t MenuCaseByComparisons(VString* text)
{
    const std::array<VString*, 13>& known = MenuTexts();
    for (int32_t number = 0; number < static_cast<int32_t>(known.size()); ++number)
        if (Vaxo::StringEquals(text, known[number]))
            return number;
    return -1;
}

// Each side answers the case numbers it gives the 13 texts, as one number: both must tell them
// apart alike.
template<int32_t (*Dispatch)(VString*)>
uint64_t RunTextDispatch(benchmark::State& state)
{
    benchworld::StartPlayer("GameBusBenchBundle", "GameBusBenchmark", kBenchImage, &RegisterBusBenchImage);
    const std::array<VString*, 13>& texts = MenuTexts();
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Dispatch(texts[next]));
        next = next + 1 == texts.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
    uint64_t cases = 0;
    for (VString* text : texts)
        cases = cases * 16 + uint64_t(Dispatch(text) + 1);
    return cases;
}

void BM_TextDispatchByDictionary(benchmark::State& state) { QUORL_CHECK_RESULT(state, RunTextDispatch<&MenuCaseByDictionary>(state)); }
BENCHMARK(BM_TextDispatchByDictionary);

void BM_TextDispatchByComparisons(benchmark::State& state) { QUORL_CHECK_RESULT(state, RunTextDispatch<&MenuCaseByComparisons>(state)); }
BENCHMARK(BM_TextDispatchByComparisons);
}

QUORL_BASELINE_RATIO(BM_Broadcast, BM_PlainInterfaceCalls);
QUORL_BASELINE_RATIO(BM_UpdateNoneDue, BM_PlainFlagScan);
QUORL_BASELINE_RATIO(BM_TextDispatchByDictionary, BM_TextDispatchByComparisons);
