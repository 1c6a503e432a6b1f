// Making and serialising 10k deviceInfo events against writing the same JSON with RapidJSON's
// writer directly, in the same run.
#include <benchmark/benchmark.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <string>

#include "BaselineRatio.h"
#include "Runtime/Network/Connect/CloudServiceEvent.h"

namespace
{
constexpr int kQueuedEventCount = 10000;

void BM_DeviceInfoEvents(benchmark::State& state)
{
    size_t bytes = 0;
    // Ends up holding the text of event 9999, the same in each iteration, so the digest does not
    // depend on how many iterations ran.
    std::string last;
    for (auto _ : state)
    {
        for (int i = 0; i < kQueuedEventCount; ++i)
        {
            QuorlEngine::Connect::DeviceInfoEvent event;
            JsonAccessor& msg = event.Msg();
            // The digest covers the raw text, so names, values and their order have to agree with
            // what the RapidJSON side writes.
            msg.SetString("make", "Quorl");
            msg.SetString("model", "Linux x86_64");
            msg.SetString("os_ver", "Debian 12");
            msg.SetString("engine_ver", "5.4.0b21");
            msg.SetString("system_memory_size", "24000");
            msg.SetString("deviceid", "4f1c2d3e4f1c2d3e4f1c2d3e4f1c2d3e");
            msg.SetUInt("device_info_hash", 123456789u + i);
            msg.SetBool("debug_build", false);
            // The RapidJSON side writes ts before changed, so for these two the order in the text
            // is not the order of the calls here.
            event.MarkChanged("os_ver");
            event.SetTimestamp(1700000000000ull + i);
            std::string text;
            // The 1 and "analytics" show up in the outer type, which the RapidJSON side spells out
            // as analytics.deviceInfo.v1.
            event.ToJson(text, 1, "analytics");
            // Reads the length before the move below can empty the string.
            bytes += text.size();
            if (i == kQueuedEventCount - 1)
                last = std::move(text);
        }
    }
    benchmark::DoNotOptimize(bytes);
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(last.data(), last.size()));
    state.SetItemsProcessed(state.iterations() * kQueuedEventCount);
}
BENCHMARK(BM_DeviceInfoEvents)->Unit(benchmark::kMillisecond);

void BM_RapidJsonWriterDirectly(benchmark::State& state)
{
    size_t bytes = 0;
    std::string last;
    for (auto _ : state)
    {
        for (int i = 0; i < kQueuedEventCount; ++i)
        {
            // A new buffer and writer for each event, as the other side makes a new event each
            // time. A StringBuffer keeps its contents until cleared, so a shared one would run the
            // texts together.
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            writer.StartObject();
            writer.Key("type");
            writer.String("analytics.deviceInfo.v1");
            writer.Key("msg");
            writer.StartObject();
            // The first element spells out its pair type because the list's element type is
            // deduced from it; the bare braces after it have no type of their own.
            for (const auto& [key, value] : { std::pair<const char*, const char*> { "type", "deviceInfo" }, { "make", "Quorl" }, { "model", "Linux x86_64" },
                                              { "os_ver", "Debian 12" }, { "engine_ver", "5.4.0b21" }, { "system_memory_size", "24000" },
                                              { "deviceid", "4f1c2d3e4f1c2d3e4f1c2d3e4f1c2d3e" } })
            {
                writer.Key(key);
                writer.String(value);
            }
            writer.Key("device_info_hash");
            writer.Uint(123456789u + i);
            writer.Key("debug_build");
            writer.Bool(false);
            writer.Key("ts");
            // Needs the 64-bit call: 1700000000000 is far above the 32-bit limit of 4294967295.
            writer.Uint64(1700000000000ull + i);
            writer.Key("changed");
            writer.StartArray();
            writer.String("os_ver");
            writer.EndArray();
            writer.EndObject();
            writer.EndObject();
            std::string text(buffer.GetString(), buffer.GetSize());
            bytes += text.size();
            if (i == kQueuedEventCount - 1)
                last = std::move(text);
        }
    }
    benchmark::DoNotOptimize(bytes);
    // Both sides must write the same text for the last event.
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(last.data(), last.size()));
    state.SetItemsProcessed(state.iterations() * kQueuedEventCount);
}
BENCHMARK(BM_RapidJsonWriterDirectly)->Unit(benchmark::kMillisecond);
} // namespace

QUORL_BASELINE_RATIO(BM_DeviceInfoEvents, BM_RapidJsonWriterDirectly);
