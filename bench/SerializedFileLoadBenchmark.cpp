// Loading serialized files of 1k, 10k and 100k small objects (0.5, 5 and 50 MB) through the
// persistent manager (open, produce, read, integrate), against reading the same bytes with read()
// in the same run. The objects' memory comes from the engine's allocators as in the player. The
// cost per object ("per_object") should not grow with the count, and a load should reach half the
// throughput of read(). A load maps the file and reads its objects in place. Both sides count the
// CPU time of the whole process: a file that cannot be mapped is read on the read manager's
// thread, and on a shared machine real time would count other programs' turns on the core. A second pair destroys 10k and 100k objects of one open file and
// lists the file again, against destroying as many objects of no file: the ratio should not fall
// as the count grows.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Tools/DataBuilder/SerializedFileWriter.h"
#include "BaselineRatio.h"
#include "EngineMainThread.h"

namespace
{
constexpr size_t kPayloadSize = 500;

class SmallAsset : public Object
{
    QUORL_DECLARE_OBJECT_CLASS(SmallAsset, Object, 321)
    QUORL_DECLARE_TRANSFER()

    explicit SmallAsset(MemoryLabel label) : Object(label) {}

    int32_t m_Index = 0;
    float m_Weight = 0;
    dynamic_array<uint8_t> m_Payload;
};

template<class TransferVisitor>
void SmallAsset::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Index, "m_Index");
    transfer.Transfer(m_Weight, "m_Weight");
    transfer.Transfer(m_Payload, "m_Payload");
}

QUORL_IMPLEMENT_OBJECT_CLASS(SmallAsset)
QUORL_IMPLEMENT_TRANSFER(SmallAsset)

void RegisterBenchmarkClasses()
{
    static const bool registered = [] {
        RegisterObjectClasses();
        RegisterMonoClasses();
        ClassRegistry::InitializeAllClasses();
        SmallAsset::InitClassRecord();
        ClassRegistry::InitializeAllClasses();
        return true;
    }();
    (void)registered;
}

