// Loading every asset of a 20 MiB LZ4 asset bundle (open, mount, read through its archive, unload)
// against loading the same assets from the same serialized file lying unpacked on disk, in the
// same run; both sides check they loaded the same bytes of text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/AssetBundles/BundleLoadingServices.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "BaselineRatio.h"
#include "EngineMainThread.h"

namespace
{
// 2048 assets of 10 KiB make the 20 MiB of text.
constexpr int kAssetCount = 2048;
constexpr size_t kAssetTextSize = 10 * 1024;

// The objects of the bundle's one serialized file: the bundle object listing every text asset.
std::string BenchmarkObjectsJson()
{
    std::string container;
    std::string assets;
    for (int i = 0; i < kAssetCount; ++i)
    {
        // Path ID 1 belongs to the bundle object, so text asset i gets i + 2. LoadAllTextAssets
        // counts on the same numbering.
        const std::string pathID = std::to_string(i + 2);
        container += std::string(i == 0 ? "" : ",") + R"({"first": "assets/text)" + std::to_string(i) +
                     R"(.txt", "second": {"preloadIndex": 0, "preloadSize": 0, "asset": {"m_FileID": 0, "m_PathID": )" + pathID + "}}}";
        std::string text;
        while (text.size() < kAssetTextSize)
            text += "line " + std::to_string((text.size() * 7919 + static_cast<size_t>(i)) % 100003) + " of asset " + std::to_string(i) + "\\n";
        assets += R"(, {"pathID": )" + pathID + R"(, "class": "TextAsset", "fields": {"m_Name": "text)" + std::to_string(i) + R"(", "m_Script": ")" +
                  text + R"("}})";
    }
    return R"([{"pathID": 1, "class": "AssetBundle", "fields": {"m_Name": "bench", "m_Container": [)" + container + "]}}" + assets + "]";
}

struct BenchmarkFiles
{
    std::string bundle;
    std::string plain;
};

// Both files, written once per process in the temporary folder.
const BenchmarkFiles& Files()
{
    static const BenchmarkFiles files = [] {
        // Both benchmarks call Files before they create their persistent manager, so the services
        // are started whichever of them runs first.
        bundletest::StartBundleLoadingServices();
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        BenchmarkFiles made { (folder / "quorl-bench.bundle").string(), (folder / "quorl-bench-unpacked.assets").string() };
        const std::string objects = BenchmarkObjectsJson();
        std::string error;
        // Both files are built from the same objects text, so they differ in packing alone. The
        // name CAB-bench given here is part of the archive path that BM_LoadBundleAssets reads
        // from. If a build fails, the error is printed and the paths are still returned.
        if (!DataBuilder::BuildFile(R"({"bundle": {"compression": "lz4", "files": [{"name": "CAB-bench", "objects": )" + objects + "}]}}", made.bundle, error) ||
            !DataBuilder::BuildFile(R"({"objects": )" + objects + "}", made.plain, error))
            std::fprintf(stderr, "AssetBundleBenchmark: %s\n", error.c_str());
        return made;
    }();
    return files;
}

uint64_t LoadAllTextAssets(const std::string& path)
{
    PersistentManager& manager = GetPersistentManager();
    uint64_t bytes = 0;
    // Get brings the object in from the file if it isn't loaded yet, which is the work being
    // measured. An asset that can't be loaded adds nothing, so it shows up as a smaller total in
    // the comparison of both sides.
    for (int i = 0; i < kAssetCount; ++i)
        if (const auto* text = PPtr<TextAsset>(manager.GetInstanceIDForFileObject(path, i + 2)).Get())
            bytes += text->GetScriptText().size();
    return bytes;
}

void BM_LoadUnpackedFileAssets(benchmark::State& state)
{
    const std::string& path = Files().plain;
    CreatePersistentManager();
    uint64_t loaded = 0;
    for (auto _ : state)
    {
        loaded = LoadAllTextAssets(path);
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        // This list hides the outer byte count of the same name inside the loop body, so the count
        // survives for the check at the end. The texts must be destroyed, or the next iteration
        // would find them in memory and read nothing.
        std::vector<Object*> loaded;
        Object::FindAllObjectsOfClass(TextAsset::kClassID, loaded, false);
        for (Object* object : loaded)
            Object::DestroyAndFree(object);
        // Closing the file makes the next iteration open it again, as the bundle side mounts its
        // archive anew each time.
        GetPersistentManager().CloseFile(path, true);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kAssetCount * kAssetTextSize));
    DestroyPersistentManager();
    QUORL_CHECK_RESULT(state, loaded);
}
BENCHMARK(BM_LoadUnpackedFileAssets)->Unit(benchmark::kMillisecond);

void BM_LoadBundleAssets(benchmark::State& state)
{
    const std::string& path = Files().bundle;
    CreatePersistentManager();
    uint64_t loaded = 0;
    for (auto _ : state)
    {
        AssetBundleLoadFromAsyncOperation* operation = LoadAssetBundleFromFileAsync(path, 0);
        // The bundle's instance ID is valid to ask for once the load has finished, and it must be
        // read before the operation is released.
        PreloadOperationQueue::Get().WaitForAllOperations();
        AssetBundle* bundle = PPtr<AssetBundle>(operation->GetBundleInstanceID()).Get();
        operation->Release();
        if (bundle == nullptr)
        {
            state.SkipWithError("the bundle did not load");
            // SkipWithError doesn't leave the loop by itself. The break still passes through the
            // cleanup below, so the manager and the queue don't outlive this run.
            break;
        }
        loaded = LoadAllTextAssets("archive:/CAB-bench/CAB-bench");
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        // Unloading with true destroys the loaded assets along with the bundle, so each iteration
        // starts from nothing. It runs with the clock paused, like the cleanup of the unpacked
        // side.
        bundle->Unload(true);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kAssetCount * kAssetTextSize));
    DestroyPersistentManager();
    PreloadOperationQueue::Destroy();
    QUORL_CHECK_RESULT(state, loaded);
}
BENCHMARK(BM_LoadBundleAssets)->Unit(benchmark::kMillisecond);
}

// The bundle side is measured against the unpacked file as its baseline, so the ratio shows what
// mounting and decompression add.
QUORL_BASELINE_RATIO(BM_LoadBundleAssets, BM_LoadUnpackedFileAssets);

int main(int argc, char** argv) { return RunBenchmarksOnEngineMainThread(argc, argv); }
