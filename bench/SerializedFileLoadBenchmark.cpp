// Loading serialized files of 1k, 10k and 100k small objects (0.5, 5 and 50 MB) through the
// persistent manager (open, produce, read, integrate), against reading the same bytes with read()
// in the same run, and against the plain-loader floor: the least a loader of the same file does
// (read() it whole, parse its object table with the engine's own parser, then copy each object's
// fields into one array of objects in identifier order and its payload into one block). The load
// should cost at most 5x the floor an object; both sides must hold every object's index afterwards
// (scripts/load-instructions.py counts the same two sides' instructions an object). The objects'
// memory comes from the engine's allocators as in the player. The cost per object ("per_object")
// should not grow with the count, and a load should reach half the throughput of read(). A load
// maps the file and reads its objects in place. Both sides count the CPU time of the whole process:
// a file that cannot be mapped is read on the read manager's thread, and on a shared machine real
// time would count other programs' turns on the core. Both sides take their memory anew every
// iteration and meet it fresh or warm alike (see ReturnFreedMemoryAfterALargeFile). A second pair
// destroys 10k and 100k objects of one open file and lists the file again, against destroying as
// many objects of no file: the ratio should not fall as the count grows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileFormat.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileMetadata.h"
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

// Reads the open file into bytes, up to size of them; the count read.
size_t ReadAll(int descriptor, uint8_t* bytes, size_t size)
{
    size_t done = 0;
    for (ssize_t got; done < size && (got = read(descriptor, bytes + done, size - done)) > 0;)
        done += static_cast<size_t>(got);
    return done;
}

// As a plain loader reads a file: open it, ask its size (the load maps it after the same
// question), read it all into a buffer of that size, close it.
void ReadWholeFile(const std::string& path, std::vector<uint8_t>& buffer)
{
    const int descriptor = open(path.c_str(), O_RDONLY);
    struct stat info;
    if (fstat(descriptor, &info) == 0)
        buffer.resize(size_t(info.st_size));
    buffer.resize(ReadAll(descriptor, buffer.data(), buffer.size()));
    close(descriptor);
}

// The same into a buffer allocated for this read and not cleared first, so that read() is the
// first to touch it, as a load is the first to touch the memory of the objects it makes.
std::unique_ptr<uint8_t[]> ReadWholeFileIntoNewBuffer(const std::string& path, size_t& size)
{
    const int descriptor = open(path.c_str(), O_RDONLY);
    struct stat info;
    size = fstat(descriptor, &info) == 0 ? size_t(info.st_size) : 0;
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
    size = ReadAll(descriptor, buffer.get(), size);
    close(descriptor);
    return buffer;
}

// Whether the heap keeps a large file's freed memory warm for the next iteration or gives it back
// depended on what ran before: destroying 100k objects of no file first made every later load
// meet fresh pages (4x slower), and read()'s 50 MB buffer was fresh in one run and warm in the
// next. For files the size of the 100k-object one, both sides give their freed memory back to the
// system between iterations, so that both meet fresh pages whatever ran before; smaller files'
// memory stays warm on both sides, as the heap keeps it.
constexpr uint64_t kFreshMemoryFromBytes = 32 << 20;

void ReturnFreedMemoryAfterALargeFile(uint64_t fileSize)
{
    if (fileSize >= kFreshMemoryFromBytes)
        malloc_trim(0);
}

// Both sides read their file once before timing, so each is timed from the page cache.
const std::string& WarmBenchmarkFile(int objectCount)
{
    const std::string& path = BenchmarkFile(objectCount);
    std::vector<uint8_t> buffer(std::filesystem::file_size(path));
    ReadWholeFile(path, buffer);
    return path;
}

// Each read has a buffer of its own, freed untimed, as each load makes its objects anew and
// destroys them untimed: both take their memory from the heap every iteration.
void BM_ReadBytesWithRead(benchmark::State& state)
{
    const std::string& path = WarmBenchmarkFile(static_cast<int>(state.range(0)));
    const uint64_t fileSize = std::filesystem::file_size(path);
    uint64_t bytesRead = 0;
    for (auto _ : state)
    {
        size_t size = 0;
        std::unique_ptr<uint8_t[]> buffer = ReadWholeFileIntoNewBuffer(path, size);
        benchmark::DoNotOptimize(buffer.get());
        state.PauseTiming();
        bytesRead = size;
        buffer.reset();
        ReturnFreedMemoryAfterALargeFile(fileSize);
        state.ResumeTiming();
    }
    if (bytesRead != fileSize)
        state.SkipWithError("read() did not give the whole file");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fileSize));
}
BENCHMARK(BM_ReadBytesWithRead)->Arg(1000)->Arg(10000)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The objects' indices summed, which must be 0 + 1 + ... + (count - 1) after a load of count.
void CheckIndexSum(benchmark::State& state, int64_t sum)
{
    const int64_t count = state.range(0);
    if (sum != count * (count - 1) / 2)
        state.SkipWithError("the loaded objects do not hold the file's indices");
}

int64_t LoadedIndexSum()
{
    std::vector<Object*> assets;
    Object::FindAllObjectsOfClass(SmallAsset::kClassID, assets, false);
    int64_t sum = 0;
    for (Object* asset : assets)
        sum += static_cast<SmallAsset*>(asset)->m_Index;
    return sum;
}

// One load of the whole file, opened to integrated; out of line so that the instruction count
// can collect it alone.
[[gnu::noinline]] void LoadFileOnce(const std::string& path)
{
    LoadProgress progress;
    GetPersistentManager().LoadWholeFile(path, nullptr, nullptr, -1, PersistentManager::kPreallocateIDs, progress);
    GetPersistentManager().IntegrateAllPending();
}

