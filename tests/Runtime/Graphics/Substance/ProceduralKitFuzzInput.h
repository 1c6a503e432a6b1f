/*
 * Turns a byte string into one run of a procedural kit reader, and builds valid starting inputs
 * for the same format. RunInput strips the selector byte and passes the rest on. A package goes
 * through the parser, the linker and the engine; linked data is parsed and written again; a cache
 * file goes by way of a temporary file on disk. None of the runs reports a result, so a failure
 * shows only as a crash or a sanitizer report.
 */
#pragma once
// The procedural kit fuzz target's body, shared with its mutation test. The first byte picks the
// reader: 0 packages (linked and computed small when they parse), 1 linked data, 2 cache files.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Platform/ProceduralKit/ProceduralKitTestSupport.h"
#include "Runtime/Graphics/Substance/SubstanceCacheFiles.h"

namespace ProceduralKitFuzz
{
inline void DropImage(ProceduralKit::EngineHandle*, uint32_t, const ProceduralKit::OutputImage& image, void*)
{
    // The callback owns the pixels it is given, so each output is freed here or it would leak on
    // every run.
    std::free(image.pixels);
}

inline void ComputeLinked(ProceduralKit::EngineContext* engine, const ProceduralKitTest::LinkedBytes& linked,
                          const ProceduralKit::Package& package)
{
    using namespace ProceduralKit;
    EngineHandle* handle = nullptr;
    if (linked.count == 0 || substanceHandleInit(&handle, engine, linked.data(), linked.count, nullptr) != kStatusOk)
        return;
    InputDesc desc;
    const int32_t small[4] = {2, 2, 0, 0};
    // The inputs have no count to ask for, so the loop runs until the first index that is refused.
    for (uint32_t index = 0; substanceHandleGetInputDesc(handle, index, &desc) == kStatusOk; ++index)
        if (desc.type == kInputInteger2)
            substanceHandlePushSetInput(handle, kPushValue, index, desc.type, small, nullptr);
    for (const Graph& graph : package.graphs)
        for (const PackageOutput& output : graph.outputs)
            substanceHandlePushOutputs(handle, kPushOutputUids, &output.uid, 1, 0);
    substanceHandleStart(handle, 0);
    substanceHandleRelease(handle);
}

// Computes every output of a parsed package at 4x4, so the node programs run on what was read.
inline void RunPackage(const uint8_t* data, size_t size)
{
    using namespace ProceduralKit;
    std::optional<Package> package = ReadPackage(data, size);
    // More than four graphs are skipped, which bounds the time one input can take.
    if (!package || package->graphs.size() > 4)
        return;
    LinkerContext* context = nullptr;
    LinkerHandle* linker = nullptr;
    substanceLinkerContextInit(&context, kLinkerApiVersion, kLinkerTargetCode);
    substanceLinkerHandleInit(&linker, context);
    EngineCallbacks callbacks;
    callbacks.output = DropImage;
    EngineContext* engine = nullptr;
    substanceContextInit(&engine, callbacks);
    // A refused package skips the computation but still reaches the releases below. The linked
    // bytes are a temporary that lives until ComputeLinked returns, which is why the engine handle
    // is released in there.
    if (substanceLinkerHandlePushAssemblyMemory(linker, data, size) == kStatusOk)
        ComputeLinked(engine, ProceduralKitTest::Link(linker), *package);
    substanceContextRelease(engine);
    substanceLinkerHandleRelease(linker);
    substanceLinkerContextRelease(context);
}

inline void RunCacheFile(const uint8_t* data, size_t size)
{
    // The process id keeps fuzzers running side by side off each other's file; within one process
    // each run overwrites the last.
    const std::string path = "/tmp/quorl-procedural-fuzz-" + std::to_string(::getpid()) + ".cache";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    ProceduralKit::OutputImage image;
    // The image is released only after a successful read, as a failed one leaves nothing for the
    // caller to release.
    if (ReadSubstanceCacheFile(path, image))
        ReleaseSubstanceOutputImage(image);
    std::remove(path.c_str());
}

inline void RunInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    // Selectors 3 to 255 do nothing, so a mutation of the first byte often ends the run here.
    switch (data[0])
    {
    case 0: RunPackage(data + 1, size - 1); break;
    case 1:
        if (std::optional<ProceduralKit::LinkedData> linked = ProceduralKit::ReadLinkedData(data + 1, size - 1))
            ProceduralKit::WriteLinkedData(*linked);
        break;
    case 2: RunCacheFile(data + 1, size - 1); break;
    default: break;
    }
}

// A package, its linked data and a cache file of its checker, each behind its selector byte.
inline std::vector<std::vector<uint8_t>> MakeSeeds()
{
    using namespace ProceduralKit;
    std::vector<std::vector<uint8_t>> seeds;
    const std::vector<uint8_t> package = ProceduralKitTest::CheckerPackageBytes();
    // A seed's position equals its selector byte, and the mutation test relies on the cache file
    // being at index 2.
    seeds.push_back({0});
    seeds.back().insert(seeds.back().end(), package.begin(), package.end());
    // Dereferenced without a check, so the checker package has to stay readable.
    Package parsed = *ReadPackage(package.data(), package.size());
    LinkedData linked;
    linked.graphs = parsed.graphs;
    const std::vector<uint8_t> linkedBytes = WriteLinkedData(linked);
    seeds.push_back({1});
    seeds.back().insert(seeds.back().end(), linkedBytes.begin(), linkedBytes.end());
    std::vector<uint8_t> pixels(RGBA8ChainSize(4, 4, 0), 0x80);
    OutputImage image;
    // The image only borrows the vector's memory, so it must not go to
    // ReleaseSubstanceOutputImage, and the vector has to outlive the write.
    image.pixels = pixels.data();
    image.byteCount = pixels.size();
    image.width = image.height = 4;
    const std::string path = "/tmp/quorl-procedural-seed-" + std::to_string(::getpid()) + ".cache";
    WriteSubstanceCacheFile(path, SubstanceTextureDesc{}, image);
    FILE* file = std::fopen(path.c_str(), "rb");
    seeds.push_back({2});
    // The byte is held as an int so that 0xFF is not taken for EOF. If the file cannot be opened,
    // the seed stays at its selector byte alone.
    for (int byte; file != nullptr && (byte = std::fgetc(file)) != EOF;)
        seeds.back().push_back(static_cast<uint8_t>(byte));
    if (file != nullptr)
        std::fclose(file);
    std::remove(path.c_str());
    return seeds;
}
}
