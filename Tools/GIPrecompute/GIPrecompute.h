#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Precomputed GI data for systems described as quads: cluster form factors and sky visibility by
// deterministic ray casting (one chart a quad), written as the GI data files the engine loads.
namespace GIPrecompute
{
using Vec3 = std::array<float, 3>;
using Hash = std::array<uint8_t, 16>;

struct Quad
{
    Vec3 origin {};
    Vec3 edgeU { 1, 0, 0 };
    Vec3 edgeV { 0, 1, 0 };
    Vec3 albedo { 0.5f, 0.5f, 0.5f };
    Vec3 emission {};
    int clustersU = 1;
    int clustersV = 1;
    // Where the quad's chart lies in the system's output texels: x0, y0, x1, y1 (exclusive).
    std::array<int, 4> outputRect {};
    // The renderer the quad belongs to (its pathID in the scene), 0 for none.
    int64_t rendererPathID = 0;
};

struct System
{
    Hash inputSystemHash {};
    Hash radiositySystemHash {};
    int outputWidth = 8;
    int outputHeight = 8;
    int atlasIndex = 0;
    int atlasOffsetX = 0;
    int atlasOffsetY = 0;
    std::vector<Quad> quads;
};

struct Atlas
{
    int size = 64;
    Hash hash {};
};

struct ProbeSet
{
    Hash hash {};
    std::vector<Vec3> positions;
};

struct Description
{
    std::vector<System> systems;
    std::vector<Atlas> atlases;
    std::vector<ProbeSet> probeSets;
    // Sample points per cluster edge for form factors, rays per cluster for the sky.
    int formFactorSamples = 8;
    int skyRays = 256;
};

bool ReadDescription(const std::string& json, Description& description, std::string& error);
bool ParseHash(const std::string& hex, Hash& hash);

// One system's solver inputs.
struct SystemResult
{
    std::vector<float> formFactors;     // clusters x clusters, row i: what cluster i sees of j
    std::vector<float> skyVisibility;   // clusters x 6
};
SystemResult ComputeSystem(const Description& description, const System& system);

// Writes every file of every system and probe set into the folder, and the scene-mapping fragment
// ("scene-mapping.json") for a scene's LightmapSettings.
bool WriteGIFolder(const Description& description, const std::string& folder, std::string& error);
std::string MakeSceneMappingFragment(const Description& description);
}
