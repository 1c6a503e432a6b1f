// libFuzzer entry for the procedural-texture kit's readers: the package and linked-data parsers
// (a package that parses is also linked and computed small) and the substance cache-file reader.
#include <unistd.h>

#include <cstdio>

#include "FuzzCorpus.h"
#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Platform/ProceduralKit/ProceduralKitTestSupport.h"
#include "Runtime/Graphics/Substance/SubstanceCacheFiles.h"

namespace
{
std::string ProceduralFuzzCachePath()
{
    return "/tmp/quorl-procedural-fuzz-" + std::to_string(::getpid()) + ".cache";
}

void DropProceduralFuzzImage(ProceduralKit::EngineHandle*, uint32_t, const ProceduralKit::OutputImage& image, void*)
{
    std::free(image.pixels);
}

// Computes every output of a parsed package at 4x4, so the node programs run on what was read.
void ComputeProceduralFuzzPackage(const uint8_t* data, size_t size)
{
    using namespace ProceduralKit;
    std::optional<Package> package = ReadPackage(data, size);
    if (!package || package->graphs.size() > 4)
        return;
    LinkerContext* context = nullptr;
    LinkerHandle* linker = nullptr;
    substanceLinkerContextInit(&context, kLinkerApiVersion, kLinkerTargetCode);
    substanceLinkerHandleInit(&linker, context);
    EngineCallbacks callbacks;
    callbacks.output = DropProceduralFuzzImage;
    EngineContext* engine = nullptr;
    substanceContextInit(&engine, callbacks);
    if (substanceLinkerHandlePushAssemblyMemory(linker, data, size) == kStatusOk)
    {
        ProceduralKitTest::LinkedBytes linked = ProceduralKitTest::Link(linker);
        EngineHandle* handle = nullptr;
        if (linked.count != 0 && substanceHandleInit(&handle, engine, linked.data(), linked.count, nullptr) == kStatusOk)
        {
            InputDesc desc;
            const int32_t small[4] = {2, 2, 0, 0};
            for (uint32_t index = 0; substanceHandleGetInputDesc(handle, index, &desc) == kStatusOk; ++index)
                if (desc.type == kInputInteger2)
                    substanceHandlePushSetInput(handle, kPushValue, index, desc.type, small, nullptr);
            for (const Graph& graph : package->graphs)
                for (const PackageOutput& output : graph.outputs)
                    substanceHandlePushOutputs(handle, kPushOutputUids, &output.uid, 1, 0);
            substanceHandleStart(handle, 0);
            substanceHandleRelease(handle);
        }
    }
    substanceContextRelease(engine);
    substanceLinkerHandleRelease(linker);
    substanceLinkerContextRelease(context);
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    SeedCorpusFolders(*argc, *argv, [] { return FuzzSeeds{ProceduralKitTest::CheckerPackageBytes()}; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ComputeProceduralFuzzPackage(data, size);
    if (std::optional<ProceduralKit::LinkedData> linked = ProceduralKit::ReadLinkedData(data, size))
        ProceduralKit::WriteLinkedData(*linked);
    const std::string path = ProceduralFuzzCachePath();
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        ProceduralKit::OutputImage image;
        if (ReadSubstanceCacheFile(path, image))
            ReleaseSubstanceOutputImage(image);
        std::remove(path.c_str());
    }
    return 0;
}
