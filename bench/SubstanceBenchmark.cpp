// A procedural material's start from valid cache files against computing the same outputs; both
// must hand over the same images.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "BaselineRatio.h"
#include "Platform/ProceduralKit/ProceduralKitTestSupport.h"
#include "Runtime/Graphics/Substance/SubstanceCacheFiles.h"
#include "Runtime/Graphics/Substance/SubstanceComputation.h"
#include "Runtime/Graphics/Substance/SubstanceLinkedData.h"
#include "Runtime/Graphics/Substance/SubstancePackageData.h"
#include "Runtime/Graphics/Substance/SubstancePacking.h"

namespace
{
// A 256x256 checker-and-noise material, linked, with its own engine context.
struct SubstanceBenchMaterial
{
    // Declared first and so destroyed last: the destructor body releases the context made with its
    // callbacks while it still exists.
    SubstanceWorkState state;
    ProceduralKit::EngineContext* context = nullptr;
    // Counted by hand: the constructor takes a reference with AddRef and the destructor gives it
    // back with Release.
    SubstancePackageData* package = nullptr;
    std::unique_ptr<ProceduralMaterialData> record;

    explicit SubstanceBenchMaterial(int32_t loadingBehavior)
    {
        ProceduralKit::substanceContextInit(&context, state.MakeEngineCallbacks());
        ProceduralKit::Package graphs;
        graphs.graphs.push_back(ProceduralKitTest::MakeCheckerGraph("bench"));
        package = new SubstancePackageData(ProceduralKit::WritePackage(graphs));
        package->AddRef();
        record = std::make_unique<ProceduralMaterialData>();
        record->owner = 1;
        record->m_PrototypeName = "bench";
        record->m_LoadingBehavior = loadingBehavior;
        // The same for each instance, so the material that writes the cache and the one that is
        // timed against it carry an equal hash.
        record->m_Hash.u64[0] = 0xBE9C;
        record->SetPackageData(package);
        SubstanceInput size;
        size.name = "$outputsize";
        size.internalIdentifier = ProceduralKitTest::kOutputSizeUid;
        size.internalType = 8;
        // The size is given as powers of two: 2^8 = 256 on each axis.
        size.value.scalar[0] = size.value.scalar[1] = 8;
        size.alteredTexturesUID = {ProceduralKitTest::kCheckerUid, ProceduralKitTest::kNoiseUid};
        record->m_Inputs.push_back(size);
        for (uint32_t uid : {ProceduralKitTest::kCheckerUid, ProceduralKitTest::kNoiseUid})
        {
            SubstanceTextureDesc output;
            output.textureId = static_cast<InstanceID>(uid);
            // The uid goes in the upper 32 bits, so uid 3 becomes 0x300000000. The cast comes
            // first because a 32-bit value cannot be shifted by 32.
            output.m_SubstanceTextureUID = static_cast<uint64_t>(uid) << 32;
            record->outputs.push_back(output);
        }
        // Comes last, once the record has its package, inputs and outputs.
        PackSubstances({record.get()}, context);
    }
    ~SubstanceBenchMaterial()
    {
        // Teardown runs from the users to what they use: images, record, package reference, then
        // the context.
        ReleaseSubstanceOutputImages(state.produced);
        record.reset();
        package->Release();
        ProceduralKit::substanceContextRelease(context);
    }
    void Start()
    {
        // Frees the images of the previous start, so repeated starts don't pile them up. This
        // falls inside the timed loop on both sides.
        ReleaseSubstanceOutputImages(state.produced);
        // Marks everything dirty again before each start, leaving the other flags as they are.
        record->m_Flags |= kProceduralAllDirty;
        StartSubstanceComputation(*record, state);
    }
    // The images the last start produced (each texture's id, size and pixels), as one number.
    uint64_t Produced() const
    {
        // The digest of nothing is the seed. Each image then chains its id and sizes, and after
        // them its pixels, onto the digest so far, so the order of the images counts too.
        uint64_t digest = BaselineRatio::DigestOf(nullptr, 0);
        for (const auto& [texture, image] : state.produced)
        {
            const uint64_t size[] = { uint64_t(texture), image.width, image.height, image.byteCount };
            digest = BaselineRatio::DigestOf(image.pixels, image.byteCount, BaselineRatio::DigestOf(size, sizeof(size), digest));
        }
        return digest;
    }
};

std::string SubstanceBenchCacheRoot()
{
    // The process id keeps concurrent runs apart, and within one process the path stays the same,
    // so the folder that is set is also the one removed.
    return (std::filesystem::temp_directory_path() / ("quorl-substance-bench-" + std::to_string(::getpid()))).string();
}

void SubstanceCachedStart(benchmark::State& state)
{
    SetSubstanceCacheRoot(SubstanceBenchCacheRoot());
    {
        // An untimed start fills the cache. The scope destroys the writer before the timed
        // material is made, so the two share no record, package or context.
        SubstanceBenchMaterial writer(kSubstanceGenerateAtLoadCached);
        writer.Start();
    }
    SubstanceBenchMaterial material(kSubstanceGenerateAtLoadCached);
    for (auto _ : state)
        material.Start();
    state.SetItemsProcessed(state.iterations());
    // Digests the images of the last start, which live until the material is destroyed.
    QUORL_CHECK_RESULT(state, material.Produced());
    std::filesystem::remove_all(SubstanceBenchCacheRoot());
    SetSubstanceCacheRoot("");
}

void SubstanceComputedStart(benchmark::State& state)
{
    SubstanceBenchMaterial material(kSubstanceGenerateAtLoad);
    for (auto _ : state)
        material.Start();
    state.SetItemsProcessed(state.iterations());
    QUORL_CHECK_RESULT(state, material.Produced());
}
}

BENCHMARK(SubstanceCachedStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(SubstanceComputedStart)->Unit(benchmark::kMicrosecond);
QUORL_BASELINE_RATIO(SubstanceCachedStart, SubstanceComputedStart);
