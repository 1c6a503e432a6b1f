/*
 * Times writing and reading 10,000 points as a script's list and as a native array, plus two
 * slower kinds of script read. ScriptPath starts scripting once per process and supplies the
 * instance, class and cache that TransferScriptInstance needs; NativePath goes through its own
 * TransferFields. WriteWith produces the bytes for both, and the read benchmarks use such bytes as
 * their input, prepared before timing. Every benchmark ends in a digest, taken from the written
 * bytes or from the points held after the reads, and the ratios at the end pair them up.
 */
#include <benchmark/benchmark.h>

#include <algorithm>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/ScriptSerialization/ScriptValueLayouts.h"
#include "Runtime/ScriptSerialization/TransferScriptInstance.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "Tools/DataBuilder/DataBuilderScripting.h"
#include "BaselineRatio.h"

// A script instance holding a List<Vector3> of 10,000 points, written and read through its
// command list, against a native object holding the same points in a dynamic_array written and
// read by its own transfer; and the script's data read in the other byte order, and through a
// stored tree that matches its layout field for field, against the plain read of the same data.
// Both writers must write the same bytes, and every reader read the same points.
namespace
{
constexpr int32_t kPointCount = 10000;

// The managed side of the comparison. Its one field is a reference to a list, which ScriptPath
// fills in before anything is transferred.
struct BenchPath : VObject
{
    VList<QuorlEngine::Vector3>* points;
};

struct NativePath
{
    dynamic_array<ScriptVector3f> points;

    static const char* GetTypeString() { return "NativePath"; }
    // One body serves both directions: a write transfer takes the points out of the array and a
    // read transfer puts them in. The bytes must stay equal to those of BenchPath, so a field
    // added here needs its twin there and in RegisterBenchPathImage.
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(points, "points");
    }
};

void RegisterBenchPathImage()
{
    Vaxo::Class<BenchPath>("BenchScripts.dll", "Bench", "Path").Field<&BenchPath::points>("points");
}

// The script instance with its points and the class's shared cache.
struct ScriptPath
{
    ScriptPath()
    {
        // Startup happens with the first ScriptPath of the process; later ones only make a new
        // instance, list and cache. Both images are registered before StartDataBuilderScripting is
        // given their names, and the class is looked up after that.
        static const bool started = [] {
            RegisterAllClasses();
            ClassRegistry::InitializeAllClasses();
            AddScriptImageRegistration(&RegisterQuorlEngineImage);
            AddScriptImageRegistration(&RegisterBenchPathImage);
            return StartDataBuilderScripting({ kQuorlEngineImage, "BenchScripts.dll" });
        }();
        (void)started;
        klass = VClassOf<BenchPath>::Get();
        instance = static_cast<BenchPath*>(Vaxo::NewObject(klass));
        instance->points = Vaxo::NewList<QuorlEngine::Vector3>();
        // Must give the same values in the same order as MakeNativePath, or the digests of the two
        // sides differ.
        for (int32_t i = 0; i < kPointCount; ++i)
            instance->points->Add({ float(i), 1, 2 });
        cache = BuildMonoScriptCache(klass, nullptr);
    }
    // Gives back the cache the constructor built. The helpers take a ScriptPath by reference, so
    // one construction is matched by one Release.
    ~ScriptPath() { cache->Release(); }

    VClass* klass;
    BenchPath* instance;
    MonoScriptCache* cache;
};

NativePath MakeNativePath()
{
    NativePath path;
    for (int32_t i = 0; i < kPointCount; ++i)
        path.points.push_back(ScriptVector3f { float(i), 1, 2 });
    return path;
}

// The same values in the other byte order: the list's count and every float are 4 bytes wide.
dynamic_array<uint8_t> ReversedWords(const dynamic_array<uint8_t>& bytes)
{
    dynamic_array<uint8_t> reversed(bytes);
    // The index is a byte offset that moves 4 at a time, and the condition leaves a tail shorter
    // than 4 bytes as it was. For 10,000 points there are 4 + 10,000 * 12 = 120,004 bytes, so
    // 30,001 groups are turned round; 1.0f stored as 00 00 80 3F becomes 3F 80 00 00. A field of
    // another width in BenchPath would break this, as it would need reversing over its own width.
    for (size_t word = 0; word + 4 <= reversed.size(); word += 4)
        std::reverse(reversed.begin() + word, reversed.begin() + word + 4);
    return reversed;
}

// The script's fields inside a root node, as a stored object's tree holds them.
constexpr const char* kRootName = "Base";
// The tree builder and the checked reader both name the root with these two constants, so that the
// reader looks for the very node that was built.
constexpr const char* kRootType = "MonoBehaviour";

// Sets up a stream and writer over a new array, lets the callback write, and completes the stream
// before the array is returned. The callback runs before this returns, so it may capture the
// caller's locals by reference.
template<class Transfer>
dynamic_array<uint8_t> WriteWith(Transfer transfer)
{
    dynamic_array<uint8_t> bytes;
    MemoryBlockWriter stream(bytes);
    StreamWriteTransfer writer(stream, kTransferNoOptions);
    transfer(writer);
    stream.Complete();
    return bytes;
}

dynamic_array<uint8_t> WrittenScriptPath(ScriptPath& path)
{
    return WriteWith([&](StreamWriteTransfer& writer) { TransferScriptInstance(writer, path.instance, path.klass, path.cache); });
}

// The points a script instance holds, as one number.
uint64_t PointsOf(BenchPath& instance)
{
    // Starts from the digest of no bytes and passes the running value into each further call, so
    // an empty list yields that starting value. The native read digests its whole array in one
    // call, so the results match only if chaining point by point equals one pass over the same
    // bytes.
    uint64_t digest = BaselineRatio::DigestOf(nullptr, 0);
    for (int32_t i = 0; i < instance.points->get_Count(); ++i)
    {
        const QuorlEngine::Vector3 point = instance.points->get_Item(i);
        digest = BaselineRatio::DigestOf(&point, sizeof(point), digest);
    }
    return digest;
}

