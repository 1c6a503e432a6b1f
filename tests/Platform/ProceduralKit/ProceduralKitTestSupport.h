/*
 * Builds a small checker-and-noise package in memory and gives tests the means to link it and
 * catch what the engine delivers. The bytes of CheckerPackageBytes go to a linker, Link copies the
 * linked result into aligned storage, and CollectedOutputs::Receive, set as the output callback,
 * stores the computed images by UID.
 */
#pragma once
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "Platform/ProceduralKit/ProceduralKit.h"

namespace ProceduralKitTest
{
using namespace ProceduralKit;

constexpr uint32_t kOutputSizeUid = 1;
constexpr uint32_t kSeedUid = 2;
constexpr uint32_t kCheckerUid = 10;
constexpr uint32_t kNoiseUid = 11;

inline PackageInput MakeInput(uint32_t uid, uint32_t type, const char* name, InputValue value)
{
    PackageInput input;
    input.uid = uid;
    input.type = type;
    input.name = name;
    input.defaultValue = value;
    return input;
}

// A graph with a black-and-white 8x8-cell checker and a seeded noise, 64x64 by default. Graphs
// of one package number their UIDs apart (uidBase).
inline Graph MakeCheckerGraph(const char* prototypeName, uint32_t uidBase = 0)
{
    Graph graph;
    graph.prototypeName = prototypeName;
    InputValue size{};
    // Sizes are powers of two, so 6 gives 64 texels a side.
    size.i[0] = size.i[1] = 6;
    graph.inputs.push_back(MakeInput(uidBase + kOutputSizeUid, kInputInteger2, "$outputsize", size));
    graph.inputs.push_back(MakeInput(uidBase + kSeedUid, kInputInteger1, "$randomseed", InputValue{}));
    Node checker;
    checker.op = kNodeChecker;
    checker.args[0] = 8;
    const float colours[8] = {0, 0, 0, 1, 1, 1, 1, 1};
    std::copy(colours, colours + 8, checker.params);
    graph.outputs.push_back(PackageOutput{uidBase + kCheckerUid, 1, {checker}});
    Node noise;
    noise.op = kNodeNoise;
    noise.args[0] = 4;
    // The noise names its seed input by UID, so this must shift with uidBase like the input
    // itself.
    noise.args[1] = uidBase + kSeedUid;
    graph.outputs.push_back(PackageOutput{uidBase + kNoiseUid, 2, {noise}});
    return graph;
}

inline std::vector<uint8_t> CheckerPackageBytes()
{
    Package package;
    package.graphs.push_back(MakeCheckerGraph("checker"));
    return WritePackage(package);
}

// Collects the images the engine delivers, keyed by output UID.
struct CollectedOutputs
{
    std::map<uint32_t, std::vector<uint8_t>> pixels;
    std::map<uint32_t, OutputImage> images;
    int releaseStatusDuringOutput = -1;
    bool releaseWhileComputing = false;

    // The userData must be a CollectedOutputs pointer, since the cast from void cannot check it.
    static void Receive(EngineHandle* handle, uint32_t uid, const OutputImage& image, void* userData)
    {
        auto* self = static_cast<CollectedOutputs*>(userData);
        self->images[uid] = image;
        self->pixels[uid].assign(image.pixels, image.pixels + image.byteCount);
        // The callback frees the engine's pixels, so later reads go through the copy in pixels and
        // not through images[uid].pixels.
        std::free(image.pixels);
        if (self->releaseWhileComputing)
            self->releaseStatusDuringOutput = substanceHandleRelease(handle);
    }
};

struct LinkedBytes
{
    std::vector<uint64_t> storage; // 8-byte aligned, as the engine wants
    size_t count = 0;
    const void* data() const { return storage.data(); }
};

inline LinkedBytes Link(LinkerHandle* linker)
{
    const uint8_t* data = nullptr;
    LinkedBytes bytes;
    if (substanceLinkerHandleLink(linker, &data, &bytes.count) != kStatusOk)
        return bytes;
    // Rounds up to whole 8-byte words: 13 bytes take 2 words, while count stays 13.
    bytes.storage.resize((bytes.count + 7) / 8);
    std::memcpy(bytes.storage.data(), data, bytes.count);
    return bytes;
}
}