// Writes a file of objectCount objects to the temporary folder.
std::string MakeBenchmarkFile(int objectCount)
{
    RegisterBenchmarkClasses();
    const std::string made = (std::filesystem::temp_directory_path() /
                              ("quorl-bench-small-assets-" + std::to_string(objectCount) + ".assets"))
                                 .string();
    SmallAsset asset(kMemBaseObject);
    asset.m_Payload.resize_initialized(kPayloadSize, 7);
    SerializedFileDescription description;
    description.typeTrees = false;
    BuildTypeTree(asset, description.types[SmallAsset::kClassID], kTransferNoOptions);
    for (int i = 0; i < objectCount; ++i)
    {
        asset.m_Index = i;
        dynamic_array<uint8_t> bytes;
        WriteObjectToBytes(asset, bytes, kTransferReadWriteFromSerializedFile);
        description.objects.push_back({i + 1, SmallAsset::kClassID, SmallAsset::kClassID, -1, {bytes.begin(), bytes.end()}});
    }
    const std::vector<uint8_t> file = WriteSerializedFile(description);
    std::ofstream(made, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return made;
}

// Each file is made once per process.
const std::string& BenchmarkFile(int objectCount)
{
    static std::map<int, std::string> paths;
    auto found = paths.find(objectCount);
    if (found == paths.end())
        found = paths.emplace(objectCount, MakeBenchmarkFile(objectCount)).first;
    return found->second;
}

void DestroyLoadedAssets()
{
    std::vector<Object*> assets;
    Object::FindAllObjectsOfClass(SmallAsset::kClassID, assets, false);
    for (Object* asset : assets)
        Object::DestroyAndFree(asset);
}

// As a plain loader reads a file: open it, ask its size (the load maps it after the same
// question), read it all into a buffer of that size, close it.
void ReadWholeFile(const std::string& path, std::vector<uint8_t>& buffer)
{
    const int descriptor = open(path.c_str(), O_RDONLY);
    struct stat info;
    if (fstat(descriptor, &info) == 0)
        buffer.resize(size_t(info.st_size));
    size_t done = 0;
    for (ssize_t got; done < buffer.size() && (got = read(descriptor, buffer.data() + done, buffer.size() - done)) > 0;)
        done += static_cast<size_t>(got);
    close(descriptor);
}

// Both sides read their file once before timing, so each is timed from the page cache.
const std::string& WarmBenchmarkFile(int objectCount)
{
    const std::string& path = BenchmarkFile(objectCount);
    std::vector<uint8_t> buffer(std::filesystem::file_size(path));
    ReadWholeFile(path, buffer);
    return path;
}

void BM_ReadBytesWithRead(benchmark::State& state)
{
    const std::string& path = WarmBenchmarkFile(static_cast<int>(state.range(0)));
    std::vector<uint8_t> buffer(std::filesystem::file_size(path));
    for (auto _ : state)
    {
        ReadWholeFile(path, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}
BENCHMARK(BM_ReadBytesWithRead)->Arg(1000)->Arg(10000)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_LoadWholeFileAndIntegrate(benchmark::State& state)
{
    const std::string& path = WarmBenchmarkFile(static_cast<int>(state.range(0)));
    CreateVirtualFileSystem();
    CreatePersistentManager();
    for (auto _ : state)
    {
        LoadProgress progress;
        GetPersistentManager().LoadWholeFile(path, nullptr, nullptr, -1, PersistentManager::kPreallocateIDs, progress);
        GetPersistentManager().IntegrateAllPending();
        state.PauseTiming();
        DestroyLoadedAssets();
        GetPersistentManager().CloseFile(path, true);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
    state.counters["per_object"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    DestroyPersistentManager();
    DestroyVirtualFileSystem();
}
BENCHMARK(BM_LoadWholeFileAndIntegrate)->Arg(1000)->Arg(10000)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The timed work of both destroy benchmarks.
void DestroyAssetsThenListFile(const std::string& path)
{
    DestroyLoadedAssets();
    std::vector<int64_t> localIDs;
    std::vector<int> classIDs;
    GetPersistentManager().ListObjectsOfFile(path, localIDs, classIDs);
    benchmark::DoNotOptimize(localIDs.data());
}

// Destroying every object of a file that stays open, then listing the file as a reload of it does:
// each destroyed object is recorded against the file and the listing looks every object of the
// file up in that record.
void BM_DestroyObjectsOfAnOpenFileThenList(benchmark::State& state)
{
    const std::string& path = WarmBenchmarkFile(static_cast<int>(state.range(0)));
    CreateVirtualFileSystem();
    CreatePersistentManager();
    for (auto _ : state)
    {
        state.PauseTiming();
        LoadProgress progress;
        // Without preallocated ids the objects stay persistent, as objects loaded on demand are.
        GetPersistentManager().LoadWholeFile(path, nullptr, nullptr, -1, 0, progress);
        GetPersistentManager().IntegrateAllPending();
        state.ResumeTiming();
        DestroyAssetsThenListFile(path);
        state.PauseTiming();
        GetPersistentManager().CloseFile(path, true);
        state.ResumeTiming();
    }
    DestroyPersistentManager();
    DestroyVirtualFileSystem();
}
BENCHMARK(BM_DestroyObjectsOfAnOpenFileThenList)->Arg(10000)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same number of objects destroyed without belonging to a file, and the same file listed with
// nothing destroyed in it.
void BM_DestroyObjectsOfNoFileThenList(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string& path = WarmBenchmarkFile(count);
    CreateVirtualFileSystem();
    CreatePersistentManager();
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
            Object::Produce(SmallAsset::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
        state.ResumeTiming();
        DestroyAssetsThenListFile(path);
    }
    DestroyPersistentManager();
    DestroyVirtualFileSystem();
}
BENCHMARK(BM_DestroyObjectsOfNoFileThenList)->Arg(10000)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

QUORL_BASELINE_RATIO_GOAL(BM_LoadWholeFileAndIntegrate, BM_ReadBytesWithRead, 0.5);
QUORL_BASELINE_RATIO(BM_DestroyObjectsOfAnOpenFileThenList, BM_DestroyObjectsOfNoFileThenList);

int main(int argc, char** argv) { return RunBenchmarksOnEngineMainThread(argc, argv); }
