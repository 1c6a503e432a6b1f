#pragma once
// The GI data file readers over arbitrary bytes: data[0] picks the reader, the rest is the file.
// Whatever a reader builds is released again.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/GIKit/GIKit.h"
#include "Runtime/GI/Enlighten/GIDataFiles.h"
#include "Tools/GIPrecompute/GIPrecompute.h"

namespace gidatafuzz
{
// In the order of the reader byte.
inline const char* const kExtensions[] = { "iws.neo", "rsc.neo", "rpc.neo", "caw", "vis", "ecm", "pos", "rgb" };
constexpr uint8_t kReaderCount = 8;

inline void RunGIDataInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    GIKit::GeoMemoryStream stream(std::vector<uint8_t>(data + 1, data + size));
    switch (data[0] % kReaderCount)
    {
        case 0: GIKit::ReleaseDataObject(GIKit::ReadInputWorkspace(stream, GIKit::kSelectAll)); break;
        case 1: GIKit::ReleaseDataObject(GIKit::ReadRadSystemCore(stream, GIKit::kSelectBit2)); break;
        case 2: GIKit::ReleaseDataObject(GIKit::ReadRadProbeSetCore(stream, GIKit::kSelectAll)); break;
        case 3: GIKit::ReleaseDataObject(GIKit::ReadClusterAlbedoWorkspaceMaterialData(stream)); break;
        case 4: ReleaseVisibilityData(ReadVisibilityData(stream)); break;
        case 5: DestroyChartIndexMap(ReadChartIndexMap(stream)); break;
        case 6: DestroyProbeSetPositions(ReadProbeSetPositions(stream)); break;
        default:
        {
            GIKit::GeoRGBXTexture* texture = GIKit::GeoRGBXTexture::Create();
            texture->Load(stream, -1);
            texture->Release();
        }
    }
}

// Every kind the precompute writes for one small system and probe set, each behind its reader byte.
inline std::vector<std::vector<uint8_t>> MakeGIDataSeeds()
{
    GIPrecompute::Description description;
    description.formFactorSamples = 1;
    description.skyRays = 4;
    GIPrecompute::System system;
    system.radiositySystemHash[0] = 0x42;
    system.outputWidth = 4;
    system.outputHeight = 4;
    GIPrecompute::Quad quad;
    quad.clustersU = 2;
    quad.outputRect = { 0, 0, 4, 4 };
    system.quads.push_back(quad);
    description.systems.push_back(system);
    GIPrecompute::ProbeSet probeSet;
    probeSet.hash[0] = 0x42;
    probeSet.positions = { { 0, 1, 0 } };
    description.probeSets.push_back(probeSet);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quorl-gidata-fuzz-seeds";
    std::string error;
    GIPrecompute::WriteGIFolder(description, folder.string(), error);
    std::vector<std::vector<uint8_t>> seeds;
    for (uint8_t reader = 0; reader < kReaderCount; ++reader)
    {
        std::ifstream file(folder / "42" / ("42" + std::string(30, '0') + "." + kExtensions[reader]), std::ios::binary);
        std::vector<uint8_t> seed { reader };
        seed.insert(seed.end(), std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        seeds.push_back(seed);
    }
    std::filesystem::remove_all(folder);
    return seeds;
}
}