// Reads the bytes into the script instance through its command list, once per iteration, and
// answers the points read.
template<class Reader>
uint64_t
ReadScriptPathWith(benchmark::State& state, ScriptPath& path, const dynamic_array<uint8_t>& bytes)
{
    for (auto _ : state)
    {
        // A new stream and reader each time, so every iteration starts at the first byte. The
        // instance is reused, and its list is read into again and again.
        MemoryBlockReader stream(bytes.data(), bytes.size());
        Reader reader(stream, kTransferNoOptions, kMemDefault);
        TransferScriptInstance(reader, path.instance, path.klass, path.cache);
        benchmark::DoNotOptimize(path.instance->points);
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
    return PointsOf(*path.instance);
}
}

static void WriteScriptListOfVector3(benchmark::State& state)
{
    ScriptPath path;
    for (auto _ : state)
    {
        dynamic_array<uint8_t> bytes = WrittenScriptPath(path);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
    // One more write after the timing, since the arrays made in the loop are gone; digesting it
    // here keeps that cost out of the measurement.
    const dynamic_array<uint8_t> bytes = WrittenScriptPath(path);
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(bytes.data(), bytes.size()));
}
BENCHMARK(WriteScriptListOfVector3);

static void WriteNativeArrayOfVector3f(benchmark::State& state)
{
    NativePath path = MakeNativePath();
    // Used for both the timed writes and the digested one, so what is checked is what was timed.
    const auto write = [&] { return WriteWith([&](StreamWriteTransfer& writer) { path.TransferFields(writer); }); };
    for (auto _ : state)
    {
        dynamic_array<uint8_t> bytes = write();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
    const dynamic_array<uint8_t> bytes = write();
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(bytes.data(), bytes.size()));
}
BENCHMARK(WriteNativeArrayOfVector3f);

static void ReadScriptListOfVector3(benchmark::State& state)
{
    ScriptPath path;
    // The bytes are written while the arguments are evaluated, before the timed loop inside the
    // helper begins.
    QUORL_CHECK_RESULT(state, ReadScriptPathWith<StreamReadTransfer>(state, path, WrittenScriptPath(path)));
}
BENCHMARK(ReadScriptListOfVector3);

static void ReadNativeArrayOfVector3f(benchmark::State& state)
{
    NativePath path = MakeNativePath();
    // The same object is the source of these bytes and the target of the reads below, so it must
    // be written out first.
    const dynamic_array<uint8_t> bytes = WriteWith([&](StreamWriteTransfer& writer) { path.TransferFields(writer); });
    for (auto _ : state)
    {
        MemoryBlockReader stream(bytes.data(), bytes.size());
        StreamReadTransfer reader(stream, kTransferNoOptions, kMemDefault);
        path.TransferFields(reader);
        benchmark::DoNotOptimize(path.points.data());
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(path.points.data(), path.points.size() * sizeof(ScriptVector3f)));
}
BENCHMARK(ReadNativeArrayOfVector3f);

static void SwappedReadScriptListOfVector3(benchmark::State& state)
{
    ScriptPath path;
    // Bytes turned round here and swapped back by the reader give the original values, so the
    // digest must equal that of the plain read.
    QUORL_CHECK_RESULT(state, ReadScriptPathWith<SwappedStreamReadTransfer>(state, path, ReversedWords(WrittenScriptPath(path))));
}
BENCHMARK(SwappedReadScriptListOfVector3);

static void CheckedReadScriptListOfVector3(benchmark::State& state)
{
    ScriptPath path;
    const dynamic_array<uint8_t> bytes = WrittenScriptPath(path);
    TypeTree tree;
    TypeTreeBuilder builder(tree, kTransferNoOptions);
    builder.BeginField(kRootName, kRootType, nullptr, kNoTransferFlags);
    // Runs the same field walk as a write or read, but into a builder, which records the layout in
    // the tree. Building it from the same class and cache is what makes the stored layout match
    // field for field.
    TransferScriptInstance(builder, path.instance, path.klass, path.cache);
    builder.EndField();
    for (auto _ : state)
    {
        MemoryBlockReader stream(bytes.data(), bytes.size());
        TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemDefault);
        // The stored layout has to be set before the first BeginField, which looks the root up in
        // it. This setup is repeated for each iteration's reader, so it is part of the checked
        // read's time.
        reader.SetStoredLayout(tree, 0);
        // EndField closes only a field that was opened, so both it and the transfer are skipped
        // when the root is absent.
        if (reader.BeginField(kRootName, kRootType, nullptr, true) != TypeTreeCheckedReader::kFieldAbsent)
        {
            TransferScriptInstance(reader, path.instance, path.klass, path.cache);
            reader.EndField();
        }
        benchmark::DoNotOptimize(path.instance->points);
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
    QUORL_CHECK_RESULT(state, PointsOf(*path.instance));
}
BENCHMARK(CheckedReadScriptListOfVector3);

QUORL_BASELINE_RATIO(WriteScriptListOfVector3, WriteNativeArrayOfVector3f);
QUORL_BASELINE_RATIO(ReadScriptListOfVector3, ReadNativeArrayOfVector3f);
// This ratio and the next take the script's plain read as their base, not the native one, so a
// change in the speed of ReadScriptListOfVector3 shifts them as well as the ratio above.
QUORL_BASELINE_RATIO(SwappedReadScriptListOfVector3, ReadScriptListOfVector3);
QUORL_BASELINE_RATIO(CheckedReadScriptListOfVector3, ReadScriptListOfVector3);