void BM_LoadWholeFileAndIntegrate(benchmark::State& state)
{
    const std::string& path = WarmBenchmarkFile(static_cast<int>(state.range(0)));
    const uint64_t fileSize = std::filesystem::file_size(path);
    CreateVirtualFileSystem();
    CreatePersistentManager();
    int64_t indexSum = 0;
    for (auto _ : state)
    {
        LoadFileOnce(path);
        state.PauseTiming();
        indexSum = LoadedIndexSum();
        DestroyLoadedAssets();
        GetPersistentManager().CloseFile(path, true);
        ReturnFreedMemoryAfterALargeFile(fileSize);
        state.ResumeTiming();
    }
    CheckIndexSum(state, indexSum);
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), uint64_t(indexSum));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fileSize));
    state.counters["per_object"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    DestroyPersistentManager();
    DestroyVirtualFileSystem();
}
BENCHMARK(BM_LoadWholeFileAndIntegrate)->Arg(1000)->Arg(10000)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// What the floor keeps of an object: its identifier and its fields as the file stores them, its
// payload in the load's one block of payloads.
struct PlainAsset
{
    int64_t localID = 0;
    int32_t index = 0;
    float weight = 0;
    size_t payloadStart = 0;
    int32_t payloadLength = 0;
};

// A plain load's objects, in one array in the table's ascending identifier order (found by a
// halving search), and their payloads in one block.
struct PlainAssets
{
    std::vector<PlainAsset> objects;
    std::vector<uint8_t> payloads;
};

uint32_t BigEndianWord(const uint8_t* bytes) { return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3]; }

// The file's object table, parsed as the engine parses it; false when the file is not one the
// floor reads (a little-endian file of a version that keeps its metadata after the header).
bool ReadObjectTable(const std::string& path, const std::vector<uint8_t>& file, SerializedFileTables& tables)
{
    using namespace SerializedFileFormat;
    if (file.size() < kHeaderSize || file[16] != 0)
        return false;
    MetadataSource source;
    source.data = file.data() + kHeaderSize;
    source.size = BigEndianWord(file.data());
    source.version = BigEndianWord(file.data() + 8);
    source.dataOffset = BigEndianWord(file.data() + 12);
    source.dataLimit = file.size();
    source.pathName = path.c_str();
    return source.version >= kMetadataAfterHeaderVersion && kHeaderSize + source.size <= file.size() &&
           ReadSerializedFileMetadata(tables, source);
}

// An object's bytes: its index, its weight, then its payload's length and bytes.
bool DecodePlainAsset(const ObjectTableEntry& entry, const uint8_t* bytes, PlainAssets& assets)
{
    PlainAsset asset;
    asset.localID = entry.localID;
    if (entry.byteSize < 12)
        return false;
    std::memcpy(&asset.index, bytes, 4);
    std::memcpy(&asset.weight, bytes + 4, 4);
    std::memcpy(&asset.payloadLength, bytes + 8, 4);
    if (asset.payloadLength < 0 || uint32_t(asset.payloadLength) > entry.byteSize - 12)
        return false;
    asset.payloadStart = assets.payloads.size();
    assets.payloads.insert(assets.payloads.end(), bytes + 12, bytes + 12 + asset.payloadLength);
    assets.objects.push_back(asset);
    return true;
}

// One plain load of the whole file; out of line as LoadFileOnce.
[[gnu::noinline]] bool PlainLoadFileOnce(const std::string& path, std::vector<uint8_t>& file, PlainAssets& assets)
{
    ReadWholeFile(path, file);
    SerializedFileTables tables;
    if (!ReadObjectTable(path, file, tables))
        return false;
    assets.objects.reserve(tables.objects.size());
    assets.payloads.reserve(file.size());
    for (const ObjectTableEntry& entry : tables.objects)
        if (uint64_t(entry.byteStart) + entry.byteSize > file.size() || !DecodePlainAsset(entry, file.data() + entry.byteStart, assets))
            return false;
    return true;
}

void BM_PlainLoaderFloor(benchmark::State& state)
{
    const std::string& path = WarmBenchmarkFile(static_cast<int>(state.range(0)));
    std::vector<uint8_t> file(std::filesystem::file_size(path));
    PlainAssets assets;
    int64_t indexSum = 0;
    for (auto _ : state)
    {
        if (!PlainLoadFileOnce(path, file, assets))
            return state.SkipWithError("the plain loader could not read the file");
        state.PauseTiming();
        indexSum = 0;
        for (const PlainAsset& asset : assets.objects)
            indexSum += asset.index;
        // Emptied but kept, as the engine's allocators keep the memory of destroyed objects.
        assets.objects.clear();
        assets.payloads.clear();
        state.ResumeTiming();
    }
    CheckIndexSum(state, indexSum);
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), uint64_t(indexSum));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
    state.counters["per_object"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainLoaderFloor)->Arg(1000)->Arg(10000)->Arg(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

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

// A budget: the load against reading its file's bytes without loading them.
QUORL_BUDGET_RATIO_GOAL(BM_LoadWholeFileAndIntegrate, BM_ReadBytesWithRead, 0.5);
// Within 5x the floor's cost an object (the goal matters at 1k and 10k objects).
QUORL_BASELINE_RATIO_GOAL(BM_LoadWholeFileAndIntegrate, BM_PlainLoaderFloor, 0.2);
// A variant: the engine's destroys and listing with the objects' file open against the same with no
// file behind the objects, which shows what the open file's record of destroyed objects costs (the
// listings differ by design).
QUORL_VARIANT_RATIO(BM_DestroyObjectsOfAnOpenFileThenList, BM_DestroyObjectsOfNoFileThenList);

int main(int argc, char** argv) { return RunBenchmarksOnEngineMainThread(argc, argv); }
