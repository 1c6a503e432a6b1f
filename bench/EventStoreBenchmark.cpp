// 10k analytics events through the event store to disk, 300 per block, against writing the same
// block lines with one write, fsync and rename per block in the same run. Both must leave every
// event on disk.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "BaselineRatio.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Network/CloudServices/CloudJobScheduler.h"
#include "Runtime/Network/CloudServices/DataProducer.h"
#include "Runtime/Network/CloudServices/EventEntry.h"

using namespace QuorlEngine::CloudWebService;

namespace
{
constexpr int kStoredEventCount = 10000;
// The 10000 events make 33 full blocks and a last one of 100, so 34 in all.
constexpr int kEventsPerBlock = 300;
constexpr const char* kStoreFolder = "quorl-bench-eventstore";
// Each benchmark has its own folder, because StoredEvents counts everything beneath the one it is
// given.
constexpr const char* kLinesFolder = "quorl-bench-eventlines";

std::string EventText(int index)
{
    // StoredEvents searches for the quoted name level_done, so the name must stay the same in both
    // places and occur once per event.
    return "{\"type\":\"custom\",\"msg\":{\"name\":\"level_done\",\"ts\":1700000000" + std::to_string(index % 1000) +
           ",\"custom_params\":{\"level\":" + std::to_string(index) + "}}}";
}

std::string FreshFolder(const char* name)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    // Clearing the folder keeps files of an earlier iteration or run out of the later count.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// How many events the files under a folder hold: each event names its level once.
uint64_t StoredEvents(const std::string& folder)
{
    uint64_t events = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder))
    {
        if (!file.is_regular_file())
            continue;
        std::ifstream in(file.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t at = text.find("\"level_done\""); at != std::string::npos; at = text.find("\"level_done\"", at + 1))
            ++events;
    }
    return events;
}

// Returns once every job scheduled before the call has run.
void Drain(CloudJobScheduler& scheduler)
{
    std::promise<void> done;
    // The wait ends only when the scheduler runs this marker job, so the scheduler must be started
    // before Drain is called and stopped only after it.
    scheduler.Schedule([](void* data) { static_cast<std::promise<void>*>(data)->set_value(); }, &done);
    done.get_future().wait();
}

void BM_EventStoreToDisk(benchmark::State& state)
{
    CreateVirtualFileSystem();
    // The texts are made ahead of the loop, so formatting them is not part of the measured time.
    const std::vector<std::string> texts = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kStoredEventCount; ++i)
            made.push_back(EventText(i));
        return made;
    }();
    for (auto _ : state)
    {
        // Clearing the folder and starting the scheduler and session are left out of the time;
        // queueing, stopping the session and draining are measured.
        state.PauseTiming();
        const std::string archive = FreshFolder(kStoreFolder);
        CloudJobScheduler scheduler;
        scheduler.Start();
        DataProducer store;
        store.Init(archive, &scheduler);
        store.StartSession(R"({"sessionid":"1","platform":"rUzozoDidizo"})", kEventsPerBlock, 3600);
        state.ResumeTiming();
        for (const std::string& text : texts)
        {
            EventEntry* entry = EventEntry::Create(text, 0);
            store.QueueEvent(entry);
            // The loop gives up the entry right after queueing it and must not touch it from here
            // on.
            entry->Release();
        }
        // The session stops before the drain, so jobs scheduled by the stop are waited for as well
        // and their work counts in the time.
        store.StopSession(true);
        Drain(scheduler);
        state.PauseTiming();
        // The store was given a pointer to the scheduler, so it is reset while the scheduler still
        // runs.
        store.SetState(DataProducer::kUninitialized);
        scheduler.Stop();
        // The timer has to be running when an iteration ends, because the next one begins by
        // pausing it.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStoredEventCount);
    // Each iteration starts from an empty folder, so this counts the last iteration's events
    // alone, 10000 when all were stored.
    QUORL_CHECK_RESULT(state, StoredEvents((std::filesystem::temp_directory_path() / kStoreFolder).string()));
}
// Wall-clock time is used because work handed to the scheduler and waits for the disk would not
// show in the calling thread's processor time.
BENCHMARK(BM_EventStoreToDisk)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BlockLinesWithOneWritePerBlock(benchmark::State& state)
{
    const std::vector<std::string> texts = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kStoredEventCount; ++i)
            made.push_back(EventText(i));
        return made;
    }();
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::string folder = FreshFolder(kLinesFolder);
        state.ResumeTiming();
        // The block number serves as the file name, so the files run from 0 to 33.
        for (int first = 0, block = 0; first < kStoredEventCount; first += kEventsPerBlock, ++block)
        {
            std::string lines;
            // The minimum cuts the last block short: from first = 9900 it stops at 10000 instead
            // of 10200, which would run past the texts.
            for (int i = first; i < std::min(first + kEventsPerBlock, kStoredEventCount); ++i)
                lines += texts[i] + "\n";
            const std::string path = folder + "/" + std::to_string(block);
            // The data is written and synced under a temporary name and renamed afterwards, so the
            // final name does not appear before its contents have been synced.
            const std::string temporary = path + ".tmp";
            const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            const ssize_t written = ::write(descriptor, lines.data(), lines.size());
            benchmark::DoNotOptimize(written);
            ::fsync(descriptor);
            ::close(descriptor);
            ::rename(temporary.c_str(), path.c_str());
        }
    }
    state.SetItemsProcessed(state.iterations() * kStoredEventCount);
    QUORL_CHECK_RESULT(state, StoredEvents((std::filesystem::temp_directory_path() / kLinesFolder).string()));
}
BENCHMARK(BM_BlockLinesWithOneWritePerBlock)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace

QUORL_BASELINE_RATIO(BM_EventStoreToDisk, BM_BlockLinesWithOneWritePerBlock);
